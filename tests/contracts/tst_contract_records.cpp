#include "ContractsWindowFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "contracts/ContractRecordRules.h"
#include "contracts/ContractsWindow.h"
#include "platform/database/DataControl.h"
#include "platform/database/RowValues.h"
#include "platform/grid/DataGrid.h"
#include "platform/locale/Dates.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace tst_contract_records {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;
using platform::db::DataControl;
using platform::db::RowValues;
using platform::grid::DataGrid;

namespace {

const QString title = QStringLiteral(" Quintara: Serventa");
const QString automatic = QStringLiteral("Lançamento automático");
const QString saved = QStringLiteral("  O registro foi atualizado com êxito.  ");
const QString emptyCompany =
    QStringLiteral("O campo Empresa deverá ser preenchido. Corrija seu lançamento.");
const QString emptyCompanyBanner = QStringLiteral(
    "   O campo Empresa deverá ser preenchido. Estamos lançando a empresa selecionada na "
    "planilha acima.   ");
const QString emptyNumber =
    QStringLiteral("O número do contrato deverá ser preenchido. Corrija seu lançamento.");
const QString emptyNumberBanner =
    QStringLiteral("   O Número do Contrato deverá ser preenchido.   ");
const QString nothingFound =
    QStringLiteral("Nenhuma anotação encontrada com os critérios escolhidos.");

// Order numbers, contract numbers and companies each put the three contracts in another order.
// No contract has a date, so no due-date alert interrupts.
const QStringList threeContracts = {
    QStringLiteral("3, 'Alfa', 'C-1', 1000, NULL, NULL, 'Recife', '2026', '', 0"),
    QStringLiteral("1, 'Beta', 'B-7', 3000, NULL, NULL, 'Natal', '2026', '', 0"),
    QStringLiteral("2, 'Alfama Obras', 'A-2', 2000, NULL, NULL, 'Olinda', '2026', '', 0")};
const QStringList theirRecords = {
    QStringLiteral("INSERT INTO adt (nrcontr, empresa, nr, valor, pr) VALUES "
                   "('C-1', 'Alfa', '1', 250, 10), ('C-1', 'Alfa', '2', 100, 20), "
                   "('B-7', 'Beta', '1', 5, 1)"),
    QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, valor) VALUES "
                   "('C-1', 'Alfa', '1', 100), ('A-2', 'Alfama Obras', '1', 50)")};

// The given names of one records tab.
struct Tab {
    int index;
    const char* table;
    const char* list;     // the contract list's data control
    const char* rows;     // the records' data control
    const char* grid;     // the records grid
    const char* listGrid; // the contract list
    const char* newButton;
    const char* deleteButton;
    const char* saveButton;
    const char* filterBox;
    const char* filterButton;
};

const Tab addenda{2,           "adt",       "Data7",     "Data3",  "TDBGrid6", "TDBGrid5",
                  "Command16", "Command17", "Command26", "Text56", "Command20"};
const Tab measurements{3,           "med",      "Data8",     "Data2",  "TDBGrid2", "TDBGrid4",
                       "Command11", "Command3", "Command25", "Text57", "Command21"};

const Tab& tabOf(const QString& table)
{
    return table == QLatin1String("adt") ? addenda : measurements;
}

QStringList messagesOf(const QList<contracts::RecordRowNotice>& notices)
{
    QStringList texts;
    for (const contracts::RecordRowNotice& notice : notices)
        texts.append(notice.message);
    return texts;
}

QStringList bannersOf(const QList<contracts::RecordRowNotice>& notices)
{
    QStringList texts;
    for (const contracts::RecordRowNotice& notice : notices)
        texts.append(notice.banner);
    return texts;
}

} // namespace

class ContractRecordsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init();
    void cleanup();

    void addendumRules_data();
    void addendumRules();
    void measurementRules_data();
    void measurementRules();

    void newRecordBelongsToTheListsContract_data();
    void newRecordBelongsToTheListsContract();
    void newRecordWithoutAContractIsRefused_data();
    void newRecordWithoutAContractIsRefused();
    void firstMeasurementOfAFile();
    void firstMeasurementOfAContract();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void deleteAfterNewMeasurementListsTheWholeTable();
    void saveWritesTheTypedRecord_data();
    void saveWritesTheTypedRecord();
    void filterTheContractList_data();
    void filterTheContractList();
    void contractListHeaderSort_data();
    void contractListHeaderSort();
    void measurementGridSortsOnlyWhenShowingAll();
    void showAllLists_data();
    void showAllLists();
    void lettersInTheValueCellAreRefusedByItsColumn();
    void newRowLineHoldsTheContractList();
    void escapeGivesUpTheNewRow();
    void listClickListsTheCompanysMeasurements();
    void measurementDateCheckedWhenEditingEnds_data();
    void measurementDateCheckedWhenEditingEnds();

  private:
    template <typename Widget> Widget* control(const char* name) const
    {
        return fixture->find<Widget>(QLatin1String(name));
    }
    DataControl* data(const char* name) const { return control<DataControl>(name); }
    void showTab(const Tab& tab) { control<QTabWidget>("SSTab1")->setCurrentIndex(tab.index); }
    void click(const char* button)
    {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    QString banner() const { return control<QLabel>("lblcelula")->text(); }
    QStringList column(const char* controlName, const char* field) const;
    int stored(const QString& sql) const
    {
        return querySingle(fixture->contractsFile(), sql).toInt();
    }

    std::unique_ptr<ContractsWindowFixture> fixture;
};

