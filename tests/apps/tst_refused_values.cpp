#include "GridDriver.h"
#include "ProgramsOnFiles.h"
#include "SheetSamples.h"
#include "TestMain.h"
#include "measurement/MeasurementWindows.h"
#include "measurement/SheetMode.h"
#include "measurement_control/ControlRules.h"
#include "platform/binding/DataNavigator.h"
#include "platform/grid/DataGrid.h"
#include "programming/ProgrammingWindows.h"
#include "shell/WindowKinds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace tst_refused_values {

// What the user types, and where: into a box, or into a cell of a grid's first row.
struct Typing {
    QString box = {};
    QString grid = {};
    QString heading = {}; // of the cell's column
    QString text = {};
    bool thenTab = false; // the user goes on to the next box
    // The box that shows the value beside the grid it was typed into, which takes the focus
    // when the user stays to mend it; empty: the box or cell typed into.
    QString shownIn = {};
    QString first = {}; // a command of the window the user runs before typing
};

// How the user leaves the record: the window's close box, Esc, a command of the window (a menu
// item's, a button's or a panel's given name), or a navigator's button.
struct Leaving {
    enum class By { CloseBox, Escape, Command, Navigator };
    By by = By::CloseBox;
    QString name = {};
    QString button = {}; // of the navigator
};

} // namespace tst_refused_values

Q_DECLARE_METATYPE(tst_refused_values::Typing)
Q_DECLARE_METATYPE(tst_refused_values::Leaving)

