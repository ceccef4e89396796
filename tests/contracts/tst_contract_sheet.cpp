/*
 * Drives the contracts window through ContractsWindowFixture, which opens a test file seeded with
 * five contracts and records every prompt the window asks. Each test starts in init, which seeds,
 * opens and switches to the sheet tab, and ends in cleanup, which fails if any answer queued with
 * prompt().answer() was never taken. Tests queue answers before the action that raises the
 * prompts, act on named widgets or grid cells, then read back from three places: the widgets, the
 * DataControl named "Data6" (through view()) and the stored file (through storedField or
 * querySingle). The cases cover filters, selections, header sorting, row writes with their rule
 * warnings, cell defaults, the reads of an arrow-key move, new and deleted contracts, the date
 * picker, the term button, the CNPJ check and the unsaved-edit mark.
 */
#include "ContractsWindowFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "TextFit.h"
#include "contracts/ContractsWindow.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/locale/Dates.h"
#include "shell/DatePickerWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace tst_contract_sheet {

using platform::PromptAnswer;
using platform::PromptIcon;
using platform::db::DataControl;
using platform::grid::DataGrid;

namespace {

// The prompt title and two message texts that several tests compare exactly.
const QString title = QStringLiteral(" Quintara: Serventa");
const QString nothingFound =
    QStringLiteral("Nenhuma anotação encontrada com os critérios escolhidos.");
const QString apostropheInCompany =
    QStringLiteral("O apóstrofo (') não é permitido no campo Empresa. Corrija seu lançamento.");

// Columns of the sheet and the column group that shows them.
constexpr int companySide = 0;
// companySide and contractSide pick the grid's column group for clickCell, typeIntoCell and
// clickHeader. The enum values are absolute column indices used with cellText and cellValue, and
// only the columns the tests touch are named.
constexpr int contractSide = 1;
enum {
    NrOrdem = 0,
    Empresa = 1,
    Endereco = 2,
    Cidade = 3,
    NrContrato = 7,
    Data = 9,
    Objeto = 10,
    Valor = 11,
    Recursos = 12,
    Prazo = 13,
    DataTermino = 16,
    Selecionar = 18
};

} // namespace

class ContractSheetTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void filtersMatchTheFieldOfTheirKind_data();
    void filtersMatchTheFieldOfTheirKind();
    void filterThatFindsNothing();
    void selectionsRunAtOnce();
    void headerSortAlternatesAndSkipsExcludedColumns();
    void rowWriteWarnsInOrderAndWritesTheRow();
    void emptyContractNumberBecomesAPlaceholder();
    void rowRulesRunWhateverWritesTheRow_data();
    void rowRulesRunWhateverWritesTheRow();
    void cellDefaultsFillTheRowOfTheNewCell();
    void theArrowKeyReadsTheNextContractByKey_data();
    void theArrowKeyReadsTheNextContractByKey();
    void theArrowKeyReadsWithWhatTheMoveBeforeLeft();
    void theArrowKeyRunsNothingButItsReads();
    void textInANumberColumnIsRefused();
    void newContractIsWrittenWhenLeft();
    void aRefusedCellIsNamedByItsColumnAndNotCalledSaved_data();
    void aRefusedCellIsNamedByItsColumnAndNotCalledSaved();
    void theTotalFollowsASavedNewContract_data();
    void theTotalFollowsASavedNewContract();
    void newContractsNumberOnePastTheLargestInTheFile();
    void deletingTheLastRowMakesThePreviousCurrent();
    void datePickerWritesIntoTheCurrentContract_data();
    void datePickerWritesIntoTheCurrentContract();
    void termButtonWritesYearConclusionAndWorkingDays();
    void termButtonChecksDateAndTermFirst_data();
    void termButtonChecksDateAndTermFirst();
    void cnpjButton_data();
    void cnpjButton();
    void todayButtonAndKeysMarkUnsavedEdits();

  private:
    // Every widget is found by its object name inside the fixture's window, so a renamed widget
    // makes these lookups fail.
    DataControl* view() const { return fixture->find<DataControl>(QStringLiteral("Data6")); }
    DataGrid* grid() const { return fixture->find<DataGrid>(QStringLiteral("TDBGrid1")); }
    template <typename Widget> Widget* control(const char* name) const
    {
        return fixture->find<Widget>(QLatin1String(name));
    }
    QString banner() const { return control<QLabel>("lblcelula")->text(); }
    QStringList companiesInView() const;
    QStringList messages() const;
    void showSheet();
    void takeNoDefaults();

    // init rebuilds the fixture, so each test starts from the same five seeded contracts.
    std::unique_ptr<ContractsWindowFixture> fixture;
};

void ContractSheetTest::init()
{
    fixture = std::make_unique<ContractsWindowFixture>();
    // The doubled apostrophe is SQL's escape for a single apostrophe in the stored company name.
    // The second row is the only one with value 0 and -1 in its last field, which "Valor=0" and
    // "Selecionadas" find later. The fourth row has no city, and the third has a NULL in its sixth
    // field.
    QVERIFY(fixture->addContracts({
        "1, 'Alfa Construções', 'C-1', 1500.5, '2024-03-05', 30, 'Mariana', '2024', '', 0",
        "2, 'CONSTRUÇÃO Beta', 'C-2', 0, '2024-04-01', 10, 'Ouro Preto', '2024', '', -1",
        "3, 'D''Ávila 50% Obras', 'C-3', 200, '2023-01-10', NULL, 'São João', '2023', '', 0",
        "4, 'Gama_Engenharia', 'C-4', 300, '2022-06-15', 15, NULL, '2022', '', 0",
        "5, 'Obras 500 Ltda', 'C-5', 400, '2021-02-01', 20, 'Mariana', '2021', '', 0",
    }));
    QVERIFY(fixture->open());
    showSheet();
}

