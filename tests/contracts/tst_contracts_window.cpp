/*
 * Checks the contracts window as it opens and as it is used. It covers the file and records it
 * loads, the states its stored switches apply, the layout of the sheet, the totals and the help
 * window, the tips button, column merging, the measurement tab's filtering, and how damaged files
 * and non-numeric cells are reported. Each test builds a fresh fixture in init, stores what it
 * needs in the contracts file before calling open, and finds widgets by object name. cleanup then
 * requires every queued prompt answer to have been used.
 */
#include "ContractsWindowFixture.h"
#include "FileFaults.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "contracts/ContractsWindow.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/locale/Dates.h"
#include "platform/window/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <optional>

namespace tst_contracts_window {

using platform::PromptAnswer;
using platform::toTwips;
using platform::twips;
using platform::db::DataControl;
using platform::grid::DataGrid;

namespace {

// Banner shown by the first click on the tips button, and again after the counter wraps and is
// clicked once more.
const QString intro = QStringLiteral(
    "   Clique sucessivas vezes neste botão para exibir as 12 dicas de operação do Vadrel.   ");
// Banner shown after the last tip; it stays when the next click resets the counter to 0.
const QString endOfTips = QStringLiteral("   Final das Dicas. Clique novamente para recomeçar.   ");

// Four contracts covering a zero value, a null term, a null city and a last field of -1. Three
// company names start with "Alfa", which is what the measurements tab's company list is expected
// to match.
const QStringList someContracts = {
    "1, 'Alfa', 'C-1', 1500.5, '2024-03-05', 30, 'Mariana', '2024', '', 0",
    "2, 'Alfa', 'C-2', 0, '2024-04-01', 10, 'Ouro Preto', '2024', '', -1",
    "3, 'Alfama Obras', 'C-3', 200, '2023-01-10', NULL, 'São João', '2023', '', 0",
    "4, 'Beta', 'C-4', 300, '2022-06-15', 15, NULL, '2022', '', 0",
};

} // namespace

class ContractsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { fixture = std::make_unique<ContractsWindowFixture>(); }
    void cleanup()
    {
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
    }
    void opensOnTheDefaultFile();
    void storedLockAndMeasurementSwitchApplyAtLoad();
    void typedTextsStayOutOfTheLists();
    void sheetLayoutFollowsTheTab();
    void instructionsOpenTheHelpOnTheWindow();
    void totalPanelsStandUnderTheirColumns();
    void tipsCycleThroughSixteenClicks();
    void mergeBoxJoinsEqualNeighbours();
    void measurementsTabListsContractsOfTheCompany();
    void measurementsTabWithoutMeasurementsShowsNone();
    void damagedFileOpensOnNothing_data();
    void damagedFileOpensOnNothing();
    void textInAMoneyColumnIsSaidOnce();
    void recordCounterKeepsItsRoom();

  private:
    // Finds a child of the given type and object name through the fixture.
    template <typename Widget> Widget* control(const char* name) const
    {
        return fixture->find<Widget>(QLatin1String(name));
    }
    std::unique_ptr<ContractsWindowFixture> fixture;
};