namespace tst_refused_values {

using platform::PromptAnswer;
using platform::grid::DataGrid;
using namespace shell::kinds;
using namespace runfiles;

namespace {

const QString discardQuestion = QStringLiteral("Descartar as alterações?");
const QString exitQuestion = QStringLiteral(" Sair dos Quintara: Serventa?");

// An activity sheet's rows: two activities, each a planned and a realized row, the first
// activity the grid's first row; the header row with every date given, so that closing its
// dialog, which fills an empty date with today's, writes nothing of its own.
QStringList activitySheet()
{
    return {QStringLiteral("DELETE FROM med"),
            QStringLiteral("INSERT INTO med (Item, \"Serviços\", Un) VALUES ('01.01', 'Forma', "
                           "'P'), ('01.01', 'Forma', 'R'), ('01.02', 'Armação', 'P'), ('01.02', "
                           "'Armação', 'R')"),
            QStringLiteral("UPDATE Dados SET Obra = 'Escola Horizonte', data = '2024-03-01', "
                           "dataini = '2024-03-04', dataterm = '2024-06-28'")};
}

// The files the windows open, made from the shipped templates.
QList<FileOfKind> files()
{
    return {
        {programmingFile, QStringLiteral("sistema/programacao.kvt"), activitySheet()},
        {controlFile, QStringLiteral("sistema/medic.kvt"), activitySheet()},
        {contractsFile,
         {},
         {QStringLiteral("INSERT INTO contrato (nrordem, empresa, nrcontr, valor, prazo, cidade, "
                         "ano) VALUES (1, 'Alfa Obras Ltda', 'CT-1', 1500, 180, 'Ouro Preto', "
                         "'2024'), (2, 'Beta Engenharia', 'CT-2', 980, 90, 'Mariana', '2024')"),
          QStringLiteral("INSERT INTO adt (nrcontr, empresa, nr, data, valor, ref) VALUES "
                         "('CT-1', 'Alfa Obras Ltda', '1', '2024-04-10', 300, 'Reajuste')"),
          QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, ref, data, valor) VALUES ('CT-1', "
                         "'Alfa Obras Ltda', '1', 'Mar/2024', '2024-03-31', 250)")}},
        {quantityFile, QStringLiteral("sistema/medicao.kvt"), sampleMeasurement},
        registerWithTwoDocuments(),
    };
}

// Every row of the table as the file holds it, in stored order, each value quoted.
QStringList storedRows(const QString& path, const QString& table)
{
    const QString connection = QStringLiteral("tst_refused_values");
    QStringList rows;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        file.setDatabaseName(path);
        QSqlQuery query(file);
        if (!file.open() ||
            !query.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table)))
            rows << QStringLiteral("(not read)");
        while (query.next()) {
            QStringList values;
            for (int field = 0; field < query.record().count(); ++field)
                values << (query.isNull(field) ? QStringLiteral("null")
                                               : u'"' + query.value(field).toString() + u'"');
            rows << values.join(u',');
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

int columnHeaded(const DataGrid& grid, const QString& heading)
{
    for (int column = 0; column < grid.columnCount(); ++column) {
        if (grid.column(column).caption == heading)
            return column;
    }
    return -1;
}

void type(const QString& text)
{
    for (const QChar key : text)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
}

// Leaving the suite asked whether to leave, then said why the value was refused and asked once
// whether to discard it, last.
bool askedOnce(const ScriptedPrompt& prompt)
{
    QStringList texts;
    for (const ScriptedPrompt::Record& asked : prompt.asked())
        texts << asked.text;
    if (texts.value(0) != exitQuestion || texts.count(discardQuestion) != 1 ||
        texts.constLast() != discardQuestion) {
        qWarning().noquote() << "asked:" << texts;
        return false;
    }
    return true;
}

bool isShown(const QPointer<QWidget>& window)
{
    return window && window->isVisible();
}

// The user clicks the window, which comes to the front.
bool activate(QWidget& window)
{
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

void clickTab(QTabWidget& tabs, int page)
{
    QTabBar* bar = tabs.tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

} // namespace

// A value the file refuses never costs the record: the user who leaves it, closing the window
// or moving its navigator, is asked "Descartar as alterações?"; "Não", the default, keeps the
// window open (the navigator where it was) with the box or cell of the value in the focus and
// what was typed in it, and "Sim" leaves without the edit, the file as it was.
class RefusedValuesTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void aRefusedValueIsKeptOrLeftByChoice_data();
    void aRefusedValueIsKeptOrLeftByChoice();
    void aRefusedValueOnATabNotShownBringsItsTab_data();
    void aRefusedValueOnATabNotShownBringsItsTab();
    void leavingTheSuiteNeverCostsARefusedRecord_data();
    void leavingTheSuiteNeverCostsARefusedRecord();

  private:
    void typeRefused(QWidget& window, const Typing& typing);
    void leave(QWidget& window, const Leaving& leaving);
    void leaveTheSuite(bool byCloseBox);

    std::unique_ptr<SuiteRun> run;
    PromptAnswer toTheQuestion = PromptAnswer::No;
};

void RefusedValuesTest::init()
{
    run = std::make_unique<SuiteRun>(files());
    QVERIFY(run->isValid());
    // The question answered as the test says; the question of the suite's close box with Yes,
    // every other box (why the value was refused, "Sair") with OK.
    run->prompt().improvise([this](const ScriptedPrompt::Record& asked) {
        if (asked.text == discardQuestion)
            return QVariant(int(toTheQuestion));
        return QVariant(int(asked.buttons == platform::PromptButtons::YesNo ? PromptAnswer::Yes
                                                                            : PromptAnswer::Ok));
    });
}

void RefusedValuesTest::cleanup()
{
    run->end();
    run.reset();
}

void RefusedValuesTest::typeRefused(QWidget& window, const Typing& typing)
{
    if (!typing.first.isEmpty())
        runCommand(window, typing.first);
    if (!typing.box.isEmpty()) {
        auto* box = window.findChild<QLineEdit*>(typing.box);
        QVERIFY(box);
        QVERIFY(clickToFocus(*box));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    } else {
        auto* grid = window.findChild<DataGrid*>(typing.grid);
        QVERIFY(grid);
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const int column = columnHeaded(*grid, typing.heading);
        int section = 0;
        while (!grid->isColumnVisible(column, section) && grid->hasSection(section + 1))
            ++section;
        GridDriver::clickCell(*grid, section, 0, column);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(GridDriver::openEditor(GridDriver::sectionTable(*grid, section)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    }
    type(typing.text);
    if (typing.box.isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (typing.thenTab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void RefusedValuesTest::leave(QWidget& window, const Leaving& leaving)
{
    switch (leaving.by) {
    case Leaving::By::CloseBox:
        window.close();
        break;
    case Leaving::By::Escape:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
    case Leaving::By::Command:
        // A button or a panel takes the focus from the box as the user clicks it; a menu item
        // leaves it.
        if (auto* item = window.findChild<QAction*>(leaving.name))
            item->trigger();
        else if (auto* clicked = window.findChild<QWidget*>(leaving.name))
            QTest::mouseClick(clicked, Qt::LeftButton);
        else
            QFAIL(qPrintable(QStringLiteral("no command ") + leaving.name));
        break;
    case Leaving::By::Navigator: {
        auto* bar = window.findChild<platform::db::DataNavigator*>(leaving.name);
        QVERIFY(bar);
        QTest::mouseClick(bar->findChild<QAbstractButton*>(leaving.button), Qt::LeftButton);
        break;
    }
    }
}

void RefusedValuesTest::aRefusedValueIsKeptOrLeftByChoice_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("page"); // of the window's tabs; -1: none
    QTest::addColumn<Typing>("typing");
    QTest::addColumn<Leaving>("leaving");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    using By = Leaving::By;
    const Typing orderNumber{.box = QStringLiteral("Text17"), .text = QStringLiteral("3 Ltda")};
    Typing orderNumberThenTab = orderNumber;
    orderNumberThenTab.thenTab = true;
    const Typing headerDate{.box = QStringLiteral("Text3"), .text = QStringLiteral("31/02/2024")};
    QTest::newRow("contracts, close box")
        << Contracts << 1 << orderNumber << Leaving{} << contractsFile << "contrato";
    QTest::newRow("contracts, Tab, close box")
        << Contracts << 1 << orderNumberThenTab << Leaving{} << contractsFile << "contrato";
    QTest::newRow("contracts, Sair")
        << Contracts << 1 << orderNumber << Leaving{By::Command, QStringLiteral("mnusair")}
        << contractsFile << "contrato";
    QTest::newRow("contracts, navigator")
        << Contracts << 1 << orderNumber
        << Leaving{By::Navigator, QStringLiteral("Data6"), QStringLiteral("Next")} << contractsFile
        << "contrato";
    QTest::newRow("contracts, a measurement's date")
        << Contracts << 3
        << Typing{.box = QStringLiteral("Text40"), .text = QStringLiteral("15/13/2026")}
        << Leaving{} << contractsFile << "med";
    QTest::newRow("measurement sheet, close box")
        << QuantitySheet << -1 << headerDate << Leaving{} << quantityFile << "Dados";
    QTest::newRow("measurement sheet, Fechar")
        << QuantitySheet << -1 << headerDate << Leaving{By::Command, QStringLiteral("mnufechar")}
        << quantityFile << "Dados";
    const QString headerDialog = measurement::headerDialogKind(measurement::SheetMode::Quantity);
    const Typing startDate{.box = QStringLiteral("Text7"), .text = QStringLiteral("31/02/2024")};
    QTest::newRow("measurement header, Esc")
        << headerDialog << -1 << startDate << Leaving{By::Escape} << quantityFile << "Dados";
    QTest::newRow("measurement header, Fechar")
        << headerDialog << -1 << startDate << Leaving{By::Command, QStringLiteral("pnlTitle")}
        << quantityFile << "Dados";
    const Typing unitPrice{.grid = QStringLiteral("DBGrid2"),
                           .heading = QStringLiteral("Pr. Unit"),
                           .text = QStringLiteral("doze")};
    QTest::newRow("exchange, Fechar")
        << Exchange << -1 << unitPrice << Leaving{By::Command, QStringLiteral("Command1")}
        << quantityFile << "med";
    QTest::newRow("exchange, navigator")
        << Exchange << -1 << unitPrice
        << Leaving{By::Navigator, QStringLiteral("Data2"), QStringLiteral("Next")} << quantityFile
        << "med";
    const Typing documentDate{.grid = QStringLiteral("TDBGrid1"),
                              .heading = QStringLiteral("Data DOC"),
                              .text = QStringLiteral("31/02/2024")};
    QTest::newRow("documents sheet, close box")
        << DocumentsSheet << -1 << documentDate << Leaving{} << registerFile << "Docs";
    QTest::newRow("documents sheet, navigator")
        << DocumentsSheet << -1 << documentDate
        << Leaving{By::Navigator, QStringLiteral("Data1"), QStringLiteral("Next")} << registerFile
        << "Docs";
    QTest::newRow("documents sheet, Fechar")
        << DocumentsSheet << -1 << documentDate << Leaving{By::Command, QStringLiteral("Command2")}
        << registerFile << "Docs";
    QTest::newRow("measurement header, close box")
        << headerDialog << -1 << startDate << Leaving{} << quantityFile << "Dados";
    QTest::newRow("contracts, the firm's date")
        << Contracts << 0
        << Typing{.box = QStringLiteral("Text8"), .text = QStringLiteral("40/40/2026")} << Leaving{}
        << contractsFile << "empresa";
    QTest::newRow("contracts, an addendum's date") << Contracts << 2
                                                   << Typing{.grid = QStringLiteral("TDBGrid6"),
                                                             .heading = QStringLiteral("Data"),
                                                             .text = QStringLiteral("31/02/2024"),
                                                             .shownIn = QStringLiteral("Text50")}
                                                   << Leaving{} << contractsFile << "adt";

    // The sheet's own rule refuses an item another activity holds; the header dialog, which
    // writes as it closes, a date that is none.
    const Typing takenItem{.grid = QStringLiteral("TDBGrid1"),
                           .heading = QStringLiteral("Item"),
                           .text = QStringLiteral("01.02")};
    const Typing noStart{.box = QStringLiteral("Text7"), .text = QStringLiteral("40/40/2026")};
    const struct {
        const char* name;
        QString sheet;
        QString dialog;
        QString file;
    } activitySheets[] = {
        {"programming", Programming, programming::headerDialogKind, programmingFile},
        {"control", MeasurementControl, measurement_control::headerDialogKind, controlFile}};
    for (const auto& [name, sheet, dialog, file] : activitySheets) {
        QTest::addRow("%s sheet, an item taken, close box", name)
            << sheet << -1 << takenItem << Leaving{} << file << "med";
        QTest::addRow("%s sheet, an item taken in its box, close box", name)
            << sheet << -1
            << Typing{.box = QStringLiteral("Text1"),
                      .text = QStringLiteral("01.02"),
                      .first = QStringLiteral("alterar")}
            << Leaving{} << file << "med";
        QTest::addRow("%s sheet, an item taken, Fechar", name)
            << sheet << -1 << takenItem << Leaving{By::Command, QStringLiteral("mnufechar")} << file
            << "med";
        QTest::addRow("%s header, Início, close box", name)
            << dialog << -1 << noStart << Leaving{} << file << "Dados";
        QTest::addRow("%s header, Início, Esc", name)
            << dialog << -1 << noStart << Leaving{By::Escape} << file << "Dados";
        QTest::addRow("%s header, Início, Fechar", name)
            << dialog << -1 << noStart << Leaving{By::Command, QStringLiteral("pnlTitle")} << file
            << "Dados";
    }
}

void RefusedValuesTest::aRefusedValueIsKeptOrLeftByChoice()
{
    QFETCH(QString, window);
    QFETCH(int, page);
    QFETCH(Typing, typing);
    QFETCH(Leaving, leaving);
    QFETCH(QString, file);
    QFETCH(QString, table);
    const QString path = run->path(file);
    const QStringList before = storedRows(path, table);
    QWidget* shown = run->show(window);
    QVERIFY(shown);
    if (page >= 0)
        shown->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(page);
    typeRefused(*shown, typing);
    if (QTest::currentTestFailed())
        return;
    // The box typed into, or the rows of the grid, where the focus was after the typing, or the
    // box that shows the value beside the grid.
    const QString mendBox = typing.shownIn.isEmpty() ? typing.box : typing.shownIn;
    const QPointer<QWidget> target =
        mendBox.isEmpty() ? QApplication::focusWidget() : shown->findChild<QWidget*>(mendBox);
    auto* grid = typing.grid.isEmpty() ? nullptr : shown->findChild<DataGrid*>(typing.grid);
    const int row = grid ? grid->currentRow() : -1;
    run->prompt().clear();

    toTheQuestion = PromptAnswer::No;
    leave(*shown, leaving);
    QVERIFY(shown->isVisible());
    QCOMPARE(run->prompt().last().text, discardQuestion);
    QCOMPARE(run->prompt().last().buttons, platform::PromptButtons::YesNo);
    QCOMPARE(run->prompt().last().defaultButton, 1); // "Não"
    QCOMPARE(QApplication::focusWidget(), target.data());
    if (grid) {
        QCOMPARE(grid->currentRow(), row);
        QCOMPARE(grid->cellText(columnHeaded(*grid, typing.heading)), typing.text);
    }
    if (grid && typing.shownIn.isEmpty())
        QCOMPARE(grid->currentColumn(), columnHeaded(*grid, typing.heading));
    if (!mendBox.isEmpty())
        QCOMPARE(shown->findChild<QLineEdit*>(mendBox)->text(), typing.text);
    QCOMPARE(storedRows(path, table), before);

    toTheQuestion = PromptAnswer::Yes;
    run->prompt().clear();
    const QPointer<QWidget> left = shown;
    leave(*shown, leaving);
    QCOMPARE(run->prompt().last().text, discardQuestion);
    QCOMPARE(left && left->isVisible(), leaving.by == Leaving::By::Navigator);
    run->end();
    // The record left as it was; a move to another may have written that one (its defaults).
    const QStringList after = storedRows(path, table);
    QCOMPARE(after.value(0), before.value(0));
    if (leaving.by != Leaving::By::Navigator)
        QCOMPARE(after, before);
}

// The refused value typed on one tab of the contracts window, the user gone to another tab: the
// window that stays open shows the tab of the value again, with its box in the focus.
void RefusedValuesTest::aRefusedValueOnATabNotShownBringsItsTab_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<Typing>("typing");
    QTest::addColumn<int>("otherPage");
    QTest::addColumn<QString>("table");
    QTest::newRow("Cadastro, then Aditamentos")
        << 1 << Typing{.box = QStringLiteral("Text17"), .text = QStringLiteral("3 Ltda")} << 2
        << "contrato";
    QTest::newRow("Medições, then Cadastro")
        << 3 << Typing{.box = QStringLiteral("Text40"), .text = QStringLiteral("15/13/2026")} << 1
        << "med";
}

void RefusedValuesTest::aRefusedValueOnATabNotShownBringsItsTab()
{
    QFETCH(int, page);
    QFETCH(Typing, typing);
    QFETCH(int, otherPage);
    QFETCH(QString, table);
    const QString path = run->path(contractsFile);
    const QStringList before = storedRows(path, table);
    QWidget* shown = run->show(Contracts);
    QVERIFY(shown);
    auto* tabs = shown->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    clickTab(*tabs, page);
    QCOMPARE(tabs->currentIndex(), page);
    typeRefused(*shown, typing);
    if (QTest::currentTestFailed())
        return;
    clickTab(*tabs, otherPage);
    QCOMPARE(tabs->currentIndex(), otherPage);

    run->prompt().clear();
    toTheQuestion = PromptAnswer::No;
    shown->close();
    QVERIFY(shown->isVisible());
    QCOMPARE(run->prompt().last().text, discardQuestion);
    QCOMPARE(tabs->currentIndex(), page);
    auto* box = shown->findChild<QLineEdit*>(typing.box);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->text(), typing.text);
    QCOMPARE(box->selectedText(), typing.text);
    QCOMPARE(storedRows(path, table), before);

    toTheQuestion = PromptAnswer::Yes;
    const QPointer<QWidget> closing = shown;
    shown->close();
    QVERIFY(!isShown(closing));
    run->end();
    QCOMPARE(storedRows(path, table), before);
}

void RefusedValuesTest::leaveTheSuite(bool byCloseBox)
{
    QWidget* main = run->show(mainWindow);
    QVERIFY(activate(*main));
    run->prompt().clear();
    if (byCloseBox)
        main->close();
    else
        runCommand(*main, QStringLiteral("mnusair"));
}

// Leaving the suite while a window holds a value the file refuses asks about that value once:
// "Não" keeps the program running, the window in front with the value's box or cell in the focus
// and its text, the file as it was; "Sim" ends the program without the value, the record as the
// file held it before.
void RefusedValuesTest::leavingTheSuiteNeverCostsARefusedRecord_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("page"); // of the window's tabs; -1: none
    QTest::addColumn<Typing>("typing");
    QTest::addColumn<bool>("byCloseBox"); // the main window's, else "Sair"
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    const Typing orderNumber{.box = QStringLiteral("Text17"), .text = QStringLiteral("3 Ltda")};
    QTest::newRow("contracts, Sair")
        << Contracts << 1 << orderNumber << false << contractsFile << "contrato";
    QTest::newRow("contracts, the main window's close box")
        << Contracts << 1 << orderNumber << true << contractsFile << "contrato";
    QTest::newRow("contracts, a measurement's date, Sair")
        << Contracts << 3
        << Typing{.box = QStringLiteral("Text40"), .text = QStringLiteral("15/13/2026")} << false
        << contractsFile << "med";
    QTest::newRow("measurement sheet, Sair")
        << QuantitySheet << -1
        << Typing{.box = QStringLiteral("Text3"), .text = QStringLiteral("31/02/2024")} << false
        << quantityFile << "Dados";
    QTest::newRow("measurement header, Sair")
        << measurement::headerDialogKind(measurement::SheetMode::Quantity) << -1
        << Typing{.box = QStringLiteral("Text7"), .text = QStringLiteral("31/02/2024")} << false
        << quantityFile << "Dados";
    QTest::newRow("exchange, Sair") << Exchange << -1
                                    << Typing{.grid = QStringLiteral("DBGrid2"),
                                              .heading = QStringLiteral("Pr. Unit"),
                                              .text = QStringLiteral("doze")}
                                    << false << quantityFile << "med";
    QTest::newRow("documents sheet, Sair") << DocumentsSheet << -1
                                           << Typing{.grid = QStringLiteral("TDBGrid1"),
                                                     .heading = QStringLiteral("Data DOC"),
                                                     .text = QStringLiteral("31/02/2024")}
                                           << false << registerFile << "Docs";
}

void RefusedValuesTest::leavingTheSuiteNeverCostsARefusedRecord()
{
    QFETCH(QString, window);
    QFETCH(int, page);
    QFETCH(Typing, typing);
    QFETCH(bool, byCloseBox);
    QFETCH(QString, file);
    QFETCH(QString, table);
    const QString path = run->path(file);
    const QStringList before = storedRows(path, table);
    QWidget* shown = run->show(window);
    QVERIFY(shown);
    if (page >= 0)
        clickTab(*shown->findChild<QTabWidget*>(QStringLiteral("SSTab1")), page);
    typeRefused(*shown, typing);
    if (QTest::currentTestFailed())
        return;
    const QPointer<QWidget> target =
        typing.box.isEmpty() ? QApplication::focusWidget() : shown->findChild<QWidget*>(typing.box);
    auto* grid = typing.grid.isEmpty() ? nullptr : shown->findChild<DataGrid*>(typing.grid);
    const int row = grid ? grid->currentRow() : -1;

    toTheQuestion = PromptAnswer::No;
    leaveTheSuite(byCloseBox);
    QVERIFY(askedOnce(run->prompt()));
    QCOMPARE(run->prompt().last().defaultButton, 1); // "Não"
    QCOMPARE(run->ends(), 0);
    QVERIFY(shown->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QCOMPARE(QApplication::focusWidget(), target.data());
    if (grid) {
        QCOMPARE(grid->currentRow(), row);
        QCOMPARE(grid->cellText(grid->currentColumn()), typing.text);
    } else {
        QCOMPARE(shown->findChild<QLineEdit*>(typing.box)->text(), typing.text);
    }
    QCOMPARE(storedRows(path, table), before);

    toTheQuestion = PromptAnswer::Yes;
    leaveTheSuite(byCloseBox);
    QVERIFY(askedOnce(run->prompt()));
    QCOMPARE(run->ends(), 1);
    run->end();
    QCOMPARE(storedRows(path, table), before);
}

} // namespace tst_refused_values

SERVENTA_TEST_WIDGETS_MAIN(tst_refused_values, RefusedValuesTest)
#include "tst_refused_values.moc"