void ContractSheetTest::cleanup()
{
    // An answer queued for a prompt that never opened is still pending here, and the test fails.
    QCOMPARE(fixture->prompt().pending(), 0);
    fixture.reset();
}

void ContractSheetTest::showSheet()
{
    // Tab index 1 holds the sheet; the grid and its buttons are used from there.
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
}

QStringList ContractSheetTest::companiesInView() const
{
    QStringList companies;
    // Rows are read by position, so the list also shows the order a sort left them in.
    for (int row = 0; row < view()->recordCount(); ++row)
        companies.append(
            view()->valueAt(row, view()->fieldIndex(QStringLiteral("empresa"))).toString());
    return companies;
}

QStringList ContractSheetTest::messages() const
{
    QStringList texts;
    for (const ScriptedPrompt::Record& record : fixture->prompt().asked())
        texts.append(record.text);
    return texts;
}

// The filter kind is chosen by its combo text. "%" and "_" match themselves and "?" matches any
// one character. "Inicial(is)" matches from the start only ("obr" finds one company), while
// "Empresas" matches anywhere ("obr" finds two). A "Cidade" of "*" drops the contract with no
// city, and the "Ano" rows show year matching.
void ContractSheetTest::filtersMatchTheFieldOfTheirKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("companies");
    const QStringList all = {"Alfa Construções", "CONSTRUÇÃO Beta", "D'Ávila 50% Obras",
                             "Gama_Engenharia", "Obras 500 Ltda"};
    QTest::newRow("empty text shows every company") << "Empresas"
                                                    << "" << all;
    QTest::newRow("accented letters in any case")
        << "Empresas"
        << "construç" << QStringList{"Alfa Construções", "CONSTRUÇÃO Beta"};
    QTest::newRow("accented capitals find small letters")
        << "Empresas"
        << "ÇÕES" << QStringList{"Alfa Construções"};
    QTest::newRow("an apostrophe") << "Empresas"
                                   << "d'á" << QStringList{"D'Ávila 50% Obras"};
    QTest::newRow("a literal percent sign") << "Empresas"
                                            << "50%" << QStringList{"D'Ávila 50% Obras"};
    QTest::newRow("a literal underscore") << "Empresas"
                                          << "a_e" << QStringList{"Gama_Engenharia"};
    QTest::newRow("question mark is one character") << "Empresas"
                                                    << "b?ta" << QStringList{"CONSTRUÇÃO Beta"};
    QTest::newRow("initials") << "Inicial(is)"
                              << "obr" << QStringList{"Obras 500 Ltda"};
    QTest::newRow("contains, same letters")
        << "Empresas"
        << "obr" << QStringList{"D'Ávila 50% Obras", "Obras 500 Ltda"};
    QTest::newRow("city leaves out contracts without one")
        << "Cidade"
        << "*"
        << QStringList{"Alfa Construções", "CONSTRUÇÃO Beta", "D'Ávila 50% Obras",
                       "Obras 500 Ltda"};
    QTest::newRow("year") << "Ano"
                          << "202?" << all;
    QTest::newRow("year 2023") << "Ano"
                               << "23" << QStringList{"D'Ávila 50% Obras"};
}

void ContractSheetTest::filtersMatchTheFieldOfTheirKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, companies);
    auto* kindList = control<QComboBox>("Combo3");
    // setCurrentIndex does not emit activated, so choosing a text kind here does not run the
    // filter; only the click below does.
    kindList->setCurrentIndex(kindList->findText(kind));
    auto* filterText = control<QLineEdit>("Text45");
    ContractsWindowFixture::retype(*filterText, text);
    QTest::mouseClick(control<QPushButton>("Command15"), Qt::LeftButton);
    QCOMPARE(companiesInView(), companies);
    // An empty filter text is replaced with "*" in the box when the filter runs.
    if (text.isEmpty())
        QCOMPARE(filterText->text(), QStringLiteral("*"));
    QCOMPARE(grid()->rowCount(), companies.size());
    // A filter that finds rows asks nothing.
    QVERIFY(fixture->prompt().asked().isEmpty());
}

// Return in the filter box runs the filter just as the button does. When nothing matches, the
// window asks one Question-icon prompt and repeats the text in the banner, padded with three
// spaces.
void ContractSheetTest::filterThatFindsNothing()
{
    ContractsWindowFixture::retype(*control<QLineEdit>("Text45"), QStringLiteral("zzz"));
    fixture->prompt().answer(PromptAnswer::Ok);
    QTest::keyClick(control<QLineEdit>("Text45"), Qt::Key_Return);
    QCOMPARE(view()->recordCount(), 0);
    QCOMPARE(messages(), QStringList{nothingFound});
    QCOMPARE(fixture->prompt().last().title, title);
    QCOMPARE(fixture->prompt().last().icon, PromptIcon::Question);
    QCOMPARE(banner(), QStringLiteral("   ") + nothingFound + QStringLiteral("   "));
}