void ContractsWindowTest::opensOnTheDefaultFile()
{
    QVERIFY(fixture->addContracts(someContracts));
    auto* window = fixture->open();
    QVERIFY(window);
    // The caption names the default contracts file the fixture set up.
    QCOMPARE(window->windowTitle(), QStringLiteral("Contrato: ") + fixture->contractsFile());
    auto* tabs = control<QTabWidget>("SSTab1");
    QStringList captions;
    for (int tab = 0; tab < tabs->count(); ++tab)
        captions.append(tabs->tabText(tab));
    QCOMPARE(captions,
             (QStringList{"&Bem-vindo", "&Cadastro", "Aditamento&s", "&Medições", "Te&xtos"}));
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(control<QLabel>("Image1")->isVisible());
    QCOMPARE(control<QLabel>("lblcelula")->text(),
             QStringLiteral(
                 "  Bem-vindo ao Talvoran Vadrel - Gerenciamento de Contratos & Medições   "));

    // Record count expected in each data control after opening on the four contracts; every
    // control must be bound to the same default file.
    const QList<std::pair<const char*, int>> counts = {{"Data1", 4}, {"Data2", 0}, {"Data3", 0},
                                                       {"Data4", 1}, {"Data5", 1}, {"Data6", 4},
                                                       {"Data7", 4}, {"Data8", 4}};
    for (const auto& [name, count] : counts) {
        auto* data = control<DataControl>(name);
        QVERIFY2(data, name);
        QCOMPARE(data->recordCount(), count);
        QCOMPARE(data->database().path(), fixture->contractsFile());
    }
    QCOMPARE(control<QLineEdit>("Text6")->text(), QStringLiteral("Alfa"));
    QCOMPARE(control<QLineEdit>("Text12")->text(), QStringLiteral("05/03/2024"));
    // The stored 1500.5 shows with a dot grouping the thousands and a comma before two decimals.
    QCOMPARE(control<QLineEdit>("Text20")->text(), QStringLiteral("1.500,50"));
    QCOMPARE(control<QLineEdit>("Text28")->text(), QStringLiteral("Alfa"));
    QCOMPARE(control<QLineEdit>("Text3")->text(), QStringLiteral("30"));
    // Each of the four today buttons shows the fixture's default today in the short date format.
    const QString today = platform::formatShortDate(ContractsWindowFixture::defaultToday);
    for (const char* todayButton : {"Command4", "Command10", "Command12", "Command19"})
        QCOMPARE(control<QPushButton>(todayButton)->text(), today);
    QCOMPARE(control<QComboBox>("Combo1")->count(), 9);
    QCOMPARE(control<QComboBox>("Combo3")->currentText(), QStringLiteral("Empresas"));
    QCOMPARE(control<QComboBox>("Combo3")->itemText(8), QStringLiteral("Não selecionadas"));
    QCOMPARE(control<QLineEdit>("Text45")->text(), QStringLiteral("*"));
    QCOMPARE(control<QLineEdit>("Text54")->text(), QStringLiteral("1"));
    QVERIFY(!control<QPushButton>("Command27")->isEnabled());
    QVERIFY(!control<QPushButton>("Command31")->isEnabled());
    QCOMPARE(control<QPushButton>("Command5")->text(), QStringLiteral("&Travar e salvar"));

    // The sheet grid has 19 columns, and its section 1 is captioned "Contrato".
    auto* grid = control<DataGrid>("TDBGrid1");
    QCOMPARE(grid->columnCount(), 19);
    QCOMPARE(grid->column(14).caption, QStringLiteral("Ordem  de Compra"));
    QCOMPARE(grid->sectionCaption(1), QStringLiteral("Contrato"));
    QCOMPARE(grid->rowCount(), 4);
    // The companion grid must list the contract fields in exactly this order.
    auto* companion = control<DataGrid>("TDBGrid1a");
    QStringList companionFields;
    for (int column = 0; column < companion->columnCount(); ++column)
        companionFields.append(companion->column(column).dataField);
    QCOMPARE(companionFields,
             (QStringList{"nrordem", "empresa", "ender", "cidade", "tipo2", "cnpj", "tipo",
                          "nrcontr", "valor", "ordem", "art", "data", "prazo", "diasu", "conclu",
                          "ano", "recursos", "objeto", "adt"}));
    QCOMPARE(companion->column(9).caption, QStringLiteral("Ordem de Compra"));
    QCOMPARE(companion->caption(), QStringLiteral("Gerenciamento de Contratos: Cadastro"));
    for (const char* menuItem :
         {"mnunovo", "mnuabrir", "mnusalvar", "mnusair", "mnutodoscont", "mnuleila", "mnuadt",
          "mnumed", "mnuprov", "mnudefin", "mnucalc", "mnuinstruc", "mnusobre"})
        QVERIFY2(window->menuBar()->findChild<QAction*>(QLatin1String(menuItem)), menuItem);

    // Opening wrote nothing into the file.
    QCOMPARE(fixture->storedField(QStringLiteral("ender")), QStringList(4, QStringLiteral("null")));
    // The image shows only on the first tab, and again after returning to it.
    tabs->setCurrentIndex(1);
    QVERIFY(!control<QLabel>("Image1")->isVisible());
    QVERIFY(grid->isVisible());
    tabs->setCurrentIndex(0);
    QVERIFY(control<QLabel>("Image1")->isVisible());
}