void ContractRecordsTest::init()
{
    fixture = std::make_unique<ContractsWindowFixture>();
    QVERIFY(fixture->addContracts(threeContracts));
    QVERIFY(runSql(fixture->contractsFile(), theirRecords));
}

void ContractRecordsTest::cleanup()
{
    QCOMPARE(fixture->prompt().pending(), 0);
    fixture.reset();
}

QStringList ContractRecordsTest::column(const char* controlName, const char* field) const
{
    const DataControl* rows = data(controlName);
    QStringList values;
    for (int row = 0; row < rows->recordCount(); ++row)
        values.append(rows->valueAt(row, rows->fieldIndex(QLatin1String(field))).toString());
    return values;
}

void ContractRecordsTest::addendumRules_data()
{
    QTest::addColumn<QVariantList>("row"); // empresa, nrcontr, valor, pr
    QTest::addColumn<QVariantList>("written");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("banners");
    const QVariantList complete = {"Alfa", "C-1", 10.5, 3};
    QTest::newRow("complete") << complete << complete << QStringList{QString()}
                              << QStringList{saved};
    QTest::newRow("company and number from the list, the success banner last")
        << QVariantList{QString(), QVariant(), 10.5, 3} << QVariantList{"Beta", "B-7", 10.5, 3}
        << QStringList{emptyCompany, emptyNumber, QString()}
        << QStringList{emptyCompanyBanner, emptyNumberBanner, saved};
    QTest::newRow("empty numbers become 0, letters stay for the file to refuse")
        << QVariantList{"Alfa", "C-1", "abc", QString()} << QVariantList{"Alfa", "C-1", "abc", 0}
        << QStringList{QString()} << QStringList{saved};
    QTest::newRow("typed and stored numbers stay") << QVariantList{"Alfa", "C-1", "1.500,25", "12"}
                                                   << QVariantList{"Alfa", "C-1", "1.500,25", "12"}
                                                   << QStringList{QString()} << QStringList{saved};
    QTest::newRow("characters are not checked")
        << QVariantList{"-Alfa ", "'1", QVariant(), QVariant()}
        << QVariantList{"-Alfa ", "'1", 0, 0} << QStringList{QString()} << QStringList{saved};
}

void ContractRecordsTest::addendumRules()
{
    QFETCH(QVariantList, row);
    QFETCH(QVariantList, written);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, banners);
    RowValues values({"nrcontr", "empresa", "nr", "data", "valor", "ref", "pr", "obs"},
                     {row[1], row[0], "1", QVariant(), row[2], QVariant(), row[3], QVariant()});
    const contracts::RecordRowCheck check =
        contracts::applyAddendumRowRules(values, {"Beta", "B-7"});
    QCOMPARE((QVariantList{values.value("empresa"), values.value("nrcontr"), values.value("valor"),
                           values.value("pr")}),
             written);
    QCOMPARE(messagesOf(check.notices), messages);
    QCOMPARE(bannersOf(check.notices), banners);
    QVERIFY(check.clearsUnsavedMark);
}