// Selection kinds apply as soon as they are activated. activated is emitted by hand because
// setCurrentIndex alone does not emit it.
void ContractSheetTest::selectionsRunAtOnce()
{
    auto* kindList = control<QComboBox>("Combo3");
    auto* filterText = control<QLineEdit>("Text45");
    const auto choose = [&](const QString& entry) {
        kindList->setCurrentIndex(kindList->findText(entry));
        emit kindList->activated(kindList->currentIndex());
    };
    choose(QStringLiteral("Selecionadas"));
    QCOMPARE(companiesInView(), QStringList{"CONSTRUÇÃO Beta"});
    // While a selection is active, the filter text box is disabled.
    QVERIFY(!filterText->isEnabled());
    choose(QStringLiteral("Não selecionadas"));
    QCOMPARE(companiesInView().size(), 4);
    choose(QStringLiteral("Valor=0"));
    QCOMPARE(companiesInView(), QStringList{"CONSTRUÇÃO Beta"});
    // "Filtrar" on a selection changes nothing.
    QTest::mouseClick(control<QPushButton>("Command15"), Qt::LeftButton);
    QCOMPARE(companiesInView(), QStringList{"CONSTRUÇÃO Beta"});

    // The marks are cleared in the file behind the view, so choosing "Selecionadas" again queries
    // anew, finds nothing and asks the no-match prompt.
    QVERIFY(runSql(fixture->contractsFile(), {QStringLiteral("UPDATE contrato SET adt = 0")}));
    fixture->prompt().answer(PromptAnswer::Ok);
    choose(QStringLiteral("Selecionadas"));
    QCOMPARE(view()->recordCount(), 0);
    QCOMPARE(messages(), QStringList{nothingFound});
    QCOMPARE(banner(), QStringLiteral("   ") + nothingFound + QStringLiteral("   "));
    // Going back to a text kind re-enables the box but does not refilter, so the view stays empty.
    choose(QStringLiteral("Empresas"));
    QVERIFY(filterText->isEnabled());
    QCOMPARE(view()->recordCount(), 0);
}

// Text54 holds the sort state: "2" after the first click on a column and "1" after the next. The
// order below shows "2" sorts from largest to smallest value. Sorting also drops the "obr" filter,
// since all five companies come back, and moves to row 0.
void ContractSheetTest::headerSortAlternatesAndSkipsExcludedColumns()
{
    auto* state = control<QLineEdit>("Text54");
    ContractsWindowFixture::retype(*control<QLineEdit>("Text45"), QStringLiteral("obr"));
    QTest::mouseClick(control<QPushButton>("Command15"), Qt::LeftButton);
    QCOMPARE(view()->recordCount(), 2);

    ContractsWindowFixture::clickHeader(*grid(), contractSide, Valor);
    QCOMPARE(state->text(), QStringLiteral("2"));
    QCOMPARE(companiesInView(),
             (QStringList{"Alfa Construções", "Obras 500 Ltda", "Gama_Engenharia",
                          "D'Ávila 50% Obras", "CONSTRUÇÃO Beta"}));
    QCOMPARE(view()->position(), 0);
    ContractsWindowFixture::clickHeader(*grid(), contractSide, Valor);
    QCOMPARE(state->text(), QStringLiteral("1"));
    QCOMPARE(companiesInView().first(), QStringLiteral("CONSTRUÇÃO Beta"));
    QCOMPARE(companiesInView().last(), QStringLiteral("Alfa Construções"));

    const QStringList before = companiesInView();
    // Clicks on the Objeto and Endereco headers change neither the state nor the order, so those
    // columns are left out of sorting.
    ContractsWindowFixture::clickHeader(*grid(), contractSide, Objeto);
    ContractsWindowFixture::clickHeader(*grid(), companySide, Endereco);
    QCOMPARE(state->text(), QStringLiteral("1"));
    QCOMPARE(companiesInView(), before);

    // The state keeps alternating across columns: the next click, on a different header, gives "2"
    // and sorts companies from last to first.
    ContractsWindowFixture::clickHeader(*grid(), companySide, Empresa);
    QCOMPARE(state->text(), QStringLiteral("2"));
    QCOMPARE(companiesInView(),
             (QStringList{"Obras 500 Ltda", "Gama_Engenharia", "D'Ávila 50% Obras",
                          "CONSTRUÇÃO Beta", "Alfa Construções"}));
    // Filtering and sorting land on rows without writing their defaults.
    QCOMPARE(fixture->storedField(QStringLiteral("ender")), QStringList(5, QStringLiteral("null")));
}

// Three answers are queued for the three warnings that "-Alfa \"X\"" raises: quote outside
// parentheses, quote, and bad first character. The row is still written and the move to row 2
// still happens.
void ContractSheetTest::rowWriteWarnsInOrderAndWritesTheRow()
{
    for (int i = 0; i < 3; ++i)
        fixture->prompt().answer(PromptAnswer::Ok);
    ContractsWindowFixture::typeIntoCell(*grid(), companySide, 0, Empresa,
                                         QStringLiteral("-Alfa \"X\""));
    ContractsWindowFixture::clickCell(*grid(), companySide, 2, Empresa);
    QCOMPARE(
        messages(),
        (QStringList{
            QStringLiteral("As aspas só são permitidas no campo Empresa se inseridas entre "
                           "parênteses. Corrija seu lançamento."),
            QStringLiteral("As aspas não são permitidas no campo Empresa. Corrija seu lançamento."),
            QStringLiteral("Os nomes das Empresas devem iniciar com caractere alfabético. "
                           "Corrija seu lançamento.")}));
    for (const ScriptedPrompt::Record& record : fixture->prompt().asked()) {
        QCOMPARE(record.title, title);
        QCOMPARE(record.icon, PromptIcon::Exclamation);
    }
    // The banner keeps the last warning's banner.
    QCOMPARE(banner(),
             QStringLiteral("   Os nomes das Empresas devem iniciar com caractere alfabético.   "));
    QCOMPARE(fixture->storedField(QStringLiteral("empresa")).first(),
             QStringLiteral("-Alfa \"X\""));
    QCOMPARE(view()->position(), 2);

    // A clean row only says it was written, and clears the unsaved mark.
    control<QPushButton>("Command27")->setEnabled(true);
    ContractsWindowFixture::typeIntoCell(*grid(), companySide, 2, Empresa,
                                         QStringLiteral("3 Irmãos"));
    ContractsWindowFixture::clickCell(*grid(), companySide, 1, Empresa);
    QCOMPARE(fixture->prompt().asked().size(), 3);
    // A clean row write shows the saved banner, padded with two spaces rather than three, and
    // disables Command27.
    QCOMPARE(banner(), QStringLiteral("  O registro foi atualizado com êxito.  "));
    QVERIFY(!control<QPushButton>("Command27")->isEnabled());
    QCOMPARE(fixture->storedField(QStringLiteral("empresa"))[2], QStringLiteral("3 Irmãos"));
}