// Stored flags bol = -1 and checkmed = 0 must take effect as the file loads: the lock button
// offers "&Editar", the listed boxes and buttons are disabled, and the company box stays enabled.
void ContractsWindowTest::storedLockAndMeasurementSwitchApplyAtLoad()
{
    QVERIFY(runSql(fixture->contractsFile(),
                   {QStringLiteral("UPDATE empresa SET bol = -1, checkmed = 0")}));
    QVERIFY(fixture->open());
    QCOMPARE(control<QPushButton>("Command5")->text(), QStringLiteral("&Editar"));
    for (const char* locked :
         {"Text10", "Text9",  "Text35", "Text5",   "Text8",    "Text4",  "Text16",
          "Text11", "Text2",  "Text33", "Text3",   "Command4", "Check3", "Check5",
          "Check6", "Check7", "Check1", "Check10", "Text36",   "Text37", "Text1",
          "Text32", "Text34", "Text13", "Text27",  "Text26"})
        QVERIFY2(!control<QWidget>(locked)->isEnabled(), locked);
    QVERIFY(control<QLineEdit>("Text6")->isEnabled());
    QVERIFY(!control<QPushButton>("Command24")->isEnabled());
}

void ContractsWindowTest::typedTextsStayOutOfTheLists()
{
    QVERIFY(fixture->open());
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    for (const char* name : {"Combo1", "Combo3"}) {
        auto* list = control<QComboBox>(name);
        const int entries = list->count();
        // Typing a new text into each editable combo and pressing Return must not add it as an
        // item.
        ContractsWindowFixture::retype(*list->lineEdit(), QStringLiteral("Outro"));
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        QCOMPARE(list->count(), entries);
    }
}

void ContractsWindowTest::sheetLayoutFollowsTheTab()
{
    auto* window = fixture->open();
    QVERIFY(window);
    auto* tabs = control<QTabWidget>("SSTab1");
    auto* panel = control<QLabel>("SSPanel3");
    QLabel* caption = nullptr;
    for (QLabel* label : panel->parentWidget()->findChildren<QLabel*>()) {
        if (label->text() == QLatin1String("Total dos Contratos"))
            caption = label;
    }
    QVERIFY(caption);
    // Rectangle of a widget in the tab widget's coordinates, whichever widgets lie between them.
    const auto inTab = [&](const char* name) {
        const QWidget* widget = control<QWidget>(name);
        return QRect(widget->mapTo(tabs, QPoint(0, 0)), widget->size());
    };
    // Each expected position is a twips offset from the tab's own size, converted back to pixels,
    // so the check holds at whatever size the window has.
    const auto checkSheetLayout = [&] {
        const int tabWidth = toTwips(tabs->width());
        const int tabHeight = toTwips(tabs->height());
        QCOMPARE(tabs->width(), twips(toTwips(window->width()) - 400));
        QCOMPARE(panel->x(), twips(tabWidth - 1755));
        QCOMPARE(inTab("SSPanel3").y(), twips(tabHeight - 1100));
        QCOMPARE(inTab("Picture5").top(), twips(tabHeight - 600));
        QCOMPARE(inTab("Picture5").width(), twips(tabWidth - 410));
        QCOMPARE(inTab("TDBGrid1").width(), twips(tabWidth - 410));
        // The total lies inside the page, and its caption, whole, ends before it.
        QVERIFY(tabs->currentWidget()->rect().contains(panel->geometry()));
        QVERIFY(caption->geometry().right() < panel->geometry().left());
        QVERIFY(caption->width() >= caption->sizeHint().width());
        QVERIFY(caption->x() <= twips(tabWidth - 3300));
    };
    tabs->setCurrentIndex(1);
    checkSheetLayout();

    // Resized on another tab, the sheet keeps its layout until it is shown again.
    const QRect gridBefore = inTab("TDBGrid1");
    tabs->setCurrentIndex(4);
    window->resize(window->width() + 120, window->height() + 90);
    // Waits for the resize to reach the tab widget before comparing the hidden sheet.
    QTRY_COMPARE(tabs->width(), twips(toTwips(window->width()) - 400));
    QCOMPARE(inTab("TDBGrid1"), gridBefore);
    tabs->setCurrentIndex(1);
    checkSheetLayout();
}

