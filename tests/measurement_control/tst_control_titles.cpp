/*
 * Qt Test suite driving the control sheet window: its lock and option controls, its row-view menu
 * items, header-click sorting, grids kept in step on resize, how title rows are drawn, and its
 * date button. Each test gets a new SuiteFixture from init, with the shell, programming and
 * control windows registered, and the "medic" window shown and held as a ControlSheet. Cleanup
 * closes every window, requires that the fixture's prompt reports nothing pending, then drops the
 * fixture. Tests seed a data file through bindFile before acting on the sheet.
 */
#include "DrawnText.h"
#include "GridDriver.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "WindowBeside.h"
#include "files/ControlFile.h"
#include "measurement_control/ControlSheet.h"
#include "measurement_control/ControlWindows.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"
#include "programming/ProgrammingWindows.h"
#include "shell/DatePickerWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace tst_control_titles {

using measurement_control::ControlSheet;
using platform::grid::DataGrid;

// The control sheet's title options, row views, header-click sort, column groups and date button.
class ControlTitlesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;
    // Non-owning pointer to the window shown in init; it is only valid until cleanup closes all
    // windows.
    ControlSheet* sheet = nullptr;

    // Copies the template into the fixture folder and empties table med. It then runs the given
    // statements, binds the copy and opens it in the sheet. The steps short-circuit in order, and
    // any failure returns an empty string so callers can assert with isEmpty. Owner read/write is
    // set because QFile::copy keeps the source's permissions.
    QString bindFile(const QStringList& statements = {})
    {
        const QString path = fixture->folder().path(QStringLiteral("ControleMedições/c.mdb"));
        if (!QFile::copy(fixture->folder().path(QStringLiteral("sistema/medic.kvt")), path) ||
            !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) ||
            !runSql(path, QStringList{"DELETE FROM med"} + statements) ||
            !sheet->fileSession().bindFile(path))
            return {};
        // Reached only after a successful bind, so a failed step never puts the sheet into its
        // open-file state or applies settings.
        sheet->enterFileOpenState();
        sheet->applyFileSettings();
        return path;
    }
    // findChild searches all descendants by object name and gives null when nothing matches;
    // callers dereference the result unchecked.
    template <typename Control> Control* control(const QString& name) const
    {
        return sheet->findChild<Control*>(name);
    }
    // Reads the kind column of every grid row in display order, so comparing it against an
    // expected list checks both the filter and the order.
    QStringList shownKinds() const
    {
        QStringList kinds;
        for (int row = 0; row < sheet->grid().rowCount(); ++row)
            kinds.append(sheet->grid().cellText(row, files::controlFile::kind));
        return kinds;
    }

  private slots:
    // Set once for the whole run; the date test formats its expected text with QLocale(), so both
    // sides use this locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init()
    {
        fixture = std::make_unique<SuiteFixture>([](shell::Suite& suite) {
            shell::registerShellWindows(suite);
            programming::registerProgrammingWindows(suite);
            measurement_control::registerControlWindows(suite);
        });
        // QVERIFY returns from init on failure, so no window is shown from an invalid fixture.
        QVERIFY(fixture->isValid());
        fixture->windows().show(QStringLiteral("medic"));
        sheet = fixture->windows().loaded<ControlSheet>(QStringLiteral("medic"));
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
    }
    void cleanup()
    {
        fixture->windows().closeAll();
        // Fails the test if the prompt still reports pending entries when the windows are gone.
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
    }

    // The same four controls stay disabled until a file is bound and become enabled once bindFile
    // succeeds.
    void optionsWaitForAFile()
    {
        for (const char* name : {"SSCommand2", "SSCommand3", "SSCommand4", "SSCheck3"})
            QVERIFY2(!control<QWidget>(name)->isEnabled(), name);
        QVERIFY(!bindFile().isEmpty());
        for (const char* name : {"SSCommand2", "SSCommand3", "SSCommand4", "SSCheck3"})
            QVERIFY2(control<QWidget>(name)->isEnabled(), name);
    }

    // A title row clicked with the lock set: every period's cells and Item read-only, the
    // price, totals, "S/N" and "Observações" still editable.
    void locksEveryPeriodOnATitleRow()
    {
        // Un '_' makes the single row a title row, and travabol = -1 sets the lock that SSCheck3
        // must then show.
        QVERIFY(!bindFile({"INSERT INTO med (Item, \"Serviços\", Un) VALUES ('01', 'Obra', '_')",
                           "UPDATE Dados SET travabol = -1"})
                     .isEmpty());
        QVERIFY(control<QCheckBox>("SSCheck3")->isChecked());
        GridDriver::clickCell(sheet->grid(), 0, 0, 2);
        DataGrid& grid = sheet->grid();
        QVERIFY(grid.isColumnLocked(1));
        // Each period p owns columns 2p+6 and 2p+7, so period 1 checks columns 8 and 9 and period
        // 18 checks 42 and 43. Columns 44 and 45, read in section 19, must stay free.
        for (int period = 1; period <= 18; ++period) {
            QVERIFY(grid.isColumnLocked(2 * period + 6, period));
            QVERIFY(grid.isColumnLocked(2 * period + 7, period));
        }
        for (const int free : {4, 5, 6})
            QVERIFY(!grid.isColumnLocked(free));
        for (const int free : {44, 45})
            QVERIFY(!grid.isColumnLocked(free, 19));
    }

    // "Por &atividades" in stored order; an empty view says so under the control's title.
    void rowViewsFollowTheMenu_data()
    {
        QTest::addColumn<QStringList>("rows"); // kinds, in stored order
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("noRowsMessage");
        // Traced through the rows below: "planned" keeps P, _ and -, while "realized" keeps R, r,
        // _ and -. "x_" appears only in the "all" view.
        const QStringList mixed{"R", "P", "_", "r", "x_", "-"};
        QTest::newRow("planned") << mixed << "mnuprevistas" << QStringList{"P", "_", "-"} << false;
        QTest::newRow("realized, any case")
            << mixed << "mnurealizadas" << QStringList{"R", "_", "r", "-"} << false;
        QTest::newRow("all") << mixed << "mnutodas" << mixed << false;
        // A view with no matching row falls back to all rows and raises the message. An empty file
        // shown as "all" raises it too.
        QTest::newRow("no realized row: all again")
            << QStringList{"P", "P"} << "mnurealizadas" << QStringList{"P", "P"} << true;
        QTest::newRow("all of an empty file")
            << QStringList{} << "mnutodas" << QStringList{} << true;
    }
    void rowViewsFollowTheMenu()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, view);
        QFETCH(QStringList, shown);
        QFETCH(bool, noRowsMessage);
        QStringList statements;
        // statements.size() is read before each append, so Item values run "00", "01", "02"… and
        // record the stored order.
        for (const QString& kind : rows)
            statements.append("INSERT INTO med (Item, Un) VALUES ('0" +
                              QString::number(statements.size()) + "', '" + kind + "')");
        QVERIFY(!bindFile(statements).isEmpty());
        // The answer is queued before the menu item fires, so the message finds it waiting.
        if (noRowsMessage)
            fixture->prompt().answer(platform::PromptAnswer::Ok);
        sheet->item(view).trigger();
        QCOMPARE(shownKinds(), shown);
        // Exactly one prompt when the message is expected, and none otherwise.
        QCOMPARE(fixture->prompt().asked().size(), noRowsMessage ? 1 : 0);
        if (noRowsMessage) {
            QCOMPARE(fixture->prompt().last().text,
                     QStringLiteral("Nenhuma anotação foi encontrada."));
            QCOMPARE(fixture->prompt().last().title, QStringLiteral("Lumareth"));
            QCOMPARE(fixture->prompt().last().icon, platform::PromptIcon::Question);
        }
        // The views carry no check mark: the rows shown are the only state.
        for (const char* item : {"mnuprevistas", "mnurealizadas", "mnutodas"})
            QVERIFY2(!sheet->item(item).isChecked(), item);
    }

    void firstHeaderClickSortsDescending()
    {
        // Three planned rows with q2 values 5, 40 and 7, in a file set to period 3 by month.
        QVERIFY(!bindFile({"INSERT INTO med (Item, Un, q2) VALUES ('01', 'P', 5)",
                           "INSERT INTO med (Item, Un, q2) VALUES ('02', 'P', 40)",
                           "INSERT INTO med (Item, Un, q2) VALUES ('03', 'P', 7)",
                           "UPDATE Dados SET periodocrono = '3', duracrono = 'Mês'"})
                     .isEmpty());
        // The first click on this header sorts descending: 40 (item 02) comes first and 5 (item
        // 01) last, and the sort box shows "2".
        GridDriver::clickHeader(sheet->grid(), 2, 10);
        QCOMPARE(sheet->grid().cellText(0, 1), QStringLiteral("02"));
        QCOMPARE(sheet->grid().cellText(2, 1), QStringLiteral("01"));
        QCOMPARE(sheet->sortBox().text(), QStringLiteral("2"));
        // Clicking the Item header in section 0 brings item 01 to the top again.
        GridDriver::clickHeader(sheet->grid(), 0, 1);
        QCOMPARE(sheet->grid().cellText(0, 1), QStringLiteral("01"));
    }

    void resizedColumnsKeepTheGroupsInStep()
    {
        QVERIFY(!bindFile().isEmpty());
        DataGrid& rows = sheet->grid();
        DataGrid& totals = *control<DataGrid>("TDBGrid2");
        QTableView* period3 = GridDriver::sectionTable(rows, 3);
        // Widens column 12 of period 3's table by 40 pixels; the totals grid must take the same
        // width, and all 20 groups must keep equal weights in both grids.
        period3->horizontalHeader()->resizeSection(12, rows.columnWidth(12, 3) + 40);
        QCOMPARE(totals.columnWidth(12, 3), rows.columnWidth(12, 3));
        for (int group = 0; group < 20; ++group)
            QCOMPARE(totals.sectionWeight(group), rows.sectionWeight(group));
    }

    void titleRowsReadAsTheOtherRows_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"_", "-", "T", "G"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    // A title row under a service row: its Item, Serviços and P/R drawn whole, in the colour and
    // weight of the service row's, standing out from the row's background as those do.
    void titleRowsReadAsTheOtherRows()
    {
        QFETCH(QString, kind);
        QVERIFY(!bindFile({"INSERT INTO med (i, Item, \"Serviços\", Un) VALUES "
                           "(1, '01', 'Fundações', '" +
                               kind + "')",
                           "INSERT INTO med (i, Item, \"Serviços\", um, Un) VALUES "
                           "(2, '01.01', 'Escavação', 'm3', 'P')",
                           "INSERT INTO med (i, Item, \"Serviços\", um, Un) VALUES "
                           "(3, '02.01', 'Aterro', 'm3', 'P')"})
                     .isEmpty());
        // Section 0's table, whose viewport and cell rectangles locate the drawn texts.
        QTableView* table = GridDriver::sectionTable(sheet->grid(), 0);
        // The current row is drawn in the selection's colours: neither row read is it.
        GridDriver::clickCell(sheet->grid(), 0, 2, files::controlFile::unitPrice);
        // Lets the click's repaint finish before the drawn texts and the grab are taken.
        QApplication::processEvents();
        const QList<DrawnText> texts = drawnTexts(*sheet);
        const QImage painted = sheet->grab().toImage();
        // Only the texts painted inside the given cell's rectangle in section 0.
        const auto drawnAt = [&](int row, int column) {
            return paintedWithin(texts, *table->viewport(),
                                 table->visualRect(table->model()->index(row, column)));
        };
        namespace file = files::controlFile;
        const QList<QPair<int, QString>> cells = {
            {file::item, "01"}, {file::services, "Fundações"}, {file::kind, kind}};
        for (const auto& [column, text] : cells) {
            const QList<DrawnText> title = drawnAt(0, column);
            const QList<DrawnText> service = drawnAt(1, column);
            QCOMPARE(title.size(), 1);
            QCOMPARE(service.size(), 1);
            QCOMPARE(title[0].visible, text);
            QVERIFY(!title[0].glyphCut);
            QCOMPARE(title[0].colour, service[0].colour);
            QCOMPARE(title[0].font.bold(), service[0].font.bold());
            // On failure the message prints the measured contrast ratio.
            QVERIFY2(contrastBehind(title[0], painted) >= 4.5,
                     qPrintable(QString::number(contrastBehind(title[0], painted))));
        }
    }

    // "Valor Total" dragged narrower than the least width that holds its amounts: both grids
    // take the width the user left, the totals under the rows, with no scroll bar in between.
    void valueTotalDraggedBelowItsFloorKeepsTheGridsInStep()
    {
        QVERIFY(!bindFile().isEmpty());
        DataGrid& rows = sheet->grid();
        DataGrid& totals = *control<DataGrid>("TDBGrid2");
        constexpr int column = files::controlFile::valueTotal;
        QHeaderView* header = GridDriver::sectionTable(rows, 0)->horizontalHeader();
        // The column's width before the drag. Halving it gives the drag distance, e.g. 121 narrows
        // by 60 and the expected width is 61.
        const int floor = rows.columnWidth(column);
        // Last pixel of the column's right edge in viewport coordinates, where the header's resize
        // handle is grabbed.
        const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        const int middle = header->height() / 2;
        const int narrowed = floor / 2;
        QTest::mouseMove(header->viewport(), QPoint(edge, middle));
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, middle));
        QTest::mouseMove(header->viewport(), QPoint(edge - narrowed, middle));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {},
                            QPoint(edge - narrowed, middle));
        QApplication::processEvents();
        QCOMPARE(rows.columnWidth(column), floor - narrowed);
        QCOMPARE(totals.columnWidth(column), rows.columnWidth(column));
        QTableView* under = GridDriver::sectionTable(totals, 0);
        QCOMPARE(under->width(), GridDriver::sectionTable(rows, 0)->width());
        QCOMPARE(under->horizontalHeader()->length(), header->length());
        // The totals grid must not scroll sideways: it shows no bar and has a zero range.
        QVERIFY(!under->horizontalScrollBar()->isVisible());
        QCOMPARE(under->horizontalScrollBar()->maximum(), 0);
    }

    // "cm1" of the control's own picker fills the control sheet's "Em", not the programming
    // sheet's.
    void dateButtonFillsItsOwnEm()
    {
        QVERIFY(!bindFile().isEmpty());
        // The programming window is opened as well because it has its own Text3, which must stay
        // empty.
        fixture->windows().show(QStringLiteral("programacao"));
        QWidget* programming = fixture->windows().loaded(QStringLiteral("programacao"));
        auto* button = control<QPushButton>("SSCommand1");
        QTest::mouseClick(button, Qt::LeftButton);
        // The button must open the window registered as "Calenda3", and "Calenda" must stay
        // unloaded.
        auto* picker =
            qobject_cast<shell::DatePickerWindow*>(fixture->windows().loaded("Calenda3"));
        QVERIFY(picker);
        QVERIFY(!fixture->windows().loaded("Calenda"));
        QCOMPARE(picker->findChild<QLineEdit*>("Text1")->text(), QStringLiteral("cm1"));
        // besideFault returns an empty string when the picker sits beside the button, otherwise a
        // description that becomes the failure message.
        const QString notBeside = besideFault(*picker, *button);
        QVERIFY2(notBeside.isEmpty(), qPrintable(notBeside));
        const QDate day(2024, 3, 5);
        // Calls the picker's handler directly instead of clicking a day cell.
        picker->onDayClicked(day);
        QCOMPARE(control<QLineEdit>("Text3")->text(),
                 QLocale().toString(day, QLocale::ShortFormat));
        QVERIFY(programming->findChild<QLineEdit*>("Text3")->text().isEmpty());
    }
};

} // namespace tst_control_titles

// Generates main for this Q_OBJECT class, whose moc output is included below because the class is
// declared in this .cpp file.
SERVENTA_TEST_WIDGETS_MAIN(tst_control_titles, ControlTitlesTest)
#include "tst_control_titles.moc"