// A contract number cleared in the grid is written as the placeholder, with no prompt.
void ContractSheetTest::emptyContractNumberBecomesAPlaceholder()
{
    ContractsWindowFixture::typeIntoCell(*grid(), contractSide, 1, NrContrato, QString());
    ContractsWindowFixture::clickCell(*grid(), companySide, 0, Empresa);
    QCOMPARE(fixture->storedField(QStringLiteral("nrcontr"))[1], QStringLiteral("lançar..."));
    QVERIFY(fixture->prompt().asked().isEmpty());
}

// The ways a row gets written, each of which must run the same rules.
enum class RowWrite { SaveButton, NextButton, Filter, Sort, Close };

void ContractSheetTest::rowRulesRunWhateverWritesTheRow_data()
{
    QTest::addColumn<RowWrite>("write");
    QTest::newRow("Atualizar") << RowWrite::SaveButton;
    QTest::newRow("the data control's next button") << RowWrite::NextButton;
    QTest::newRow("a filter") << RowWrite::Filter;
    QTest::newRow("a header sort") << RowWrite::Sort;
    QTest::newRow("closing the window") << RowWrite::Close;
}

// Edits made in the boxes, not in the grid, pass the same rules when the row is written.
void ContractSheetTest::rowRulesRunWhateverWritesTheRow()
{
    QFETCH(RowWrite, write);
    // Text6 edits the company and Text14 the contract number, as the stored fields checked below
    // show.
    ContractsWindowFixture::retype(*control<QLineEdit>("Text6"), QStringLiteral("-Alfa"));
    control<QLineEdit>("Text14")->clear();
    // A single answer is queued, for the one first-character warning; the cleared number is filled
    // in silently.
    fixture->prompt().answer(PromptAnswer::Ok);
    switch (write) {
    case RowWrite::SaveButton:
        QTest::mouseClick(control<QPushButton>("Command27"), Qt::LeftButton);
        break;
    case RowWrite::NextButton:
        QTest::mouseClick(control<QWidget>("Data6")->findChild<QWidget*>(QStringLiteral("Next")),
                          Qt::LeftButton);
        break;
    case RowWrite::Filter:
        QTest::mouseClick(control<QPushButton>("Command15"), Qt::LeftButton);
        break;
    case RowWrite::Sort:
        ContractsWindowFixture::clickHeader(*grid(), contractSide, Valor);
        break;
    case RowWrite::Close:
        QVERIFY(fixture->windows().close(shell::kinds::Contracts));
        break;
    }
    QCOMPARE(messages(),
             QStringList{QStringLiteral("Os nomes das Empresas devem iniciar com caractere "
                                        "alfabético. Corrija seu lançamento.")});
    QCOMPARE(fixture->storedField(QStringLiteral("empresa")).first(), QStringLiteral("-Alfa"));
    QCOMPARE(fixture->storedField(QStringLiteral("nrcontr")).first(), QStringLiteral("lançar..."));
    // After the window closes, the banner is not compared.
    if (write != RowWrite::Close)
        QCOMPARE(banner(), QStringLiteral("   Os nomes das Empresas devem iniciar com caractere "
                                          "alfabético.   "));
}

// Row 4 (grid position 3) loses its stored values behind the view. Refreshing and landing on it
// fill in defaults that only show in the grid: "cidade...", "end", today as end date, and order
// number 6, one past the largest left in the file. The row's own 4 is nulled, so the largest is 5.
// Leaving the row writes them, with 0 for value, resources and last field, and keeps the stored
// date.
void ContractSheetTest::cellDefaultsFillTheRowOfTheNewCell()
{
    QVERIFY(
        runSql(fixture->contractsFile(),
               {QStringLiteral("UPDATE contrato SET nrordem = NULL, valor = NULL, ender = NULL, "
                               "recursos = NULL, conclu = NULL, adt = NULL WHERE rowid = 4")}));
    QVERIFY(view()->refresh());
    // Opening or re-reading the view writes nothing.
    ContractsWindowFixture::clickCell(*grid(), companySide, 3, Empresa);
    QCOMPARE(grid()->cellText(Cidade), QStringLiteral("cidade..."));
    QCOMPARE(grid()->cellText(Endereco), QStringLiteral("end"));
    QCOMPARE(grid()->cellValue(DataTermino).toDate(), ContractsWindowFixture::defaultToday);
    QCOMPARE(grid()->cellText(Data), QStringLiteral("15/06/2022"));
    // One past the largest order number of the file, 5.
    QCOMPARE(grid()->cellText(NrOrdem), QStringLiteral("6"));
    ContractsWindowFixture::clickCell(*grid(), companySide, 0, Empresa);
    const QVariant stored = querySingle(
        fixture->contractsFile(),
        QStringLiteral(
            "SELECT nrordem || '|' || valor || '|' || ender || '|' || cidade || '|' || recursos "
            "|| '|' || conclu || '|' || adt || '|' || data FROM contrato WHERE rowid = 4"));
    QCOMPARE(stored.toString(),
             QStringLiteral("6|0|end|cidade...|0|%1|0|2022-06-15")
                 .arg(ContractsWindowFixture::defaultToday.toString(Qt::ISODate)));
}

// Each table linked to a contract is read by one statement per move, and the notes table
// ("Textos") by none.
void ContractSheetTest::theArrowKeyReadsTheNextContractByKey_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("reads");
    QTest::newRow("contracts") << QStringLiteral("contrato") << 1;
    QTest::newRow("addenda") << QStringLiteral("adt") << 1;
    QTest::newRow("measurements") << QStringLiteral("med") << 1;
    // The notes follow no contract: the file has not changed since they were read.
    QTest::newRow("notes") << QStringLiteral("Textos") << 0;
}