void ContractsWindowTest::instructionsOpenTheHelpOnTheWindow()
{
    auto* window = fixture->open();
    QVERIFY(window);
    window->menuBar()->findChild<QAction*>(QStringLiteral("mnuinstruc"))->trigger();
    QWidget* help = fixture->windows().loaded(shell::kinds::ModulesHelp);
    QVERIFY(help);
    QVERIFY(help->isVisible());
    // On the window's corner, moved into the work area where the window sticks out of it (the
    // window is wider than the test's screen).
    const QRect workArea = window->screen()->availableGeometry();
    QCOMPARE(help->pos(),
             QPoint(std::max(window->x(), workArea.left()), std::max(window->y(), workArea.top())));
}

// Each total panel must start at the left edge of its grid column; on the measurements tab the
// first panel also matches its column's width and the second starts 100 twips after it.
void ContractsWindowTest::totalPanelsStandUnderTheirColumns()
{
    QVERIFY(fixture->open());
    auto* tabs = control<QTabWidget>("SSTab1");
    const auto left = [&](const char* name) { return control<QWidget>(name)->x(); };
    // Adds the grid's own x to the column's x inside it; this matches a panel's x only because
    // panel and grid share a parent.
    const auto columnLeft = [&](const char* grid, int column) {
        auto* shown = control<DataGrid>(grid);
        return shown->x() + shown->columnGeometry(column).x();
    };
    const auto columnWidth = [&](const char* grid, int column) {
        return control<DataGrid>(grid)->columnGeometry(column).width();
    };
    tabs->setCurrentIndex(3);
    QCOMPARE(left("SSPanel1"), columnLeft("TDBGrid2", 5));
    QCOMPARE(control<QWidget>("SSPanel1")->width(), columnWidth("TDBGrid2", 5));
    QCOMPARE(left("SSPanel6"),
             left("SSPanel1") + control<QWidget>("SSPanel1")->width() + twips(100));
    tabs->setCurrentIndex(2);
    QCOMPARE(left("SSPanel2"), columnLeft("TDBGrid6", 4));
    QCOMPARE(left("SSPanel5"), columnLeft("TDBGrid6", 6));
    QCOMPARE(control<QWidget>("SSPanel5")->width(), columnWidth("TDBGrid6", 6));
}

// Starting at 0, click 1 shows 1 and the intro, clicks 2 to 14 step the counter up to the end of
// the tips, click 15 wraps it to 0 and keeps the end banner, and click 16 shows 1 and the intro
// again.
void ContractsWindowTest::tipsCycleThroughSixteenClicks()
{
    QVERIFY(fixture->open());
    auto* tips = control<QPushButton>("SSCommand6");
    auto* banner = control<QLabel>("lblcelula");
    QCOMPARE(tips->text(), QStringLiteral("0"));
    QTest::mouseClick(tips, Qt::LeftButton);
    QCOMPARE(tips->text(), QStringLiteral("1"));
    QCOMPARE(banner->text(), intro);
    // Changing the tab in the middle must not reset the counter.
    control<QTabWidget>("SSTab1")->setCurrentIndex(2);
    for (int click = 2; click <= 14; ++click) {
        // A banner text set by something else midway must not break the rotation.
        if (click == 5)
            banner->setText(QStringLiteral("   Lança a data de hoje na caixa de texto.   "));
        QTest::mouseClick(tips, Qt::LeftButton);
        QCOMPARE(tips->text(), QString::number(click));
    }
    QCOMPARE(banner->text(), endOfTips);
    QTest::mouseClick(tips, Qt::LeftButton);
    QCOMPARE(tips->text(), QStringLiteral("0"));
    QCOMPARE(banner->text(), endOfTips);
    QTest::mouseClick(tips, Qt::LeftButton);
    QCOMPARE(tips->text(), QStringLiteral("1"));
    QCOMPARE(banner->text(), intro);

    // A new window starts the rotation again.
    QVERIFY(fixture->windows().close(shell::kinds::Contracts));
    QVERIFY(fixture->open());
    QCOMPARE(control<QPushButton>("SSCommand6")->text(), QStringLiteral("0"));
}

