/*
 * Tests the documents sheet window, driven offscreen. Each test builds a fresh SuiteFixture in
 * init() with the shell and document windows registered, a fixed clock and a Brazilian Portuguese
 * locale. manage() copies the template register into the fixture folder, runs the given SQL to
 * seed rows and option flags, queues the file answer and opens the sheet through the home page.
 * Tests then drive the grid by clicks and keys through GridDriver, and check the results three
 * ways: in the file with single queries on path, in the grid, and in the prompts the fixture
 * recorded. Every prompt answer must be queued before the action that asks, and cleanup() requires
 * the prompt fixture to report nothing pending once all windows are closed.
 */
#include "GridDriver.h"
#include "LongTextBoxes.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "documents/DocumentWindows.h"
#include "documents/DocumentsHome.h"
#include "documents/DocumentsSheet.h"
#include "files/DocumentDatabase.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/longtext/LongParagraphs.h"
#include "platform/window/Twips.h"
#include "shell/WindowKinds.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <tuple>

namespace tst_documents_sheet {

using documents::DocumentsHome;
using documents::DocumentsSheet;
using platform::PromptAnswer;
using platform::PromptIcon;
using platform::grid::DataGrid;

namespace {

// Caption expected on the delete question and on the path message; the leading space is part of
// the compared text.
const QString title = QStringLiteral(" Quintara: Serventa");
// Two identical rows, so rowid 1 and rowid 2 differ only by rowid. Most tests edit rowid 2, the
// grid's row 1, and check that rowid 1 stays as seeded.
const QString twoLines = QStringLiteral(
    "INSERT INTO Docs (codigo, titulodoc, setor) VALUES ('A-1', 'Planta baixa', 'Obras'), "
    "('A-1', 'Planta baixa', 'Obras')");

// Every column box and group flag cleared, and no sheet style stored on.
QStringList nothingChosen()
{
    // One statement clears every flag. Joining with " = 0, " and appending " = 0" turns fields a,
    // b into "SET a = 0, b = 0".
    QStringList fields = files::documentDatabase::options::columnFields();
    fields += files::documentDatabase::options::groupFlagFields();
    // The second statement clears the three style fields of cores.
    return {
        QStringLiteral("UPDATE itentific SET %1 = 0").arg(fields.join(QStringLiteral(" = 0, "))),
        QStringLiteral("UPDATE cores SET estil = 0, estil2 = 0, estil3 = 0")};
}

// Counts the events of one type a control receives while it lives.
class EventCounter : public QObject {
  public:
    // count is held by reference, so the caller's int must outlive this counter. The filter is
    // installed at once and counts every matching event from then on.
    EventCounter(QObject& watched, QEvent::Type type, int& count) : type(type), count(count)
    {
        watched.installEventFilter(this);
    }

  protected:
    // Returning false lets the event reach the watched object unchanged; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type)
            ++count;
        return false;
    }

  private:
    QEvent::Type type;
    int& count;
};

} // namespace