// A move shows one contract's rows, reading each table once and by key: none is read whole.
void ContractSheetTest::theArrowKeyReadsTheNextContractByKey()
{
    QFETCH(QString, table);
    QFETCH(int, reads);
    // With every default already stored, the move writes nothing, so only its reads are counted.
    takeNoDefaults();
    ContractsWindowFixture::clickCell(*grid(), companySide, 0, Empresa);
    // The counter starts after the first click, so it sees only the Down move.
    const EngineReads engine(view()->database().connection());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(grid()->cellText(Empresa), QStringLiteral("CONSTRUÇÃO Beta"));
    QCOMPARE(engine.statementsReading(table), reads);
    // No rows scanned means each read went by key rather than scanning its table.
    QCOMPARE(engine.rowsScannedIn(table), 0);
}

// A move finds the pages of a small file the move before read still in the engine's cache, and
// reads with the statements it prepared, bound to the next contract's key.
void ContractSheetTest::theArrowKeyReadsWithWhatTheMoveBeforeLeft()
{
    // The first Down warms the cache and prepares the statements, so the second Down, counted from
    // here, reads no pages and prepares nothing.
    takeNoDefaults();
    ContractsWindowFixture::clickCell(*grid(), companySide, 0, Empresa);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    const EngineReads reads(view()->database().connection());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(grid()->cellText(Empresa), QStringLiteral("D'Ávila 50% Obras"));
    QCOMPARE(reads.pagesRead(), 0);
    QCOMPARE(reads.statementsPrepared(), 0);
}

// A move runs its reads and nothing else: whether the file changed since the notes were read it
// learns from those reads, and it does not touch the engine's settings.
void ContractSheetTest::theArrowKeyRunsNothingButItsReads()
{
    takeNoDefaults();
    ContractsWindowFixture::clickCell(*grid(), companySide, 0, Empresa);
    const EngineReads engine(view()->database().connection());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(grid()->cellText(Empresa), QStringLiteral("CONSTRUÇÃO Beta"));
    // The negative lookahead keeps each statement that does not start with "SELECT "; the list
    // must be empty.
    QCOMPARE(engine.statements().filter(QRegularExpression(QStringLiteral("^(?!SELECT )"))),
             QStringList());
}

// Every contract gets the values a row without them takes on a move, so that a move writes
// nothing.
void ContractSheetTest::takeNoDefaults()
{
    // These are the fields a row without them gets filled on arrival, as
    // cellDefaultsFillTheRowOfTheNewCell shows.
    QVERIFY(runSql(fixture->contractsFile(),
                   {QStringLiteral("UPDATE contrato SET ender = 'Rua 1', cidade = 'Mariana', "
                                   "recursos = 'Próprios', conclu = '2025-01-31'")}));
    QVERIFY(view()->refresh());
}

// "trinta" in the Prazo column is refused when leaving: one prompt, the move is cancelled
// (position stays 0) and the file keeps 30. Typing 45 then lets the move and the write go through.
void ContractSheetTest::textInANumberColumnIsRefused()
{
    ContractsWindowFixture::typeIntoCell(*grid(), contractSide, 0, Prazo, QStringLiteral("trinta"));
    fixture->prompt().answer(PromptAnswer::Ok);
    ContractsWindowFixture::clickCell(*grid(), companySide, 2, Empresa);
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QVERIFY(
        fixture->prompt().last().text.startsWith(QStringLiteral("O registro não foi gravado:")));
    QCOMPARE(fixture->prompt().last().icon, PromptIcon::Exclamation);
    QCOMPARE(view()->position(), 0);
    QCOMPARE(fixture->storedField(QStringLiteral("prazo")).first(), QStringLiteral("30"));

    ContractsWindowFixture::typeIntoCell(*grid(), contractSide, 0, Prazo, QStringLiteral("45"));
    ContractsWindowFixture::clickCell(*grid(), companySide, 2, Empresa);
    QCOMPARE(view()->position(), 2);
    QCOMPARE(fixture->storedField(QStringLiteral("prazo")).first(), QStringLiteral("45"));

    // The defaults edited the row now current; closing writes it, and its rules run.
    fixture->prompt().answer(PromptAnswer::Ok);
    QVERIFY(fixture->windows().close(shell::kinds::Contracts));
    QCOMPARE(fixture->prompt().last().text, apostropheInCompany);
    QCOMPARE(fixture->storedField(QStringLiteral("ender"))[2], QStringLiteral("end"));
}

// Command13 asks before adding a row. Cancel adds nothing, and Ok appends a sixth row at grid row
// 5 with company "Lançar", order number 6 and the save button disabled. Leaving writes it with
// contract number 0, value 0, today's date and "cidade...".
void ContractSheetTest::newContractIsWrittenWhenLeft()
{
    fixture->prompt().answer(PromptAnswer::Cancel);
    QTest::mouseClick(control<QPushButton>("Command13"), Qt::LeftButton);
    QCOMPARE(view()->recordCount(), 5);
    QCOMPARE(fixture->prompt().last().text, QStringLiteral(" Cadastrar nova Empresa / Contrato?"));
    QCOMPARE(fixture->prompt().last().title, title);
    QCOMPARE(fixture->prompt().last().icon, PromptIcon::Question);
    QCOMPARE(fixture->prompt().last().buttons, platform::PromptButtons::OkCancel);

    fixture->prompt().answer(PromptAnswer::Ok);
    // The new contract is dated today with no term, but no due-date alert opens over what the
    // user is about to type into it: the row is not stored yet.
    QTest::mouseClick(control<QPushButton>("Command13"), Qt::LeftButton);
    QCOMPARE(fixture->prompt().asked().size(), 2);
    QCOMPARE(view()->recordCount(), 6);
    QCOMPARE(grid()->currentRow(), 5);
    QCOMPARE(control<QLineEdit>("Text6")->text(), QStringLiteral("Lançar"));
    QCOMPARE(grid()->cellText(NrOrdem), QStringLiteral("6"));
    QVERIFY(!control<QPushButton>("Command27")->isEnabled());
    ContractsWindowFixture::clickCell(*grid(), companySide, 0, Empresa);
    QCOMPARE(querySingle(fixture->contractsFile(),
                         QStringLiteral(
                             "SELECT nrordem || '|' || empresa || '|' || nrcontr || '|' || valor "
                             "|| '|' || data || '|' || cidade FROM contrato WHERE rowid = 6"))
                 .toString(),
             QStringLiteral("6|Lançar|0|0|%1|cidade...")
                 .arg(ContractsWindowFixture::defaultToday.toString(Qt::ISODate)));
    QCOMPARE(banner(), QStringLiteral("  O registro foi atualizado com êxito.  "));
}