void ContractRecordsTest::measurementRules_data()
{
    QTest::addColumn<QVariantList>("row"); // empresa, nrcontr, valor, data
    QTest::addColumn<QVariantList>("written");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("banners");
    QTest::addColumn<bool>("clearsUnsavedMark");
    const QDate today(2026, 5, 4);
    const QString quoteOutside = QStringLiteral(
        "As aspas só são permitidas no campo Empresa se inseridas entre parênteses. Corrija "
        "seu lançamento.");
    const QString quote =
        QStringLiteral("As aspas não são permitidas no campo Empresa. Corrija seu lançamento.");
    const QString quoteBanner =
        QStringLiteral("   As aspas não são permitidas no campo Empresa.   ");
    const QString numberStart = QStringLiteral(
        "O campo NR Contrato deve iniciar com caractere alfabético. Corrija seu lançamento.");
    const QString numberStartBanner =
        QStringLiteral("   O campo NR Contrato deve iniciar com caractere alfabético.   ");
    QTest::newRow("complete, stored date") << QVariantList{"Alfa", "C-1", 10.5, "2024-03-05"}
                                           << QVariantList{"Alfa", "C-1", 10.5, "2024-03-05"}
                                           << QStringList{QString()} << QStringList{saved} << true;
    QTest::newRow("typed date stays")
        << QVariantList{"Alfa", "C-1", 1, "5/3/24"} << QVariantList{"Alfa", "C-1", 1, "5/3/24"}
        << QStringList{QString()} << QStringList{saved} << true;
    QTest::newRow("letters stay, no date becomes today")
        << QVariantList{"Alfa", "C-1", "abc", QVariant()}
        << QVariantList{"Alfa", "C-1", "abc", today} << QStringList{QString()} << QStringList{saved}
        << true;
    // The file refuses it with its date message.
    QTest::newRow("text that is no date is kept, nothing said")
        << QVariantList{"Alfa", "C-1", QString(), "31/02/2024"}
        << QVariantList{"Alfa", "C-1", 0, "31/02/2024"} << QStringList{} << QStringList{} << false;
    QTest::newRow("a date typed with hyphens stays")
        << QVariantList{"Alfa", "C-1", 1, "15-03-2004"}
        << QVariantList{"Alfa", "C-1", 1, "15-03-2004"} << QStringList{QString()}
        << QStringList{saved} << true;
    QTest::newRow("empty company and number after the success banner, taken unchecked")
        << QVariantList{QString(), QString(), 1, today} << QVariantList{"-Beta", ".7", 1, today}
        << QStringList{QString(), emptyCompany, emptyNumber}
        << QStringList{saved, emptyCompanyBanner, emptyNumberBanner} << true;
    QTest::newRow("trailing blank warns and is written as typed")
        << QVariantList{"Alfa ", "C-1", 1, today} << QVariantList{"Alfa ", "C-1", 1, today}
        << QStringList{QString(),
                       "Há um espaço indesejável após o nome da empresa. Corrija seu lançamento."}
        << QStringList{saved, QString()} << true;
    QTest::newRow("quote outside parentheses leaves the banner to the next warning")
        << QVariantList{"Alfa \"X\"", "C-1", 1, today}
        << QVariantList{"Alfa \"X\"", "C-1", 1, today}
        << QStringList{QString(), quoteOutside, quote} << QStringList{saved, QString(), quoteBanner}
        << true;
    QTest::newRow("number starting badly keeps the unsaved mark")
        << QVariantList{"Alfa", "-1", 1, today} << QVariantList{"Alfa", "-1", 1, today}
        << QStringList{QString(), numberStart} << QStringList{saved, numberStartBanner} << false;
}

void ContractRecordsTest::measurementRules()
{
    QFETCH(QVariantList, row);
    QFETCH(QVariantList, written);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, banners);
    QFETCH(bool, clearsUnsavedMark);
    RowValues values({"nrcontr", "empresa", "nr", "ref", "data", "valor", "obs"},
                     {row[1], row[0], "1", QVariant(), row[3], row[2], QVariant()});
    const contracts::RecordRowCheck check =
        contracts::applyMeasurementRowRules(values, {"-Beta", ".7"}, QDate(2026, 5, 4));
    QCOMPARE((QVariantList{values.value("empresa"), values.value("nrcontr"), values.value("valor"),
                           values.value("data")}),
             written);
    QCOMPARE(messagesOf(check.notices), messages);
    QCOMPARE(bannersOf(check.notices), banners);
    QCOMPARE(check.clearsUnsavedMark, clearsUnsavedMark);
    for (const contracts::RecordRowNotice& notice : check.notices) {
        if (notice.message.startsWith(QLatin1String("O campo Empresa deverá")))
            QCOMPARE(notice.title, automatic);
        QCOMPARE(notice.redrawsGrid, notice.message.startsWith(QStringLiteral("As aspas só")));
    }
}

void ContractRecordsTest::newRecordBelongsToTheListsContract_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("ok");
    const QString addendum = QStringLiteral(
        " Criar novo Aditamento para a Empresa e Contrato ativos (é necessário estarem já "
        "cadastrados)?");
    const QString measurement = QStringLiteral(
        " Criar nova Medição para a Empresa e Contrato ativos (é necessário estarem já "
        "cadastrados)?");
    QTest::newRow("addendum") << "adt" << addendum << true;
    QTest::newRow("addendum cancelled") << "adt" << addendum << false;
    QTest::newRow("measurement") << "med" << measurement << true;
    QTest::newRow("measurement cancelled") << "med" << measurement << false;
}