void ContractsWindowTest::mergeBoxJoinsEqualNeighbours()
{
    QVERIFY(fixture->open());
    // One click on the merge box must report merged for 0 and 1 and not for 2 in each of the three
    // grids; a second click undoes it.
    auto* merge = control<QCheckBox>("SSCheck1");
    QTest::mouseClick(merge, Qt::LeftButton);
    for (const char* name : {"TDBGrid1", "TDBGrid2", "TDBGrid6"}) {
        auto* grid = control<DataGrid>(name);
        QVERIFY(grid->isColumnMerged(0, 0) && grid->isColumnMerged(1, 0));
        QVERIFY(!grid->isColumnMerged(2, 0));
    }
    QTest::mouseClick(merge, Qt::LeftButton);
    QVERIFY(!control<DataGrid>("TDBGrid1")->isColumnMerged(1, 0));
}

void ContractsWindowTest::measurementsTabListsContractsOfTheCompany()
{
    QVERIFY(fixture->addContracts(someContracts));
    // Only C-3 and C-4 get measurements, and of their companies only C-3's starts with "Alfa".
    QVERIFY(
        runSql(fixture->contractsFile(),
               {QStringLiteral(
                   "INSERT INTO med (nrcontr, empresa, nr, valor) VALUES ('C-3', 'Alfama Obras', "
                   "'1', 10), ('C-4', 'Beta', '1', 20)")}));
    QVERIFY(fixture->open());
    control<QTabWidget>("SSTab1")->setCurrentIndex(3);
    auto* list = control<DataControl>("Data8");
    QCOMPARE(list->recordCount(), 3);
    for (int row = 0; row < 3; ++row)
        QVERIFY(list->valueAt(row, list->fieldIndex("empresa")).toString().startsWith("Alfa"));
    // The measurements are those of the list's current contract only.
    auto* measurements = control<DataControl>("Data2");
    // The list's first contract has no measurement; its third, C-3, has exactly one, so the
    // measurements follow the list's current record.
    QCOMPARE(measurements->recordCount(), 0);
    QVERIFY(list->moveTo(2));
    QCOMPARE(measurements->recordCount(), 1);
    QCOMPARE(measurements->value("nrcontr").toString(), QStringLiteral("C-3"));
    QCOMPARE(control<QLineEdit>("Text55")->text(), QStringLiteral("n"));
    QVERIFY(control<DataGrid>("TDBGrid2")->isVisible());
}

// Other contracts' measurements, however many, never count for a contract that has none.
void ContractsWindowTest::measurementsTabWithoutMeasurementsShowsNone()
{
    QVERIFY(fixture->addContracts(someContracts));
    // The checkmed flag is set to -1, and C-1, the list's current contract, has no rows in med;
    // the other rows belong to C-4 and to a contract not in the file.
    QVERIFY(runSql(fixture->contractsFile(),
                   {QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, valor) VALUES "
                                   "('C-4', 'Beta', '1', 20000), ('C-9', 'Zeta', '2', 107600)"),
                    QStringLiteral("UPDATE empresa SET checkmed = -1")}));
    QVERIFY(fixture->open());
    control<QTabWidget>("SSTab1")->setCurrentIndex(3);
    QCOMPARE(control<DataControl>("Data8")->value("nrcontr").toString(), QStringLiteral("C-1"));
    QCOMPARE(control<DataControl>("Data2")->recordCount(), 0);
    QCOMPARE(control<DataGrid>("TDBGrid2")->rowCount(), 0);
    QCOMPARE(control<QLineEdit>("Text55")->text(), QStringLiteral("n"));
    // With nothing measured, the measured total is 0,00 and its share of the value is 0,00%.
    QCOMPARE(control<QLabel>("SSPanel1")->text(), QStringLiteral("0,00"));
    QCOMPARE(control<QLabel>("SSPanel6")->text(), QStringLiteral("0,00%"));
    // The contract's value, nothing added, nothing measured.
    QCOMPARE(control<QLabel>("SSPanel8")->text(), QStringLiteral("1.500,50"));
    QCOMPARE(control<QLabel>("SSPanel9")->text(), QStringLiteral("1.500,50"));
    QVERIFY(!control<QLabel>("Label51")->isVisible());
    // A contract with no measurements raises no box.
    QVERIFY(fixture->prompt().asked().isEmpty());
}