// Each refusal names the column as the grid heads it and quotes the text typed. "31/02/2024" shows
// that an impossible date is refused, not only text.
void ContractSheetTest::aRefusedCellIsNamedByItsColumnAndNotCalledSaved_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("mended");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Data Término") << int(DataTermino) << "31/02/2024"
                                  << "O campo Data Término aceita apenas datas, não \"31/02/2024\"."
                                  << "28/02/2024"
                                  << "conclu"
                                  << "2024-02-28";
    QTest::newRow("Data") << int(Data) << "ontem"
                          << "O campo Data aceita apenas datas, não \"ontem\"."
                          << "05/03/2024"
                          << "data"
                          << "2024-03-05";
    QTest::newRow("Valor") << int(Valor) << "mil reais"
                           << "O campo Valor aceita apenas números, não \"mil reais\"."
                           << "1000,5"
                           << "valor"
                           << "1000.5";
}

// A cell the file refuses is named as the grid heads it, the banner no longer says that the row
// saved before was saved, beside the row refused, and the text stays for the user to mend; once
// mended, the row is written and said to be.
void ContractSheetTest::aRefusedCellIsNamedByItsColumnAndNotCalledSaved()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, mended);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    const QString saved = QStringLiteral("  O registro foi atualizado com êxito.  ");
    // A clean row is saved first, so the saved banner is present and the test can show that the
    // refusal clears it.
    ContractsWindowFixture::typeIntoCell(*grid(), companySide, 1, Empresa,
                                         QStringLiteral("Beta Obras"));
    ContractsWindowFixture::clickCell(*grid(), companySide, 0, Empresa);
    QCOMPARE(fixture->storedField(QStringLiteral("empresa"))[1], QStringLiteral("Beta Obras"));
    QCOMPARE(banner(), saved);

    ContractsWindowFixture::typeIntoCell(*grid(), contractSide, 0, column, typed);
    fixture->prompt().answer(PromptAnswer::Ok);
    ContractsWindowFixture::clickCell(*grid(), companySide, 2, Empresa);
    // The refusal arrives as one prompt: "O registro não foi gravado:", CRLF, then the column's
    // message.
    QCOMPARE(messages(), QStringList{QStringLiteral("O registro não foi gravado:\r\n") + refusal});
    QCOMPARE(fixture->prompt().last().icon, PromptIcon::Exclamation);
    QCOMPARE(view()->position(), 0);
    QCOMPARE(banner(), QString());
    // The refused text stays in the cell for the user to mend.
    QCOMPARE(grid()->cellText(column), typed);

    ContractsWindowFixture::typeIntoCell(*grid(), contractSide, 0, column, mended);
    ContractsWindowFixture::clickCell(*grid(), companySide, 2, Empresa);
    QCOMPARE(view()->position(), 2);
    QCOMPARE(fixture->storedField(field).first(), stored);
    QCOMPARE(banner(), saved);
    // The defaults edited the row now current; closing writes it, and its rules run.
    fixture->prompt().answer(PromptAnswer::Ok);
    QVERIFY(fixture->windows().close(shell::kinds::Contracts));
    QCOMPARE(fixture->prompt().last().text, apostropheInCompany);
}

// Each typed form is read as the same number. Worked: 2400,50 + 1234,5 = 3.635,00. "2.000" is read
// with the dot as a thousands separator, so 2400,50 + 2000 = 4.400,50.
void ContractSheetTest::theTotalFollowsASavedNewContract_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("total");
    // 1500,50 + 0 + 200 + 300 + 400 = 2400,50 before the new contract.
    QTest::newRow("decimal point") << "1234.5"
                                   << "1234.5"
                                   << "3.635,00";
    QTest::newRow("decimal comma") << "1234,5"
                                   << "1234.5"
                                   << "3.635,00";
    QTest::newRow("grouped") << "1.234,50"
                             << "1234.5"
                             << "3.635,00";
    QTest::newRow("money form") << "R$ 1.234,50"
                                << "1234.5"
                                << "3.635,00";
    QTest::newRow("thousands dot") << "2.000"
                                   << "2000"
                                   << "4.400,50";
}

// The amount typed into a new contract's value box, saved with "Atualizar": the file holds it
// and the total under the sheet counts it at once, with no other row chosen, shown whole.
void ContractSheetTest::theTotalFollowsASavedNewContract()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, total);
    auto* totalPanel = control<QLabel>("SSPanel3");
    QCOMPARE(totalPanel->text(), QStringLiteral("2.400,50"));
    // Two answers are queued: one for the question Command13 asks and one for the due-date alert.
    fixture->prompt().answer(PromptAnswer::Ok);
    // The new contract is dated today with no term: the due-date alert says so.
    fixture->prompt().answer(PromptAnswer::Ok);
    QTest::mouseClick(control<QPushButton>("Command13"), Qt::LeftButton);
    QCOMPARE(grid()->currentRow(), 5);
    ContractsWindowFixture::retype(*control<QLineEdit>("Text20"), typed);
    // Typing into Text20 marks the row unsaved, which enables Command27.
    QVERIFY(control<QPushButton>("Command27")->isEnabled());
    QTest::mouseClick(control<QPushButton>("Command27"), Qt::LeftButton);
    QCOMPARE(view()->position(), 5);
    QCOMPARE(fixture->storedField(QStringLiteral("valor")).last(), stored);
    QCOMPARE(totalPanel->text(), total);
    // Every text cutTexts reports as not fitting must leave out the total panel, so the total
    // shows whole.
    for (const QString& cut : cutTexts(*fixture->window()))
        QVERIFY2(!cut.contains(QStringLiteral("SSPanel3")), qPrintable(cut));
    QCOMPARE(fixture->prompt().asked().size(), 2); // the question of "Nova" and the alert
}