void ContractRecordsTest::newRecordBelongsToTheListsContract()
{
    QFETCH(QString, table);
    QFETCH(QString, question);
    QFETCH(bool, ok);
    const Tab& tab = tabOf(table);
    QVERIFY(fixture->open());
    showTab(tab);
    const int before = stored("SELECT count(*) FROM " + table);
    fixture->prompt().answer(ok ? PromptAnswer::Ok : PromptAnswer::Cancel);
    click(tab.newButton);
    QCOMPARE(fixture->prompt().last().text, question);
    QCOMPARE(fixture->prompt().last().title, title);
    QCOMPARE(fixture->prompt().last().icon, PromptIcon::Question);
    QCOMPARE(fixture->prompt().last().buttons, PromptButtons::OkCancel);
    const QString today = ContractsWindowFixture::defaultToday.toString(Qt::ISODate);
    const QString days = table == QLatin1String("adt") ? " AND pr = 0" : "";
    QCOMPARE(stored("SELECT count(*) FROM " + table +
                    " WHERE empresa = 'Alfa' AND nrcontr = "
                    "'C-1' AND valor = 0 AND nr IS NULL AND data = '" +
                    today + "'" + days),
             ok ? 1 : 0);
    QCOMPARE(stored("SELECT count(*) FROM " + table), before + (ok ? 1 : 0));
    if (!ok)
        return;
    const DataControl* rows = data(tab.rows);
    QCOMPARE(rows->position(), rows->recordCount() - 1);
    QVERIFY(!rows->isEditing());
    QCOMPARE(rows->value("data").toDate(), ContractsWindowFixture::defaultToday);
    QCOMPARE(banner(), saved);
}

void ContractRecordsTest::newRecordWithoutAContractIsRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("addendum") << "adt"
                              << "Selecione na lista de contratos o contrato do novo aditamento.";
    QTest::newRow("measurement") << "med"
                                 << "Selecione na lista de contratos o contrato da nova medição.";
}

void ContractRecordsTest::newRecordWithoutAContractIsRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, refusal);
    const Tab& tab = tabOf(table);
    QVERIFY(fixture->open());
    showTab(tab);
    fixture->retype(*control<QLineEdit>(tab.filterBox), "zzz");
    fixture->prompt().answer(PromptAnswer::Ok);
    click(tab.filterButton);
    fixture->prompt().clear();
    const int before = stored("SELECT count(*) FROM " + table);
    fixture->prompt().answer(PromptAnswer::Ok);
    click(tab.newButton);
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QCOMPARE(fixture->prompt().last().text, refusal);
    QCOMPARE(fixture->prompt().last().icon, PromptIcon::Exclamation);
    QCOMPARE(stored("SELECT count(*) FROM " + table), before);
}

void ContractRecordsTest::firstMeasurementOfAFile()
{
    QVERIFY(runSql(fixture->contractsFile(), {"DELETE FROM med"}));
    QVERIFY(fixture->open());
    showTab(measurements);
    QCOMPARE(data("Data2")->recordCount(), 0);
    fixture->prompt().answer(PromptAnswer::Ok);
    click(measurements.newButton);
    QCOMPARE(stored("SELECT count(*) FROM med WHERE empresa = 'Alfa' AND nrcontr = 'C-1'"), 1);
    QCOMPARE(column("Data2", "empresa"), QStringList{"Alfa"});
    QCOMPARE(control<QLineEdit>("Text55")->text(), QStringLiteral("n"));
}

// Beta's contract, worth less than the others' measurements together, has none: "Nova" starts
// its first among its own, with no other contract's rows and no alert.
void ContractRecordsTest::firstMeasurementOfAContract()
{
    QVERIFY(
        runSql(fixture->contractsFile(), {"UPDATE contrato SET valor = 120 WHERE nrcontr = 'B-7'",
                                          "UPDATE empresa SET checkmed = -1"}));
    QVERIFY(fixture->open());
    showTab(measurements);
    click("Command22"); // every contract in the list, by company
    QCOMPARE(column("Data8", "empresa"), (QStringList{"Alfa", "Alfama Obras", "Beta"}));
    fixture->clickCell(*control<DataGrid>("TDBGrid4"), 0, 2, 1);
    QCOMPARE(data("Data8")->value("nrcontr").toString(), QStringLiteral("B-7"));
    QCOMPARE(data("Data2")->recordCount(), 0);
    fixture->prompt().answer(PromptAnswer::Ok);
    click(measurements.newButton);
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QVERIFY(fixture->prompt().last().text.startsWith(" Criar nova Medição"));
    QCOMPARE(column("Data2", "empresa"), QStringList{"Beta"});
    QCOMPARE(column("Data2", "nrcontr"), QStringList{"B-7"});
    QCOMPARE(control<QLabel>("SSPanel1")->text(), QStringLiteral("0,00"));
    QCOMPARE(stored("SELECT count(*) FROM med WHERE empresa = 'Beta' AND nrcontr = 'B-7'"), 1);
}