// The contracts file the window opens with, refused in one box that names it and says what is
// wrong with it; the window opens on nothing and the file stays as it was.
void ContractsWindowTest::damagedFileOpensOnNothing_data()
{
    QTest::addColumn<int>("fault"); // a FileFault, or -1 for a file without its notes table
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing") << int(FileFault::Missing) << "O arquivo %1 não foi encontrado.";
    QTest::newRow("a folder") << int(FileFault::Folder) << "%1 é uma pasta, não um arquivo.";
    QTest::newRow("unreadable") << int(FileFault::Unreadable)
                                << "O arquivo %1 não pode ser lido: não há permissão de leitura.";
    QTest::newRow("read-only") << int(FileFault::ReadOnly)
                               << "O arquivo %1 é somente leitura: ele não pode ser gravado.";
    QTest::newRow("not a database")
        << int(FileFault::NotOurs) << "O arquivo %1 não é um banco de dados válido.";
    QTest::newRow("empty") << int(FileFault::Empty)
                           << "O arquivo %1 não é um arquivo de contratos.";
    QTest::newRow("damaged") << int(FileFault::Damaged) << "O arquivo %1 está danificado.";
    QTest::newRow("a table missing") << -1 << "O arquivo %1 não é um arquivo de contratos.";
}

void ContractsWindowTest::damagedFileOpensOnNothing()
{
    QFETCH(int, fault);
    QFETCH(QString, expected);
    const QString path = fixture->contractsFile();
    // A fault of -1 leaves the file readable but drops its Textos table.
    if (fault < 0)
        QVERIFY(runSql(path, {QStringLiteral("DROP TABLE Textos")}));
    std::optional<FaultyFile> faulty;
    if (fault >= 0) {
        // The other rows damage the file in one of the listed ways, with "contrato" as the table
        // they name.
        faulty.emplace(path, FileFault(fault), QStringLiteral("contrato"));
        QVERIFY(faulty->isMade());
    }
    // A single Ok for the single refusal box.
    fixture->prompt().answer(PromptAnswer::Ok);
    auto* window = fixture->open();
    QVERIFY(window);
    QCOMPARE(fixture->prompt().asked().size(), 1);
    // The box starts with a fixed first line, followed by the row's text with the path in native
    // separators.
    QCOMPARE(fixture->prompt().last().text,
             QStringLiteral("O arquivo de contratos não pôde ser aberto:\r\n") +
                 expected.arg(QDir::toNativeSeparators(path)));
    QCOMPARE(window->windowTitle(), QStringLiteral("Contrato: ") + path);
    QCOMPARE(control<DataGrid>("TDBGrid1")->rowCount(), 0);
    QVERIFY(!control<DataControl>("Data6")->database().isOpen());
    // The unchanged check is skipped for the dropped-table row, since that row's file was changed
    // by the test itself.
    QVERIFY(!faulty || faulty->isUnchanged());

    // The sheet stays usable and quiet on nothing.
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    QTest::mouseClick(control<QPushButton>("Command14"), Qt::LeftButton);
    QTest::keyClick(control<QLineEdit>("Text6"), Qt::Key_A);
    control<QTabWidget>("SSTab1")->setCurrentIndex(3);
    // Clicking, typing and switching tabs on an empty window raised nothing past the refusal.
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QVERIFY(fixture->windows().close(shell::kinds::Contracts));
    QVERIFY(!faulty || faulty->isUnchanged());
}