// The documents sheet driven offscreen through the home page's "Gerenciar" on registers made
// from the shipped template, today fixed.
class DocumentsSheetTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;
    // Fetched in init(), and fetched again where a test closes the home and gets a new one.
    DocumentsHome* home = nullptr;
    // Register file of the running test; set by manage() or directly, and read by stored().
    QString path;

    // Copies the template to the fixed name Morvik/obra.mdb and makes the copy owner read/write,
    // so the SQL can write to it. An empty list skips runSql. Any failed step returns an empty
    // path.
    QString registerFile(const QStringList& statements)
    {
        const QString file = fixture->folder().path(QStringLiteral("Morvik/obra.mdb"));
        if (!QFile::copy(fixture->folder().path(QStringLiteral("Bancos_Dados/000.mdb")), file) ||
            !QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner) ||
            (!statements.isEmpty() && !runSql(file, statements)))
            return {};
        return file;
    }
    // The file answer is queued before onOpenClicked(), which asks for a file.
    // onMainButtonClicked() then opens the sheet, which is looked up by its kind.
    DocumentsSheet* manage(const QStringList& statements)
    {
        path = registerFile(statements);
        fixture->prompt().answerFile(path);
        home->onOpenClicked();
        home->onMainButtonClicked();
        return fixture->windows().loaded<DocumentsSheet>(shell::kinds::DocumentsSheet);
    }
    // Aborts the test run with qFatal rather than returning null, so callers use the result
    // directly.
    template <typename Control = QWidget> Control* control(QWidget* window, const QString& name)
    {
        auto* found = window->findChild<Control*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Runs one query on the current register and returns its single value.
    QVariant stored(const QString& sql) const { return querySingle(path, sql); }
    // Clicks a cell of the second line and types into it key by key, as the keys reach whatever
    // has the focus, then confirms with Enter.
    void typeIntoFocusedCell(DataGrid& grid, int column, const QString& typed)
    {
        sheetWindow()->activateWindow(); // focus moves only inside the active window
        QVERIFY(QTest::qWaitForWindowActive(sheetWindow()));
        GridDriver::clickCell(grid, 1, 1, column);
        for (const QChar c : typed)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        // The keys must have opened a line editor in the cell; otherwise they went somewhere else
        // and Return would not confirm an edit.
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Same lookup manage() uses; tests that need the sheet as a widget call this.
    QWidget* sheetWindow() const
    {
        return fixture->windows().loaded<DocumentsSheet>(shell::kinds::DocumentsSheet);
    }

  private slots:
    // Sets the default locale for every test, so dates are read and shown day first, e.g.
    // "01/01/1900".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init()
    {
        // Each test gets a fresh suite with shell windows registered before document windows.
        fixture = std::make_unique<SuiteFixture>([](shell::Suite& suite) {
            shell::registerShellWindows(suite);
            documents::registerDocumentWindows(suite);
        });
        QVERIFY(fixture->isValid());
        // Fixed clock, so nothing a test checks depends on the day it runs.
        fixture->suite().clock.now = [] { return QDateTime(QDate(2024, 3, 15), QTime(12, 0)); };
        home = fixture->windows().window<DocumentsHome>(shell::kinds::DocumentsHome);
        QVERIFY(home);
        // The home must be shown, since manage() and the tests check it being hidden and shown
        // again.
        home->show();
    }
    void cleanup()
    {
        // Windows close first, so any question asked on closing is counted before pending() is
        // checked.
        fixture->windows().closeAll();
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
        home = nullptr;
    }

    // Opened with no register at all: the title ends after the colon, there are no rows, the field
    // list holds only "*" and Text1 shows "1".
    void loadsEmptyWithoutAFile()
    {
        auto* sheet = fixture->windows().window<DocumentsSheet>(shell::kinds::DocumentsSheet);
        QVERIFY(sheet);
        QCOMPARE(sheet->windowTitle(), QString("Morvik: "));
        QCOMPARE(sheet->grid().rowCount(), 0);
        auto* fields = control<QComboBox>(sheet, "Combo3");
        QCOMPARE(fields->count(), 1);
        QCOMPARE(fields->currentText(), QString("*"));
        QCOMPARE(control<QLineEdit>(sheet, "Text1")->text(), QString("1"));
    }

    void manageShowsTheSheetShapedAndHidesTheHome()
    {
        // nothingChosen() clears every flag first, so only the flags set to -1 here are on.
        DocumentsSheet* sheet = manage(
            nothingChosen() +
            QStringList{twoLines, "UPDATE itentific SET tu1 = 'Minha Obra', cb6 = -1, cb13 = -1, "
                                  "cb19 = -1, cb2 = -1, cb1 = -1"});
        QVERIFY(sheet);
        QVERIFY(sheet->isVisible());
        QVERIFY(!home->isVisible());
        QCOMPARE(sheet->windowTitle(), "Morvik: " + path);
        DataGrid& grid = sheet->grid();
        QCOMPARE(grid.caption(),
                 QString("Gerenciamento Eletrônico de Projetos e Documentos: Minha Obra"));
        // The tree shows its one column whole, and no more.
        int treeColumns = grid.sectionFrame(0);
        // Adds the section frame to the width of every visible column of section 0. The section's
        // weight must be the larger of that sum and its caption width.
        for (int column = 0; column < grid.columnCount(); ++column)
            if (grid.isColumnVisible(column, 0))
                treeColumns += grid.columnWidth(column, 0);
        QCOMPARE(grid.sectionWeight(0), std::max(treeColumns, grid.sectionCaptionWidth(0)));
        QVERIFY(grid.isSectionExact(0));
        // Section 2 takes no width and no focus with these flags.
        QCOMPARE(grid.sectionWeight(2), 0);
        QVERIFY(!grid.isSectionFocusAllowed(2));
        QVERIFY(grid.isColumnVisible(12, 1));
        QVERIFY(!grid.isColumnVisible(11, 1));
        QCOMPARE(control<QComboBox>(sheet, "Combo3")->currentText(), QString("Título"));
        QCOMPARE(grid.rowCount(), 2);

        // Back on the home page, more chosen: a rerun starts from the design.
        sheet->onCloseClicked();
        QVERIFY(home->isVisible());
        QCOMPARE(home->windowTitle(), " Morvik: " + path);
        // More flags are turned on in the file. displayOptions().refresh() rereads them before the
        // main button rebuilds the sheet, so the new layout comes from the file, not from the
        // closed sheet.
        QVERIFY(runSql(path, {"UPDATE itentific SET cb12 = -1, cb18 = -1"}));
        home->displayOptions().refresh();
        home->onMainButtonClicked();
        sheet = fixture->windows().loaded<DocumentsSheet>(shell::kinds::DocumentsSheet);
        QVERIFY(sheet);
        QCOMPARE(sheet->grid().sectionWeight(0), platform::twips(11415));
        QVERIFY(sheet->grid().isColumnVisible(11, 0));
        QCOMPARE(sheet->grid().columnBackColor(20, 0), QColor(255, 236, 245));
    }

    void anEmptiedDateIsTheEmptyDateWrittenAtOnce()
    {
        // Only "Data DOC" and "Data Neces." (cb8, cb7) and cb19 are on; rowid 1 carries a date so
        // its stored value can be told apart.
        DocumentsSheet* sheet = manage({twoLines, "UPDATE Docs SET datadoc = '2024-03-05'",
                                        "UPDATE itentific SET cb8 = -1, cb7 = -1, cb19 = -1"});
        QVERIFY(sheet);
        // Three spaces clear the cell in section 1, row 1, column 6. The empty date is stored as
        // 1900-01-01.
        GridDriver::typeIntoCell(sheet->grid(), 1, 1, 6, "   ");
        // "Data DOC" is written before the line is left, only on its own line.
        QCOMPARE(stored("SELECT datadoc FROM Docs WHERE rowid = 2").toString(),
                 QString("1900-01-01"));
        QCOMPARE(stored("SELECT datadoc FROM Docs WHERE rowid = 1").toString(),
                 QString("2024-03-05"));
        QCOMPARE(sheet->grid().cellText(1, 6), QString("01/01/1900"));
        // Row 0 is made current, then the style handler is asked about row 1, which is no longer
        // current.
        sheet->grid().setCurrentCell(0, 6);
        platform::grid::CellStyle style;
        sheet->grid().rowStyleHandler()(1, 1, 6, style);
        QCOMPARE(style.foreColor, QColor(253, 248, 217));
        // The first save locks the search for the window's life.
        QCOMPARE(control<QLineEdit>(sheet, "Text1")->text(), QString("a"));
        // Each control named here is checked by name; a failure reports which one.
        for (const char* name : {"Combo3", "Text45", "Label1", "Label2", "Command3"})
            QVERIFY2(!control(sheet, name)->isEnabled(), name);
    }

    // A line the file refuses leaves searching and sorting open; once one is written they lock.
    void aRefusedSaveLocksNoSearch()
    {
        // The trigger aborts every update on Docs, so the save fails. The Ok queued next answers
        // the error message.
        DocumentsSheet* sheet =
            manage({twoLines, "UPDATE itentific SET cb8 = -1, cb7 = -1, cb19 = -1",
                    "CREATE TRIGGER refused BEFORE UPDATE ON Docs BEGIN "
                    "SELECT RAISE(ABORT, 'linha recusada'); END"});
        QVERIFY(sheet);
        fixture->prompt().answer(PromptAnswer::Ok);
        GridDriver::typeIntoCell(sheet->grid(), 1, 1, 6, "   ");
        // The message shown ends with the text RAISE gives.
        QVERIFY(fixture->prompt().last().text.endsWith(QStringLiteral("linha recusada")));
        QCOMPARE(control<QLineEdit>(sheet, "Text1")->text(), QString("1"));
        for (const char* name : {"Combo3", "Text45", "Label1", "Label2", "Command3"})
            QVERIFY2(control(sheet, name)->isEnabled(), name);

        // With the trigger dropped, the same edit saves and the controls lock.
        QVERIFY(runSql(path, {"DROP TRIGGER refused"}));
        GridDriver::typeIntoCell(sheet->grid(), 1, 1, 6, "   ");
        QCOMPARE(stored("SELECT datadoc FROM Docs WHERE rowid = 2").toString(),
                 QString("1900-01-01"));
        QCOMPARE(control<QLineEdit>(sheet, "Text1")->text(), QString("a"));
        for (const char* name : {"Combo3", "Text45", "Label1", "Label2", "Command3"})
            QVERIFY2(!control(sheet, name)->isEnabled(), name);
    }

    // "Data DOC" is written as the cell is left, "Data Neces." with its line.
    void aTypedDateIsStoredAsItsDay_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("day");
        // Five rows per column, named like "datadoc 15-03-2004". "-" and "." separate like "/".
        // "5/6/7" is day 5, month 6, year 2007, and the two-digit "99" in "31/12/99" becomes 1999.
        for (const auto& [column, field] : {std::pair{6, "datadoc"}, {7, "datanes"}}) {
            const auto row = [&](const char* typed, const char* day) {
                QTest::addRow("%s %s", field, typed) << column << field << typed << day;
            };
            row("15-03-2004", "2004-03-15");
            row("15.03.2004", "2004-03-15");
            row("5/6/7", "2007-06-05");
            row("29/02/2024", "2024-02-29");
            row("31/12/99", "1999-12-31");
        }
    }
    void aTypedDateIsStoredAsItsDay()
    {
        QFETCH(int, column);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, day);
        DocumentsSheet* sheet =
            manage({twoLines, "UPDATE itentific SET cb8 = -1, cb9 = -1, cb19 = -1"});
        QVERIFY(sheet);
        // Prompt count taken before typing; an equal count afterwards shows no question was asked.
        const qsizetype asked = fixture->prompt().asked().size();
        typeIntoFocusedCell(sheet->grid(), column, typed);
        // Clicking row 0 leaves row 1, which writes the line for the "Data Neces." rows.
        GridDriver::clickCell(sheet->grid(), 1, 0, column); // leaves the line
        QCOMPARE(sheet->grid().currentRow(), 0);
        QCOMPARE(stored("SELECT " + field + " FROM Docs WHERE rowid = 2").toString(), day);
        // rowid 1 was never touched, so its date stays null.
        QVERIFY(stored("SELECT " + field + " FROM Docs WHERE rowid = 1").isNull());
        QCOMPARE(fixture->prompt().asked().size(), asked);
    }

    // Text that names no date is refused with the file's date message, naming the column by its
    // heading, when the line is written; the line keeps it, and nothing of it is stored.
    // "Data DOC" is refused as the cell is left and again with its line, "Data Neces." with
    // its line.
    void textNamingNoDateIsRefusedAndKept_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("refusals");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caption");
        // "Data DOC" is refused twice, once on leaving the cell and once on leaving the line, so
        // it needs two Ok answers. "Data Neces." needs one.
        for (const auto& [column, field, refusals, caption] :
             {std::tuple{6, "datadoc", 2, "Data DOC"}, {7, "datanes", 1, "Data Neces."}}) {
            // No letters, a day 31 in February, and 29 February in a year that is not a leap year.
            for (const char* typed : {"abc", "31/02/2024", "29-02-2023"})
                QTest::addRow("%s %s", field, typed)
                    << column << field << refusals << typed << QString::fromUtf8(caption);
        }
    }
    void textNamingNoDateIsRefusedAndKept()
    {
        QFETCH(int, column);
        QFETCH(QString, field);
        QFETCH(int, refusals);
        QFETCH(QString, typed);
        QFETCH(QString, caption);
        DocumentsSheet* sheet =
            manage({twoLines, "UPDATE itentific SET cb8 = -1, cb9 = -1, cb19 = -1"});
        QVERIFY(sheet);
        DataGrid& grid = sheet->grid();
        const qsizetype asked = fixture->prompt().asked().size();
        // One Ok is queued for each refusal expected, before the typing that triggers them.
        for (int refusal = 0; refusal < refusals; ++refusal)
            fixture->prompt().answer(PromptAnswer::Ok);
        typeIntoFocusedCell(grid, column, typed);
        GridDriver::clickCell(grid, 1, 0, column);
        QCOMPARE(fixture->prompt().asked().size(), asked + refusals);
        QCOMPARE(fixture->prompt().last().text,
                 QString("O campo %1 aceita apenas datas, não \"%2\".").arg(caption, typed));
        QCOMPARE(fixture->prompt().last().icon, PromptIcon::Exclamation);
        // The refusal keeps row 1 current: the click on row 0 does not leave the line.
        QCOMPARE(grid.currentRow(), 1);
        QCOMPARE(grid.cellText(1, column), typed);
        QVERIFY(stored("SELECT " + field + " FROM Docs WHERE rowid = 2").isNull());
        // Mended, the line is written.
        typeIntoFocusedCell(grid, column, "1.4.2024");
        GridDriver::clickCell(grid, 1, 0, column);
        QCOMPARE(grid.currentRow(), 0);
        QCOMPARE(stored("SELECT " + field + " FROM Docs WHERE rowid = 2").toString(),
                 QString("2024-04-01"));
    }

    void aNewLineGetsTheSectorAndItsNumberIsWrittenAtOnce()
    {
        // tu2 holds the sector text a new line takes; cb5 shows the number column (column 3) the
        // test types into.
        DocumentsSheet* sheet = manage({"UPDATE itentific SET cb2 = -1, cb1 = -1, cb5 = -1, "
                                        "cb19 = -1, tu2 = 'Sistemas / Setores'"});
        QVERIFY(sheet);
        // After "Nova" the delete button stays off until the new line's number is typed and
        // written.
        sheet->onNewClicked();
        QVERIFY(!control(sheet, "Command7")->isEnabled());
        GridDriver::typeIntoCell(sheet->grid(), 1, 0, 3, "B-7");
        QCOMPARE(stored("SELECT codigo || '|' || setor FROM Docs").toString(),
                 QString("B-7|Sistemas / Setores"));
        QVERIFY(control(sheet, "Command7")->isEnabled());
    }

    // A register made with "Arquivo > Novo" holds no identification: its page shows the one a
    // new document takes as its sector, before and after a click on an option box.
    void aNewRegisterGivesNewDocumentsTheSectorItShows()
    {
        // Path of the new register, answered by the file prompt of "Arquivo > Novo". The three
        // answers are queued in the order they are asked: Ok, the file, Ok.
        path = fixture->folder().path(QStringLiteral("Morvik/novo.mdb"));
        fixture->prompt().answer(PromptAnswer::Ok);
        fixture->prompt().answerFile(path);
        fixture->prompt().answer(PromptAnswer::Ok);
        control<QAction>(home, "mnunov")->trigger();
        QCOMPARE(fixture->prompt().asked().size(), 3);
        QVERIFY(QTest::qWaitForWindowExposed(home));
        auto* identification = control<QComboBox>(home, "Combo2");
        QCOMPARE(identification->currentText(), QString("Sistemas / Setores"));
        QVERIFY(control<QCheckBox>(home, "Check2")->isChecked());
        auto* ourNumber = control<QCheckBox>(home, "Check30(0)");
        QVERIFY(ourNumber->isVisible() && !ourNumber->isChecked());
        // The click goes near the left edge, on the box itself, at mid height.
        QTest::mouseClick(ourNumber, Qt::LeftButton, {}, QPoint(6, ourNumber->height() / 2));
        QVERIFY(ourNumber->isChecked());
        QCOMPARE(identification->currentText(), QString("Sistemas / Setores"));

        // Command2 opens the sheet and Command6 starts a new line there.
        QTest::mouseClick(control<QPushButton>(home, "Command2"), Qt::LeftButton);
        auto* sheet = fixture->windows().loaded<DocumentsSheet>(shell::kinds::DocumentsSheet);
        QVERIFY(sheet);
        QTest::mouseClick(control<QPushButton>(sheet, "Command6"), Qt::LeftButton);
        GridDriver::typeIntoCell(sheet->grid(), 1, 0, 3, "B-7");
        QCOMPARE(stored("SELECT codigo || '|' || setor FROM Docs").toString(),
                 QString("B-7|Sistemas / Setores"));
    }

    void deleteLeavesThePreviousEntryThenNone()
    {
        // Two rows with codes "1" and "2"; cb5 shows the code column.
        DocumentsSheet* sheet = manage({"INSERT INTO Docs (codigo) VALUES ('1'), ('2')",
                                        "UPDATE itentific SET cb5 = -1, "
                                        "cb19 = -1"});
        QVERIFY(sheet);
        platform::db::DataControl& rows = sheet->rows();
        // With the last row current, Cancel keeps both rows.
        rows.moveLast();
        fixture->prompt().answer(PromptAnswer::Cancel);
        sheet->onDeleteClicked();
        QCOMPARE(rows.recordCount(), 2);
        // Ok deletes row "2", and the row before it, at position 0, becomes current.
        fixture->prompt().answer(PromptAnswer::Ok);
        sheet->onDeleteClicked();
        QCOMPARE(fixture->prompt().last().text, QString(" Excluir a anotação?"));
        QCOMPARE(fixture->prompt().last().title, title);
        QCOMPARE(fixture->prompt().last().icon, PromptIcon::Question);
        QCOMPARE(rows.position(), 0);
        QCOMPARE(rows.value("codigo").toString(), QString("1"));
        fixture->prompt().answer(PromptAnswer::Ok);
        sheet->onDeleteClicked();
        // Deleting the only row leaves no rows and position -1.
        QCOMPARE(rows.recordCount(), 0);
        QCOMPARE(rows.position(), -1);
        sheet->onDeleteClicked(); // nothing to delete: no question
        QCOMPARE(stored("SELECT count(*) FROM Docs").toInt(), 0);
    }

    void deletingALineTakesThatLineAlone_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("chosen"); // the line clicked; -1: a new line typed, not stored
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("currentAfter"); // empty: no line left
        QTest::newRow("first") << 3 << 0 << "2,3"
                               << "2";
        QTest::newRow("middle") << 3 << 1 << "1,3"
                                << "3";
        QTest::newRow("last") << 3 << 2 << "1,2"
                              << "2";
        QTest::newRow("the only one") << 1 << 0 << ""
                                      << "";
        QTest::newRow("new, not stored") << 3 << -1 << "1,2,3"
                                         << "3";
    }

    // The user picks a line with a click, or starts a new one with "Nova" and types its title,
    // then clicks "Del" and answers OK: that line leaves the sheet and the file, the others stay
    // whole, and the line after it (the one before, for the last) is the current one. Every model
    // the sheet shows is checked throughout: rows announced as gone are the rows that go.
    void deletingALineTakesThatLineAlone()
    {
        QFETCH(int, lines);
        QFETCH(int, chosen);
        QFETCH(QString, left);
        QFETCH(QString, currentAfter);
        // Each line gets code n, sector Obras and title "Título n", so a line left whole can be
        // recognised by its title.
        QStringList values;
        for (int line = 1; line <= lines; ++line)
            values << QStringLiteral("('%1', 'Obras', 'Título %1')").arg(line);
        DocumentsSheet* sheet =
            manage({"INSERT INTO Docs (codigo, setor, titulodoc) VALUES " + values.join(", ")});
        QVERIFY(sheet);
        DataGrid& grid = sheet->grid();
        QList<QAbstractItemModel*> tested;
        // A QAbstractItemModelTester is attached once to every distinct model behind an item view
        // of the sheet. Each tester is parented to its model and reports through QtTest, so an
        // inconsistent row removal fails the test.
        for (const QAbstractItemView* view : sheet->findChildren<QAbstractItemView*>()) {
            if (QAbstractItemModel* model = view->model(); model && !tested.contains(model)) {
                new QAbstractItemModelTester(
                    model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
                tested << model;
            }
        }
        constexpr int codeColumn = 3;
        constexpr int titleColumn = 4;
        sheetWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheetWindow()));
        // For -1, "Nova" adds a line at index lines and a title is typed into it. isAddingNew()
        // shows it is still unstored when "Del" is clicked.
        if (chosen >= 0) {
            GridDriver::clickCell(grid, 1, chosen, codeColumn);
        } else {
            QTest::mouseClick(control<QPushButton>(sheet, "Command6"), Qt::LeftButton);
            GridDriver::typeIntoCell(grid, 1, lines, titleColumn, "Novo");
            QVERIFY(sheet->rows().isAddingNew());
        }
        auto* del = control<QPushButton>(sheet, "Command7");
        QVERIFY(del->isEnabled());
        fixture->prompt().answer(PromptAnswer::Ok);
        QTest::mouseClick(del, Qt::LeftButton);
        QCOMPARE(fixture->prompt().last().text, QString(" Excluir a anotação?"));

        // Codes in rowid order must equal left exactly.
        QCOMPARE(stored("SELECT group_concat(codigo, ',') FROM (SELECT codigo FROM Docs ORDER "
                        "BY rowid)")
                     .toString(),
                 left);
        // Every remaining line still has the title it was seeded with. For "1,3": one comma, so
        // two lines.
        QCOMPARE(stored("SELECT count(*) FROM Docs WHERE titulodoc = 'Título ' || codigo").toInt(),
                 left.isEmpty() ? 0 : int(left.count(u',')) + 1);
        QStringList shown;
        // Grid codes of every record, in order, must match the file.
        for (int row = 0; row < sheet->rows().recordCount(); ++row)
            shown << grid.cellText(row, codeColumn);
        QCOMPARE(shown.join(u','), left);
        // The current record's code; for the last remaining line, the record is empty.
        QCOMPARE(sheet->rows().value("codigo").toString(), currentAfter);
        if (!currentAfter.isEmpty())
            QCOMPARE(grid.cellText(grid.currentRow(), codeColumn), currentAfter);
    }

    void oneOfTwoIdenticalLinesIsEdited()
    {
        DocumentsSheet* sheet = manage({twoLines, "UPDATE itentific SET cb5 = -1, cb19 = -1"});
        QVERIFY(sheet);
        // Column 3 of row 1 becomes A-2. Only rowid 2 changes, though both rows held the same
        // values.
        GridDriver::typeIntoCell(sheet->grid(), 1, 1, 3, "A-2");
        QCOMPARE(stored("SELECT group_concat(codigo, ',') FROM (SELECT codigo FROM Docs ORDER BY "
                        "rowid)")
                     .toString(),
                 QString("A-1,A-2"));
    }

    void thePathButtonWritesTheChosenPathOrSaysItDidNot()
    {
        DocumentsSheet* sheet = manage({twoLines, "UPDATE itentific SET cb48 = -1, cb19 = -1"});
        QVERIFY(sheet);
        DataGrid& grid = sheet->grid();
        // Row 0, column 10 is made current. An empty file answer cancels the dialog, and the Ok
        // answers the message that follows.
        grid.setCurrentCell(0, 10);
        fixture->prompt().answerFile({});
        fixture->prompt().answer(PromptAnswer::Ok);
        emit grid.columnButtonClicked(10);
        // The prompt before last is the file dialog, shown with its own title.
        QCOMPARE(fixture->prompt().asked().at(fixture->prompt().asked().size() - 2).text,
                 QString("Lançar Caminho"));
        QCOMPARE(fixture->prompt().last().text, QString("O caminho não foi lançado."));
        QCOMPARE(fixture->prompt().last().icon, PromptIcon::Question);
        QCOMPARE(fixture->prompt().last().title, title);
        QVERIFY(grid.cellValue(0, 10).isNull());
        // A path with quotes and a newline, stored exactly as chosen.
        const QString odd = QStringLiteral("/obra/\"planta\"\nfinal.dwg");
        fixture->prompt().answerFile(odd);
        emit grid.columnButtonClicked(10);
        // Writes the row explicitly, since the button only fills the cell.
        QVERIFY(sheet->rows().update());
        QCOMPARE(stored("SELECT local FROM Docs WHERE rowid = 1").toString(), odd);
    }

    void aMegabyteNoteOpensAndTakesKeysAtOnce_data()
    {
        QTest::addColumn<bool>("words");
        QTest::newRow("words") << true;
        QTest::newRow("no break") << false;
    }
    void aMegabyteNoteOpensAndTakesKeysAtOnce()
    {
        QFETCH(bool, words);
        // A note of about a megabyte, with or without word breaks.
        const QString note = megabyteLine(words);
        // observa's index in the document fields is used both as its flag's index in columnFields
        // and as its grid column.
        const int observa =
            int(files::documentDatabase::documentFields().indexOf(QStringLiteral("observa")));
        const QString shownFlag = files::documentDatabase::options::columnFields().at(observa);
        DocumentsSheet* sheet = manage(
            {twoLines, QStringLiteral("UPDATE Docs SET observa = '%1' WHERE rowid = 1").arg(note),
             QStringLiteral("UPDATE itentific SET %1 = -1, %2 = -1")
                 .arg(shownFlag, files::documentDatabase::options::groupFlagFields().join(
                                     QStringLiteral(" = -1, ")))});
        QVERIFY(sheet);
        sheet->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        int section = 0;
        // The first section that does not hide the observa column.
        while (GridDriver::sectionTable(sheet->grid(), section)->isColumnHidden(observa))
            ++section;
        GridDriver::clickCell(sheet->grid(), section, 0, observa);
        // F2 opens the cell's editor, which then holds the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        // The editor holds the note in pieces: a key lays out one piece, not the megabyte.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor);
        QVERIFY2(longestLaidOutParagraph(*editor) >= 0, editor->metaObject()->className());
        QVERIFY2(longestLaidOutParagraph(*editor) <= platform::text::longestPiece,
                 qPrintable(QString::number(longestLaidOutParagraph(*editor))));
        // The note is beyond the column's limit: it stays whole, and typing takes the place of
        // what was taken off.
        for (const auto key : {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_F,
                               Qt::Key_I, Qt::Key_M})
            QTest::keyClick(QApplication::focusWidget(), key);
        QVERIFY2(longestLaidOutParagraph(*editor) <= platform::text::longestPiece,
                 qPrintable(QString::number(longestLaidOutParagraph(*editor))));
        // Tab closes the editor, and the click on row 1 leaves row 0, which writes it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        GridDriver::clickCell(sheet->grid(), section, 1, observa);
        QCOMPARE(stored("SELECT observa FROM Docs WHERE rowid = 1").toString(),
                 note.chopped(3) + "fim");
    }

    void theCloseBoxShowsTheHomeAsItWas()
    {
        // No statements: the template register as shipped.
        DocumentsSheet* sheet = manage({});
        QVERIFY(sheet);
        // A title set by hand, so closing the sheet is checked not to reset the home's title.
        home->setWindowTitle(QStringLiteral("outro"));
        sheet->close();
        QVERIFY(home->isVisible());
        QCOMPARE(home->windowTitle(), QString("outro"));
    }

    // The user chooses another entry by its number and title, a title by title and revision.
    void dropDownsShowTheTextBesideTheValue_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("beside");
        const QStringList titles{"Planta baixa", "Corte AA"};
        const QStringList numbers{"A-1", "B-2"};
        // Each row gives the grid column, the values in the list's first column, and the text
        // beside them. "Título" lists titles with their revision numbers.
        QTest::newRow("Nosso Núm.") << 2 << QStringList{"N-1", "N-2"} << titles;
        QTest::newRow("Número") << 3 << numbers << titles;
        QTest::newRow("Título") << 4 << titles << QStringList{"0", "1"};
        QTest::newRow("Dependência") << 37 << numbers << titles;
        QTest::newRow("Libera...") << 38 << numbers << titles;
    }
    void dropDownsShowTheTextBesideTheValue()
    {
        QFETCH(int, column);
        QFETCH(QStringList, values);
        QFETCH(QStringList, beside);
        // Every column flag joined into one SET, so each column the rows name is shown.
        const QString everyColumn =
            files::documentDatabase::options::columnFields().join(QStringLiteral(" = -1, "));
        DocumentsSheet* sheet =
            manage({"INSERT INTO Docs (nossonum, codigo, titulodoc, revisaonum) VALUES "
                    "('N-1', 'A-1', 'Planta baixa', '0'), ('N-2', 'B-2', 'Corte AA', '1')",
                    "UPDATE itentific SET " + everyColumn + " = -1"});
        QVERIFY(sheet);
        DataGrid& grid = sheet->grid();
        int section = 0;
        // The first section that has width, takes focus and shows the column.
        while (section < grid.sectionCount() &&
               (grid.sectionWeight(section) == 0 || !grid.isSectionFocusAllowed(section) ||
                !grid.isColumnVisible(column, section)))
            ++section;
        QVERIFY(section < grid.sectionCount());
        sheet->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        GridDriver::clickCell(grid, section, 0, column);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        // The focus may rest on a child of the combo box, such as its line edit, so the parent is
        // tried too.
        auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
        if (!list && QApplication::focusWidget())
            list = qobject_cast<QComboBox*>(QApplication::focusWidget()->parentWidget());
        QVERIFY(list);
        // F4 opens the list; QTRY waits until its view shows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QTRY_VERIFY(list->view()->isVisible());

        const QAbstractItemModel* lines = list->view()->model();
        QCOMPARE(lines->rowCount(), values.size());
        QCOMPARE(lines->columnCount(), 2);
        for (int line = 0; line < values.size(); ++line) {
            QCOMPARE(lines->index(line, 0).data().toString(), values.at(line));
            QCOMPARE(lines->index(line, 1).data().toString(), beside.at(line));
            QVERIFY(list->view()->visualRect(lines->index(line, 1)).isValid());
        }
        // A click on the second line's text beside chooses that line's value.
        auto* view = qobject_cast<QAbstractItemView*>(list->view());
        const QPoint onBeside = view->visualRect(lines->index(1, 1)).center();
        QTest::mouseMove(view->viewport(), onBeside);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onBeside);
        QTRY_VERIFY(!list->view()->isVisible());
        QCOMPARE(list->currentText(), values.at(1));
        // Return confirms the choice; processing events lets the grid take it in before the cell
        // is read.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(grid.cellValue(0, column).toString(), values.at(1));
    }

    void closingTheHomeThenTheSheetShowsTheHomeOnTheFile_data()
    {
        QTest::addColumn<bool>("byButton"); // "&Fechar", or the close box
        QTest::newRow("Fechar") << true;
        QTest::newRow("close box") << false;
    }
    void closingTheHomeThenTheSheetShowsTheHomeOnTheFile()
    {
        QFETCH(bool, byButton);
        DocumentsSheet* sheet = manage({twoLines});
        QVERIFY(sheet);
        // The main window shows the page again, and the user leaves it by "&Sair".
        fixture->windows().show(shell::kinds::DocumentsHome);
        control<QPushButton>(home, "Command1")->click();
        QVERIFY(!fixture->windows().loaded(shell::kinds::DocumentsHome));

        // The sheet is closed either by "&Fechar" (Command2) or by its close box.
        if (byButton)
            control<QPushButton>(sheet, "Command2")->click();
        else
            sheet->close();

        QVERIFY(!fixture->windows().loaded(shell::kinds::DocumentsSheet));
        // A new home is loaded on the same register, with Command2 reading "Gerenciar".
        home = fixture->windows().loaded<DocumentsHome>(shell::kinds::DocumentsHome);
        QVERIFY(home);
        QVERIFY(home->isVisible());
        QCOMPARE(home->windowTitle(), " Morvik: " + path);
        QCOMPARE(home->fileSession().path(), path);
        QCOMPARE(control<QPushButton>(home, "Command2")->text(), QString("Gerenciar"));
    }

    // Keys typed ahead of the sheet move it line after line before it draws again: the bar
    // fits the title of the line the keys end on to its room once (its tip set once), not the
    // title of every line passed on the way.
    void recordCaptionFitsOnceForKeysTypedAhead()
    {
        // Fourteen rows, so the keys below pass twelve lines between the first and the last.
        constexpr int lines = 14;
        QStringList inserts;
        for (int line = 1; line <= lines; ++line)
            inserts << QStringLiteral("INSERT INTO Docs (codigo, titulodoc, setor) VALUES "
                                      "('A-%1', 'Planta %1', 'Obras')")
                           .arg(line);
        DocumentsSheet* sheet = manage(inserts);
        QVERIFY(sheet);
        DataGrid& grid = sheet->grid();
        // The first column shown in section 1, to click on.
        int column = 0;
        while (!grid.isColumnVisible(column, 1))
            ++column;
        sheet->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        GridDriver::clickCell(grid, 1, 0, column);
        QCoreApplication::processEvents();
        auto* caption = control<QLabel>(control(sheet, "Data1"), "caption");
        QCOMPARE(caption->text(), QString("Planta 1"));

        int fits = 0;
        // Counting starts after the first title shows. Thirteen Down keys must change the
        // caption's tip once.
        EventCounter tipChanges(*caption, QEvent::ToolTipChange, fits);
        for (int line = 1; line < lines; ++line)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(grid.currentRow(), lines - 1);
        QCOMPARE(caption->text(), QString("Planta %1").arg(lines));
        QCOMPARE(fits, 1);
    }

    void recordCaptionKeepsToItsLine_data()
    {
        QTest::addColumn<QString>("documentTitle");
        QTest::addColumn<bool>("whole");
        QTest::newRow("short") << QStringLiteral("Planta baixa") << true;
        QTest::newRow("long") << QStringLiteral("Planta de formas e armaduras do pavimento tipo, "
                                                "blocos A e B, com detalhes das vigas de "
                                                "transição e das escadas")
                              << false;
    }
    // The current document's title shows on the one line of its strip: whole when it fits, else
    // its start and its end around "…" with the whole title in the tip of the resting pointer.
    void recordCaptionKeepsToItsLine()
    {
        QFETCH(QString, documentTitle);
        QFETCH(bool, whole);
        DocumentsSheet* sheet = manage({QStringLiteral("INSERT INTO Docs (codigo, titulodoc, "
                                                       "setor) VALUES ('A-1', '%1', 'Obras')")
                                            .arg(documentTitle)});
        QVERIFY(sheet);
        QCoreApplication::processEvents(); // the sheet shows the line's title once it is idle
        auto* caption = control<QLabel>(control(sheet, "Data1"), "caption");
        // The shown text must fit the caption's width, and one line of it its height.
        const QFontMetrics metrics = caption->fontMetrics();
        const QString shown = caption->text();
        QVERIFY2(metrics.horizontalAdvance(shown) <= caption->contentsRect().width(),
                 qPrintable(shown));
        QVERIFY(metrics.height() <= caption->contentsRect().height());
        // Word wrap is allowed only when the whole title is shown.
        QVERIFY2(!caption->wordWrap() || shown == documentTitle, qPrintable(shown));
        if (whole) {
            QCOMPARE(shown, documentTitle);
        } else {
            // U+2026 is the ellipsis. It must be neither the first nor the last character, and the
            // text around it must be the title's start and end.
            const qsizetype cut = shown.indexOf(QChar(0x2026));
            QVERIFY2(cut > 0 && cut < shown.size() - 1, qPrintable(shown));
            QVERIFY(documentTitle.startsWith(shown.left(cut)));
            QVERIFY(documentTitle.endsWith(shown.mid(cut + 1)));
        }

        sheet->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        const QPoint middle = caption->rect().center();
        QTest::mouseMove(caption, middle);
        // A ToolTip help event is sent directly, rather than waiting for the hover delay.
        QHelpEvent rest(QEvent::ToolTip, middle, caption->mapToGlobal(middle));
        QApplication::sendEvent(caption, &rest);
        // A short title shows no tip; a long one shows the whole title.
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(),
                 whole ? QString() : documentTitle);
        QToolTip::hideText();
    }
};

} // namespace tst_documents_sheet

// Runs DocumentsSheetTest as a widgets test program.
SERVENTA_TEST_WIDGETS_MAIN(tst_documents_sheet, DocumentsSheetTest)
#include "tst_documents_sheet.moc"