void ContractRecordsTest::deleteAsksFirst_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("left"); // the numbers of the records left in the list
    QTest::addColumn<QString>("current");
    // Measurements: the tab lists those of the list's current contract, Alfa's C-1.
    QTest::newRow("addendum, the new last current")
        << "adt"
        << " Excluir a anotação?" << true << QStringList{"1"} << "1";
    QTest::newRow("addendum kept")
        << "adt"
        << " Excluir a anotação?" << false << QStringList{"1", "2"} << "2";
    QTest::newRow("measurement names its company, the first current")
        << "med"
        << " Excluir a medição Alfa?" << true << QStringList{} << "";
}

void ContractRecordsTest::deleteAsksFirst()
{
    QFETCH(QString, table);
    QFETCH(QString, question);
    QFETCH(bool, ok);
    QFETCH(QStringList, left);
    QFETCH(QString, current);
    const Tab& tab = tabOf(table);
    QVERIFY(fixture->open());
    showTab(tab);
    DataControl* rows = data(tab.rows);
    QVERIFY(rows->moveLast());
    fixture->prompt().answer(ok ? PromptAnswer::Ok : PromptAnswer::Cancel);
    click(tab.deleteButton);
    QCOMPARE(fixture->prompt().last().text, question);
    QCOMPARE(fixture->prompt().last().title, title);
    QCOMPARE(fixture->prompt().last().buttons, PromptButtons::OkCancel);
    QCOMPARE(column(tab.rows, "nr"), left);
    QCOMPARE(rows->value("nr").toString(), current);

    // An empty list asks nothing.
    fixture->prompt().clear();
    QVERIFY(runSql(fixture->contractsFile(), {"DELETE FROM " + table}));
    QVERIFY(rows->refresh());
    click(tab.deleteButton);
    QVERIFY(fixture->prompt().asked().isEmpty());
}

void ContractRecordsTest::deleteAfterNewMeasurementListsTheWholeTable()
{
    QVERIFY(fixture->open());
    showTab(measurements);
    // Back on the first contract, the list shows its measurements only.
    QVERIFY(data("Data8")->moveNext());
    QVERIFY(data("Data8")->movePrevious());
    QCOMPARE(column("Data2", "empresa"), QStringList{"Alfa"});
    fixture->prompt().answer(PromptAnswer::Ok);
    click(measurements.newButton);
    fixture->prompt().answer(PromptAnswer::Ok);
    click(measurements.deleteButton);
    QCOMPARE(data("Data2")->recordCount(), 2);
    QCOMPARE(column("Data2", "empresa"), (QStringList{"Alfa", "Alfama Obras"}));
    // A move to another contract narrows it again.
    QVERIFY(data("Data8")->moveNext());
    QCOMPARE(column("Data2", "empresa"), QStringList{"Alfama Obras"});
}

void ContractRecordsTest::saveWritesTheTypedRecord_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("field");
    QTest::newRow("addendum reference") << "adt"
                                        << "Text52"
                                        << "ref";
    QTest::newRow("addendum days") << "adt"
                                   << "Text53"
                                   << "pr";
    QTest::newRow("measurement number") << "med"
                                        << "Text39"
                                        << "nr";
    QTest::newRow("measurement notes") << "med"
                                       << "Text42"
                                       << "obs";
}

void ContractRecordsTest::saveWritesTheTypedRecord()
{
    QFETCH(QString, table);
    QFETCH(QString, box);
    QFETCH(QString, field);
    const Tab& tab = tabOf(table);
    QVERIFY(fixture->open());
    showTab(tab);
    auto* save = control<QPushButton>(tab.saveButton);
    QVERIFY(!save->isEnabled());
    auto* edit = fixture->find<QLineEdit>(box);
    QVERIFY(edit->isVisible());
    fixture->retype(*edit, "77");
    QVERIFY(save->isEnabled());
    const qint64 rowid = data(tab.rows)->rowidAt(data(tab.rows)->position());
    click(tab.saveButton);
    QVERIFY(!save->isEnabled());
    QCOMPARE(querySingle(fixture->contractsFile(),
                         QString("SELECT %1 FROM %2 WHERE rowid = %3").arg(field, table).arg(rowid))
                 .toString(),
             QStringLiteral("77"));
    QCOMPARE(banner(), saved);
}