// The view filtered to one company holds two contracts; each new contract takes the number after
// the largest of the file's, the hidden ones included.
void ContractSheetTest::newContractsNumberOnePastTheLargestInTheFile()
{
    QVERIFY(runSql(fixture->contractsFile(),
                   {QStringLiteral("UPDATE contrato SET nrordem = 12 WHERE rowid = 4")}));
    ContractsWindowFixture::retype(*control<QLineEdit>("Text45"), QStringLiteral("Alfa"));
    QTest::mouseClick(control<QPushButton>("Command15"), Qt::LeftButton);
    QCOMPARE(companiesInView(), QStringList{QStringLiteral("Alfa Construções")});
    // The first new contract is dated today with no term: the due-date alert says so once.
    fixture->prompt().answer(PromptAnswer::Ok);
    for (const QString& number : {QStringLiteral("13"), QStringLiteral("14")}) {
        fixture->prompt().answer(PromptAnswer::Ok);
        QTest::mouseClick(control<QPushButton>("Command13"), Qt::LeftButton);
        QCOMPARE(grid()->cellText(NrOrdem), number);
        ContractsWindowFixture::retype(*control<QLineEdit>("Text20"), QStringLiteral("10"));
        QTest::mouseClick(control<QPushButton>("Command27"), Qt::LeftButton);
    }
    // The new rows come after the five seeded ones, in file order.
    QCOMPARE(fixture->storedField(QStringLiteral("nrordem")),
             (QStringList{"1", "2", "3", "12", "5", "13", "14"}));
}

void ContractSheetTest::deletingTheLastRowMakesThePreviousCurrent()
{
    // The last row is the fifth company. Deleting it asks once, leaves four rows and makes
    // position 3 (Gama_Engenharia) current, both in the view and in Text6.
    QVERIFY(view()->moveLast());
    fixture->prompt().answer(PromptAnswer::Ok);
    QTest::mouseClick(control<QPushButton>("Command14"), Qt::LeftButton);
    QCOMPARE(fixture->prompt().last().text, QStringLiteral(" Excluir a anotação?"));
    QCOMPARE(view()->recordCount(), 4);
    QCOMPARE(view()->position(), 3);
    QCOMPARE(control<QLineEdit>("Text6")->text(), QStringLiteral("Gama_Engenharia"));
    QCOMPARE(fixture->storedField(QStringLiteral("empresa")).size(), 4);
}

void ContractSheetTest::datePickerWritesIntoTheCurrentContract_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("field");
    // The picker's Text1 shows "demo1" for the Data column and "demo2" for Data Término, as
    // checked below.
    QTest::newRow("demo1 Data") << int(Data) << "data";
    QTest::newRow("demo2 Data Término") << int(DataTermino) << "conclu";
}

void ContractSheetTest::datePickerWritesIntoTheCurrentContract()
{
    QFETCH(int, column);
    QFETCH(QString, field);
    const QDate picked(2026, 3, 9);
    // Row 1 is clicked first so it is current when the cell's button opens the picker.
    ContractsWindowFixture::clickCell(*grid(), contractSide, 1, column);
    ContractsWindowFixture::clickCellButton(*grid(), contractSide, 1, column);
    auto* picker = fixture->windows().loaded<shell::DatePickerWindow>(shell::kinds::DatePicker);
    QVERIFY(picker);
    QCOMPARE(picker->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(),
             column == Data ? QStringLiteral("demo1") : QStringLiteral("demo2"));
    // A day picked in the picker writes 09/03/2026 into the current row's cell, and leaving the
    // row stores it in ISO form.
    picker->onDayClicked(picked);
    QCOMPARE(grid()->currentRow(), 1);
    QCOMPARE(grid()->cellText(column), QStringLiteral("09/03/2026"));
    ContractsWindowFixture::clickCell(*grid(), companySide, 0, Empresa);
    QCOMPARE(fixture->storedField(field)[1], QStringLiteral("2026-03-09"));
}