// A measurement whose value a program other than this one stored as text: the box says so once
// while the file is open, naming the file, the contract and the field, and each of the user's
// next commands reaches its own dialog.
void ContractsWindowTest::textInAMoneyColumnIsSaidOnce()
{
    QVERIFY(fixture->addContracts(someContracts));
    QVERIFY(runSql(fixture->contractsFile(),
                   {QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, valor) VALUES "
                                   "('C-1', 'Alfa', '1', 500), ('C-1', 'Alfa', '2', 'abc')")}));
    // Stored values of the med rows only, whose keys from storedValues start with "med/"; they are
    // compared before opening and after closing.
    const auto measurements = [this] {
        QMap<QString, QString> rows = storedValues(fixture->contractsFile());
        rows.removeIf([](const auto& value) { return !value.key().startsWith(u"med/"); });
        return rows;
    };
    const QMap<QString, QString> before = measurements();
    // Every box is answered Ok, so the error box can be counted however often it would come.
    fixture->prompt().improvise(ScriptedPrompt::okToEveryMessage);
    QVERIFY(fixture->open());
    auto* tabs = control<QTabWidget>("SSTab1");
    // Visiting every tab and every sheet record gives any code that reads the bad cell its chance
    // to report it again.
    for (int tab = 0; tab < tabs->count(); ++tab)
        tabs->setCurrentIndex(tab);
    auto* sheet = control<DataControl>("Data6");
    while (sheet->moveNext()) {
    }
    QVERIFY(sheet->moveFirst());
    // Each of the four open commands must still reach its own file dialog rather than be taken up
    // by the error.
    for (int command = 0; command < 4; ++command)
        fixture->find<QAction>(QStringLiteral("mnuabrir"))->trigger();

    QStringList invalidCells;
    int dialogs = 0;
    for (const ScriptedPrompt::Record& box : fixture->prompt().asked()) {
        if (box.kind == ScriptedPrompt::Kind::OpenFile)
            ++dialogs;
        else if (box.text.startsWith(QStringLiteral("Ocorreu um erro durante o processamento")))
            invalidCells.append(box.text);
    }
    QCOMPARE(invalidCells,
             QStringList(QStringLiteral("Ocorreu um erro durante o processamento. Preencha todas "
                                        "células numéricas com valores válidos ou mantenha o "
                                        "0(zero).\r\nO campo valor do contrato C-1 da empresa "
                                        "Alfa, na tabela med do arquivo %1, não tem um número: "
                                        "\"abc\".")
                             .arg(QDir::toNativeSeparators(fixture->contractsFile()))));
    QCOMPARE(dialogs, 4);
    fixture->prompt().improvise({});
    QVERIFY(fixture->windows().close(shell::kinds::Contracts));
    QCOMPARE(measurements(), before); // the cell kept as it was
}

// Walking the sheet's contracts with the bar's "▶" from the ninth to the tenth of twelve widens
// the counter's text; the bar and "Filtrar" beside it stay where they stand, and the counter's
// room holds the text of a file of a hundred thousand contracts.
void ContractsWindowTest::recordCounterKeepsItsRoom()
{
    // Twelve contracts, so the counter's text grows by one digit when it passes from the ninth
    // record to the tenth.
    QStringList twelve;
    for (int number = 1; number <= 12; ++number)
        twelve << QStringLiteral("%1, 'Firma %1', 'C-%1', 100, '2024-03-05', 30, 'Mariana', "
                                 "'2024', '', 0")
                      .arg(number);
    QVERIFY(fixture->addContracts(twelve));
    auto* window = fixture->open();
    QVERIFY(window);
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    auto* bar = control<QWidget>("Data6");
    auto* filter = control<QPushButton>("Command15");
    QVERIFY(bar && filter);
    auto* caption = bar->findChild<QLabel*>(QStringLiteral("caption"));
    QVERIFY(caption);
    QVERIFY(bar->isVisible());
    const auto placeOf = [window](const QWidget* widget) {
        return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    };
    const QRect barPlace = placeOf(bar);
    const QRect filterPlace = placeOf(filter);
    auto* next = bar->findChild<QWidget*>(QStringLiteral("Next"));
    // After each click the caption must read the new position out of 12, and neither the bar nor
    // the filter button may move.
    for (int row = 2; row <= 12; ++row) {
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(caption->text(), QStringLiteral(" Registro : %1 / 12").arg(row));
        QCOMPARE(placeOf(bar), barPlace);
        QCOMPARE(placeOf(filter), filterPlace);
    }
    // The widest text a hundred thousand records would give must fit the caption's content width
    // in its own font.
    const QString largest = QStringLiteral(" Registro : 100000 / 100000");
    QVERIFY(caption->contentsRect().width() >= caption->fontMetrics().horizontalAdvance(largest));
}

} // namespace tst_contracts_window

SERVENTA_TEST_WIDGETS_MAIN(tst_contracts_window, ContractsWindowTest)
#include "tst_contracts_window.moc"