void ContractRecordsTest::filterTheContractList_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QStringList>("companies");
    const QStringList all = {"Alfa", "Beta", "Alfama Obras"};
    QTest::newRow("empty shows every contract") << "adt"
                                                << "" << false << "*" << all;
    QTest::newRow("contains, any case")
        << "med"
        << "ALFA" << true << "ALFA" << QStringList{"Alfa", "Alfama Obras"};
    QTest::newRow("own wildcards") << "adt"
                                   << "a?a" << true << "a?a" << QStringList{"Alfama Obras"};
    QTest::newRow("an apostrophe finds nothing") << "med"
                                                 << "D'A" << false << "D'A" << QStringList{};
    QTest::newRow("nothing") << "adt"
                             << "zzz" << true << "zzz" << QStringList{};
}

void ContractRecordsTest::filterTheContractList()
{
    QFETCH(QString, table);
    QFETCH(QString, text);
    QFETCH(bool, enter);
    QFETCH(QString, boxAfter);
    QFETCH(QStringList, companies);
    const Tab& tab = tabOf(table);
    QVERIFY(fixture->open());
    showTab(tab);
    auto* box = control<QLineEdit>(tab.filterBox);
    fixture->retype(*box, text);
    if (companies.isEmpty())
        fixture->prompt().answer(PromptAnswer::Ok);
    if (enter)
        QTest::keyClick(box, Qt::Key_Return);
    else
        click(tab.filterButton);
    QCOMPARE(box->text(), boxAfter);
    QCOMPARE(column(tab.list, "empresa"), companies);
    if (!companies.isEmpty()) {
        QVERIFY(fixture->prompt().asked().isEmpty());
        return;
    }
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QCOMPARE(fixture->prompt().last().text, nothingFound);
    QCOMPARE(fixture->prompt().last().title, title);
    QCOMPARE(fixture->prompt().last().icon, PromptIcon::Question);
    QCOMPARE(banner(), "   " + nothingFound + "   ");
}

void ContractRecordsTest::contractListHeaderSort_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("first");
    const QStringList byOrderNumber = {"Beta", "Alfama Obras", "Alfa"};
    const QStringList byCompany = {"Alfa", "Alfama Obras", "Beta"};
    const QStringList byValue = {"Alfa", "Alfama Obras", "Beta"};
    const auto reversed = [](QStringList list) {
        std::reverse(list.begin(), list.end());
        return list;
    };
    // The addenda list runs against the shared state, the measurements list with it.
    QTest::newRow("addenda, order number, ascending first") << "adt"
                                                            << "1" << 0 << byOrderNumber;
    QTest::newRow("addenda after another grid's descending sort")
        << "adt"
        << "2" << 1 << reversed(byCompany);
    QTest::newRow("measurements, company, descending first") << "med"
                                                             << "1" << 1 << reversed(byCompany);
    QTest::newRow("measurements, value") << "med"
                                         << "2" << 2 << byValue;
}

void ContractRecordsTest::contractListHeaderSort()
{
    QFETCH(QString, table);
    QFETCH(QString, state);
    QFETCH(int, column);
    QFETCH(QStringList, first);
    const Tab& tab = tabOf(table);
    QVERIFY(fixture->open());
    showTab(tab);
    auto* sortState = control<QLineEdit>("Text54");
    sortState->setText(state);
    auto* list = control<DataGrid>(tab.listGrid);
    fixture->clickHeader(*list, 0, column);
    QCOMPARE(this->column(tab.list, "empresa"), first);
    fixture->clickHeader(*list, 0, column);
    QStringList second = first;
    std::reverse(second.begin(), second.end());
    QCOMPARE(this->column(tab.list, "empresa"), second);
    // "a" switches the sorts off.
    sortState->setText("a");
    fixture->clickHeader(*list, 0, column);
    QCOMPARE(this->column(tab.list, "empresa"), second);
}

void ContractRecordsTest::measurementGridSortsOnlyWhenShowingAll()
{
    QVERIFY(runSql(fixture->contractsFile(),
                   {"INSERT INTO med (nrcontr, empresa, nr, valor) VALUES ('B-7', 'Beta', '9', "
                    "75), ('C-1', 'Alfa', '3', 20), ('C-1', 'Alfa', '4', 60)"}));
    QVERIFY(fixture->open());
    showTab(measurements);
    auto* grid = control<DataGrid>("TDBGrid2");
    auto* sortState = control<QLineEdit>("Text54");
    QCOMPARE(control<QLineEdit>("Text55")->text(), QStringLiteral("n"));
    fixture->clickHeader(*grid, 0, 5);
    QCOMPARE(column("Data2", "valor"), (QStringList{"100", "20", "60"}));
    QCOMPARE(sortState->text(), QStringLiteral("1"));

    click("Command8");
    QCOMPARE(control<QLineEdit>("Text55")->text(), QStringLiteral("s"));
    QCOMPARE(column("Data2", "empresa"),
             (QStringList{"Alfa", "Alfa", "Alfa", "Alfama Obras", "Beta"}));
    fixture->clickHeader(*grid, 0, 5);
    QCOMPARE(column("Data2", "valor"), (QStringList{"100", "75", "60", "50", "20"}));
    fixture->clickHeader(*grid, 0, 5);
    QCOMPARE(column("Data2", "valor"), (QStringList{"20", "50", "60", "75", "100"}));
    // The notes column never sorts.
    fixture->clickHeader(*grid, 0, 6);
    QCOMPARE(column("Data2", "valor"), (QStringList{"20", "50", "60", "75", "100"}));
    QCOMPARE(sortState->text(), QStringLiteral("1"));
}