void ContractSheetTest::termButtonWritesYearConclusionAndWorkingDays()
{
    // Leaving the row the defaults edited writes it through its rules.
    fixture->prompt().answer(PromptAnswer::Ok);
    QVERIFY(view()->moveTo(2));
    QVERIFY(view()->moveTo(1));
    QCOMPARE(messages(), QStringList{apostropheInCompany});
    // From 04/03/2024 with a 30-day term, the button writes year 2024, conclusion 03/04/2024 and
    // 22 working days into the boxes. It also stores them in row 2 of the file at once, without
    // moving away or asking anything more.
    ContractsWindowFixture::retype(*control<QLineEdit>("Text12"), QStringLiteral("04/03/2024"));
    ContractsWindowFixture::retype(*control<QLineEdit>("Text22"), QStringLiteral("30"));
    QTest::mouseClick(control<QPushButton>("SSCommand8"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>("Text26")->text(), QStringLiteral("2024"));
    QCOMPARE(control<QLineEdit>("Text13")->text(), QStringLiteral("03/04/2024"));
    QCOMPARE(control<QLineEdit>("Text27")->text(), QStringLiteral("22"));
    QCOMPARE(view()->position(), 1);
    QCOMPARE(control<QLineEdit>("Text6")->text(), QStringLiteral("CONSTRUÇÃO Beta"));
    QCOMPARE(querySingle(
                 fixture->contractsFile(),
                 QStringLiteral("SELECT data || '|' || prazo || '|' || ano || '|' || conclu || '|' "
                                "|| diasu FROM contrato WHERE rowid = 2"))
                 .toString(),
             QStringLiteral("2024-03-04|30|2024|2024-04-03|22"));
    QCOMPARE(fixture->prompt().asked().size(), 1);
}

// The date is judged before the term. A term too large for the calendar ("9999999") is refused
// like text. Each refusal is a prompt with an empty title plus its own banner.
void ContractSheetTest::termButtonChecksDateAndTermFirst_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("bannerText");
    const QString badDate = QStringLiteral(" Para serem feitos os cálculos a data do contrato "
                                           "deverá estar lançada com valores válidos.");
    const QString dateBanner =
        QStringLiteral("   A data do contrato deverá estar lançada com valores válidos.   ");
    const QString badTerm = QStringLiteral(" Para serem feitos os cálculos o prazo do contrato "
                                           "deverá estar lançado em dias, com um número válido.");
    const QString termBanner = QStringLiteral(
        "   O prazo do contrato deverá estar lançado em dias, com um número válido.   ");
    QTest::newRow("empty date") << ""
                                << "30" << badDate << dateBanner;
    QTest::newRow("no date") << "ontem"
                             << "30" << badDate << dateBanner;
    QTest::newRow("empty term") << "04/03/2024"
                                << "" << badTerm << termBanner;
    QTest::newRow("term not a number") << "04/03/2024"
                                       << "trinta" << badTerm << termBanner;
    QTest::newRow("term past the calendar") << "04/03/2024"
                                            << "9999999" << badTerm << termBanner;
}

void ContractSheetTest::termButtonChecksDateAndTermFirst()
{
    QFETCH(QString, date);
    QFETCH(QString, term);
    QFETCH(QString, message);
    QFETCH(QString, bannerText);
    ContractsWindowFixture::retype(*control<QLineEdit>("Text12"), date);
    control<QLineEdit>("Text22")->setText(term);
    fixture->prompt().answer(PromptAnswer::Ok);
    QTest::mouseClick(control<QPushButton>("SSCommand8"), Qt::LeftButton);
    QCOMPARE(messages(), QStringList{message});
    QVERIFY(fixture->prompt().last().title.isEmpty());
    QCOMPARE(banner(), bannerText);
    // Text26 keeps the row's year, and the file's conclusion stays null, so a refused check writes
    // nothing.
    QCOMPARE(control<QLineEdit>("Text26")->text(), QStringLiteral("2024"));
    QCOMPARE(fixture->storedField(QStringLiteral("conclu")).first(), QStringLiteral("null"));
    // The pending update of the edited row is cancelled before the test ends.
    view()->cancelUpdate();
}

void ContractSheetTest::cnpjButton_data()
{
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("result");
    // The two numbers differ only in the last check digit.
    QTest::newRow("valid") << "11.222.333/0001-81"
                           << "CNPJ válido!";
    QTest::newRow("invalid") << "11.222.333/0001-82"
                             << "CNPJ inválido!";
    // An empty box asks nothing, so no answer is queued; an unused answer would fail cleanup.
    QTest::newRow("empty box shows nothing") << ""
                                             << "";
}

void ContractSheetTest::cnpjButton()
{
    QFETCH(QString, cnpj);
    QFETCH(QString, result);
    auto* box = control<QLineEdit>("Text25");
    ContractsWindowFixture::retype(*box, cnpj);
    if (!result.isEmpty())
        fixture->prompt().answer(PromptAnswer::Ok);
    QTest::mouseClick(control<QPushButton>("SSCommand3"), Qt::LeftButton);
    QCOMPARE(messages(), result.isEmpty() ? QStringList{} : QStringList{result});
    if (!result.isEmpty())
        QCOMPARE(banner(), QStringLiteral("   ") + result + QStringLiteral("   "));
    // The check leaves the typed number unchanged in the box.
    QCOMPARE(box->text(), cnpj);
}

// Command27 is the unsaved mark. The today button (Command10) fills the date box, and End in
// Text13 moves the cursor, without enabling it. A typed character in Text7 enables it, and saving
// disables it again. With today's date and a 30-day term, the save stores the date and raises the
// "Faltam 30 dias" alert at once.
void ContractSheetTest::todayButtonAndKeysMarkUnsavedEdits()
{
    auto* save = control<QPushButton>("Command27");
    QVERIFY(!save->isEnabled());
    QTest::mouseClick(control<QPushButton>("Command10"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>("Text12")->text(),
             platform::formatShortDate(ContractsWindowFixture::defaultToday));
    QVERIFY(!save->isEnabled());
    QTest::keyClick(control<QLineEdit>("Text13"), Qt::Key_End);
    QVERIFY(!save->isEnabled());
    QTest::keyClick(control<QLineEdit>("Text7"), Qt::Key_X);
    QVERIFY(save->isEnabled());
    // Dated today, the contract's 30 days' term falls inside the warning days: written, its
    // alert shows at once.
    fixture->prompt().answer(PromptAnswer::Ok);
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(!save->isEnabled());
    QCOMPARE(fixture->storedField(QStringLiteral("data")).first(),
             ContractsWindowFixture::defaultToday.toString(Qt::ISODate));
    QVERIFY(fixture->prompt().last().text.startsWith(QStringLiteral("Faltam 30 dias")));
}

} // namespace tst_contract_sheet

SERVENTA_TEST_WIDGETS_MAIN(tst_contract_sheet, ContractSheetTest)
#include "tst_contract_sheet.moc"