void ContractRecordsTest::showAllLists_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dataName");
    QTest::addColumn<QStringList>("companies");
    QTest::newRow("all addenda") << "Command18"
                                 << "Data3" << QStringList{"Alfa", "Alfa", "Beta"};
    QTest::newRow("all contracts beside the addenda")
        << "Command23"
        << "Data7" << QStringList{"Alfa", "Alfama Obras", "Beta"};
    QTest::newRow("all contracts beside the measurements")
        << "Command22"
        << "Data8" << QStringList{"Alfa", "Alfama Obras", "Beta"};
}

void ContractRecordsTest::showAllLists()
{
    QFETCH(QString, button);
    QFETCH(QString, dataName);
    QFETCH(QStringList, companies);
    QVERIFY(fixture->open());
    showTab(button == QLatin1String("Command22") ? measurements : addenda);
    QTest::mouseClick(fixture->find<QPushButton>(button), Qt::LeftButton);
    QCOMPARE(column(dataName.toLatin1().constData(), "empresa"), companies);
}

// Letters in the value are no amount: the file refuses the row naming the column, the banner no
// longer says that the row saved before was saved, and the letters stay to be mended; mended, the
// row is written and said to be.
void ContractRecordsTest::lettersInTheValueCellAreRefusedByItsColumn()
{
    QVERIFY(fixture->open());
    showTab(addenda);
    auto* grid = control<DataGrid>("TDBGrid6");
    fixture->typeIntoCell(*grid, 0, 1, 4, "250");
    fixture->clickCell(*grid, 0, 0, 2);
    QCOMPARE(banner(), saved);
    fixture->typeIntoCell(*grid, 0, 0, 4, "abc");
    fixture->prompt().answer(PromptAnswer::Ok);
    fixture->clickCell(*grid, 0, 1, 2);
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QCOMPARE(fixture->prompt().last().text,
             QStringLiteral("O registro não foi gravado:\r\nO campo Valor aceita apenas números, "
                            "não \"abc\"."));
    QCOMPARE(banner(), QString());
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->cellText(4), QStringLiteral("abc"));
    QCOMPARE(stored("SELECT count(*) FROM adt WHERE nr = '1' AND nrcontr = 'C-1' AND valor = 0"),
             0);

    fixture->typeIntoCell(*grid, 0, 0, 4, "1234.5");
    fixture->clickCell(*grid, 0, 1, 2);
    QCOMPARE(
        stored("SELECT count(*) FROM adt WHERE nr = '1' AND nrcontr = 'C-1' AND valor = 1234.5"),
        1);
    QCOMPARE(banner(), saved);
}

void ContractRecordsTest::newRowLineHoldsTheContractList()
{
    QVERIFY(fixture->open());
    showTab(addenda);
    auto* grid = control<DataGrid>("TDBGrid6");
    auto* list = control<DataGrid>("TDBGrid5");
    fixture->typeIntoCell(*grid, 0, grid->rowCount(), 2, "3");
    QVERIFY(data("Data3")->isAddingNew());
    QVERIFY(!list->isEnabled());
    // Leaving the row writes it with the list's contract, after a warning for each half.
    fixture->prompt().answer(PromptAnswer::Ok);
    fixture->prompt().answer(PromptAnswer::Ok);
    fixture->clickCell(*grid, 0, 0, 2);
    QCOMPARE(fixture->prompt().asked().size(), 2);
    QCOMPARE(fixture->prompt().asked()[0].text, emptyCompany);
    QCOMPARE(fixture->prompt().asked()[0].title, automatic);
    QCOMPARE(fixture->prompt().asked()[0].icon, PromptIcon::Exclamation);
    QCOMPARE(fixture->prompt().asked()[1].text, emptyNumber);
    QCOMPARE(banner(), saved);
    QVERIFY(list->isEnabled());
    QCOMPARE(stored("SELECT count(*) FROM adt WHERE nr = '3' AND empresa = 'Alfa' AND nrcontr = "
                    "'C-1' AND valor = 0 AND pr = 0"),
             1);
}

void ContractRecordsTest::escapeGivesUpTheNewRow()
{
    QVERIFY(fixture->open());
    showTab(addenda);
    auto* grid = control<DataGrid>("TDBGrid6");
    const int rows = data("Data3")->recordCount();
    fixture->typeIntoCell(*grid, 0, grid->rowCount(), 2, "3");
    QVERIFY(data("Data3")->isAddingNew());
    QTest::keyClick(ContractsWindowFixture::sectionTable(*grid, 0), Qt::Key_Escape);
    QVERIFY(!data("Data3")->isAddingNew());
    QCOMPARE(data("Data3")->recordCount(), rows);
    QVERIFY(control<DataGrid>("TDBGrid5")->isEnabled());
    QVERIFY(fixture->window()->close());
    QVERIFY(fixture->prompt().asked().isEmpty());
    QCOMPARE(stored("SELECT count(*) FROM adt WHERE nr = '3'"), 0);
}

void ContractRecordsTest::listClickListsTheCompanysMeasurements()
{
    QVERIFY(fixture->open());
    showTab(measurements);
    // The list holds the contracts of every company holding "Alfa".
    QCOMPARE(column("Data8", "empresa"), (QStringList{"Alfa", "Alfama Obras"}));
    auto* list = control<DataGrid>("TDBGrid4");
    fixture->clickCell(*list, 0, 1, 1);
    QCOMPARE(column("Data2", "empresa"), QStringList{"Alfama Obras"});
    fixture->clickCell(*list, 0, 0, 1);
    QCOMPARE(column("Data2", "empresa"), (QStringList{"Alfa", "Alfama Obras"}));
}

void ContractRecordsTest::measurementDateCheckedWhenEditingEnds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored"); // empty: the file refuses the record
    const QDate today = ContractsWindowFixture::defaultToday;
    const QString todayShown = platform::formatShortDate(today);
    const QString todayStored = today.toString(Qt::ISODate);
    QTest::newRow("a date, reformatted on Enter") << "5/3/24" << true << "05/03/2024"
                                                  << "2024-03-05";
    QTest::newRow("hyphens, on leaving the box") << "15-03-2004" << false << "15/03/2004"
                                                 << "2004-03-15";
    QTest::newRow("dots, on Enter") << "15.03.2004" << true << "15/03/2004"
                                    << "2004-03-15";
    QTest::newRow("empty, on Enter") << "" << true << todayShown << todayStored;
    QTest::newRow("letters, on leaving the box") << "abc" << false << "abc"
                                                 << "";
    QTest::newRow("no such day, on Enter") << "31/02/2024" << true << "31/02/2024"
                                           << "";
}

void ContractRecordsTest::measurementDateCheckedWhenEditingEnds()
{
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    auto* window = fixture->open();
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    showTab(measurements);
    auto* box = control<QLineEdit>("Text40");
    box->setFocus();
    fixture->retype(*box, typed);
    // Nothing is replaced while the date is being typed.
    QCOMPARE(box->text(), typed);
    if (byEnter)
        QTest::keyClick(box, Qt::Key_Return);
    else
        control<QLineEdit>("Text42")->setFocus();
    QCOMPARE(box->text(), shown);
    const qint64 rowid = data("Data2")->rowidAt(data("Data2")->position());
    const QString before = querySingle(fixture->contractsFile(),
                                       QString("SELECT data FROM med WHERE rowid = %1").arg(rowid))
                               .toString();
    if (stored.isEmpty())
        fixture->prompt().answer(PromptAnswer::Ok);
    click("Command25");
    const QString after = querySingle(fixture->contractsFile(),
                                      QString("SELECT data FROM med WHERE rowid = %1").arg(rowid))
                              .toString();
    if (!stored.isEmpty()) {
        QCOMPARE(after, stored);
        return;
    }
    QCOMPARE(fixture->prompt().last().text,
             QString("O registro não foi gravado:\r\nO campo Data aceita apenas datas, não "
                     "\"%1\".")
                 .arg(typed));
    QCOMPARE(fixture->prompt().last().icon, PromptIcon::Exclamation);
    QCOMPARE(box->text(), typed);
    QCOMPARE(after, before);
    fixture->retype(*box, "1-4-2024");
    click("Command25");
    QCOMPARE(querySingle(fixture->contractsFile(),
                         QString("SELECT data FROM med WHERE rowid = %1").arg(rowid))
                 .toString(),
             QString("2024-04-01"));
}

} // namespace tst_contract_records

SERVENTA_TEST_WIDGETS_MAIN(tst_contract_records, ContractRecordsTest)
#include "tst_contract_records.moc"
