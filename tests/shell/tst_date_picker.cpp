/*
 * Tests shell::DatePicker, which looks up a code in DateTargets, opens the picker window and
 * writes the picked day into the target the code names. That target is a text box, written as
 * dd/MM/yyyy, or a grid cell, written as a QDate in the grid's model. init makes a fresh
 * SuiteFixture for each test with its clock fixed on today, registers factories for the caller
 * windows and adds the codes. A test shows a caller, calls DatePicker, then picks by calling
 * onDayClicked, by a mouse click or by keys, and reads the target back. cleanup clears the pointer
 * into the fixture and then drops the fixture.
 */
#include "MonthCalendarCheck.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/DatePickerWindow.h"
#include "shell/DateTargets.h"
#include "shell/WindowKinds.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace tst_date_picker {

using shell::kinds::Contracts;
using shell::kinds::Programming;

namespace {

// This is the day most tests pick. A text box shows it as 09/03/2026.
const QDate picked(2026, 3, 9);
// The suite's clock's today, which the calendar opens on.
const QDate today(2031, 7, 9);
// This window name is registered only by this test, with four text boxes.
const QString programmingHeader = QStringLiteral("dadosprog");

// Makes a window with no parent and one named QLineEdit for each name, returned to the registry's
// factory.
QWidget* windowWithBoxes(const QStringList& names)
{
    auto* window = new QWidget;
    for (const QString& name : names)
        (new QLineEdit(window))->setObjectName(name);
    return window;
}

// Makes a grid window with two rows and 17 columns, whose fields run from f0 to f16. The demo2
// code writes into f16, which is the last column.
QWidget* windowWithGrid()
{
    auto* window = new QWidget;
    auto* grid = new platform::grid::DataGrid(window);
    grid->setObjectName(QStringLiteral("TDBGrid1"));
    auto* model = new QStandardItemModel(2, 17, grid);
    std::vector<platform::grid::GridColumn> columns(17);
    for (int column = 0; column < 17; ++column) {
        model->setHeaderData(column, Qt::Horizontal, QStringLiteral("f%1").arg(column));
        columns[column].caption = QStringLiteral("c%1").arg(column);
        columns[column].dataField = QStringLiteral("f%1").arg(column);
    }
    grid->setModel(model);
    grid->setColumns(columns);
    // Row 1 is made current so the picked date lands in that row. gridTargetTakesADate reads it
    // back at index(1, 16).
    grid->setCurrentCell(1, 0);
    return window;
}

} // namespace

class DatePickerTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void writesIntoTheTargetOfTheCode_data();
    void writesIntoTheTargetOfTheCode();
    void secondShowReplacesTheTarget();
    void gridTargetTakesADate();
    void closedCallerGetsNothing();
    void saturdayPickedWritesItsDate_data();
    void saturdayPickedWritesItsDate();
    void showsEveryDayHeadingAndCaptionWhole();
    void typedDigitsPickNoDay();
    void keysMoveAndPickTheDay_data();
    void keysMoveAndPickTheDay();
    void opensOnTheDateItsBoxHolds_data();
    void opensOnTheDateItsBoxHolds();

  private:
    void pick(const QDate& day);
    // A fresh fixture for each test keeps registrations and open windows from carrying over
    // between tests.
    std::unique_ptr<SuiteFixture> fixture;
    platform::WindowRegistry* windows = nullptr;
};

void DatePickerTest::init()
{
    fixture = std::make_unique<SuiteFixture>();
    // Fixing the clock makes the calendar's opening day known: it is today.
    fixture->suite().clock.now = [] { return QDateTime(today, QTime(12, 0)); };
    windows = &fixture->windows();
    windows->add(Programming, [] { return windowWithBoxes({QStringLiteral("Text3")}); });
    windows->add(programmingHeader, [] {
        return windowWithBoxes({QStringLiteral("Text3"), QStringLiteral("Text4"),
                                QStringLiteral("Text6"), QStringLiteral("Text7")});
    });
    windows->add(Contracts, [] { return windowWithGrid(); });
    // The codes these windows register, as their modules do; "gg1" only to show that the
    // letter case counts.
    shell::DateTargets& targets = fixture->suite().dateTargets;
    targets.add(QStringLiteral("1"), shell::textBoxDate(Programming, QStringLiteral("Text3")));
    targets.add(QStringLiteral("3"),
                shell::textBoxDate(programmingHeader, QStringLiteral("Text7")));
    targets.add(QStringLiteral("4"),
                shell::textBoxDate(programmingHeader, QStringLiteral("Text6")));
    targets.add(QStringLiteral("5"),
                shell::textBoxDate(programmingHeader, QStringLiteral("Text3")));
    targets.add(QStringLiteral("gg1"),
                shell::textBoxDate(programmingHeader, QStringLiteral("Text3")));
    targets.add(QStringLiteral("demo2"),
                shell::gridDate(Contracts, QStringLiteral("TDBGrid1"), QStringLiteral("f16")));
}

void DatePickerTest::cleanup()
{
    // The raw pointer is cleared before the fixture that owns the registry is destroyed.
    windows = nullptr;
    fixture.reset();
}

// The helper checks that the picker is open and still on today. It then picks by calling
// onDayClicked directly and expects the picker to be gone afterwards.
void DatePickerTest::pick(const QDate& day)
{
    auto* picker = windows->loaded(shell::kinds::DatePicker);
    QVERIFY(picker);
    QCOMPARE(picker->findChild<QCalendarWidget*>(QStringLiteral("MonthView1"))->selectedDate(),
             today);
    // The cast assumes the registry's DatePicker entry is a DatePickerWindow.
    static_cast<shell::DatePickerWindow*>(picker)->onDayClicked(day);
    QCOMPARE(windows->loaded(shell::kinds::DatePicker), nullptr);
}

void DatePickerTest::writesIntoTheTargetOfTheCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1") << "1" << Programming << "Text3"
                       << "09/03/2026";
    QTest::newRow("3 Início") << "3" << programmingHeader << "Text7"
                              << "09/03/2026";
    QTest::newRow("5 Em") << "5" << programmingHeader << "Text3"
                          << "09/03/2026";
    // Codes match with letter case, so GG1 finds nothing although gg1 is registered. An empty code
    // finds nothing either, and both leave the box empty after the pick.
    QTest::newRow("other case names nothing") << "GG1" << programmingHeader << "Text3"
                                              << "";
    QTest::newRow("empty names nothing") << "" << Programming << "Text3"
                                         << "";
}

void DatePickerTest::writesIntoTheTargetOfTheCode()
{
    QFETCH(QString, code);
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, expected);
    windows->show(window);
    shell::DatePicker(*windows, code);
    pick(picked);
    QCOMPARE(windows->loaded(window)->findChild<QLineEdit*>(box)->text(), expected);
}

void DatePickerTest::secondShowReplacesTheTarget()
{
    windows->show(programmingHeader);
    // The rectangles are the calling buttons' places. The second call must move the open picker
    // and point it at code 4 instead of code 3.
    shell::DatePicker(*windows, QStringLiteral("3"), QRect(100, 200, 22, 22));
    shell::DatePicker(*windows, QStringLiteral("4"), QRect(300, 60, 22, 22));
    // Beside the second button's place: right of it, level with its top.
    QCOMPARE(windows->loaded(shell::kinds::DatePicker)->pos(), QPoint(300 + 22 + 2, 60));
    pick(picked);
    auto* dialog = windows->loaded(programmingHeader);
    // Text7, the first target, stays empty, and only Text6 receives the date.
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("Text7"))->text(), QString());
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("Text6"))->text(),
             QStringLiteral("09/03/2026"));
}

void DatePickerTest::gridTargetTakesADate()
{
    windows->show(Contracts);
    shell::DatePicker(*windows, QStringLiteral("demo2"));
    // With no button rectangle given, the picker is expected at (4605, 615) converted from twips.
    QCOMPARE(windows->loaded(shell::kinds::DatePicker)->pos(),
             QPoint(platform::twips(4605), platform::twips(615)));
    pick(picked);
    auto* grid = windows->loaded(Contracts)->findChild<platform::grid::DataGrid*>(
        QStringLiteral("TDBGrid1"));
    QCOMPARE(grid->model()->index(1, 16).data().toDate(), picked);
    // Only column 16, field f16, receives the date. Column 9 is checked to make sure it stays
    // unset.
    QVERIFY(!grid->model()->index(1, 9).data().isValid());
}

void DatePickerTest::closedCallerGetsNothing()
{
    windows->show(Programming);
    shell::DatePicker(*windows, QStringLiteral("1"));
    // The caller is closed while the picker is still open. The pick must then leave the caller
    // unloaded rather than bring it back.
    QVERIFY(windows->close(Programming));
    pick(picked);
    QCOMPARE(windows->loaded(Programming), nullptr);
}

void DatePickerTest::saturdayPickedWritesItsDate_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("expected");
    // Every row is a Saturday of December 2026.
    QTest::newRow("5") << 5 << "05/12/2026";
    QTest::newRow("12") << 12 << "12/12/2026";
    QTest::newRow("19") << 19 << "19/12/2026";
    QTest::newRow("26") << 26 << "26/12/2026";
}

// The day is clicked where the user sees it: a column that ends outside the picker would take
// the click nowhere.
void DatePickerTest::saturdayPickedWritesItsDate()
{
    QFETCH(int, day);
    QFETCH(QString, expected);
    windows->show(Programming);
    shell::DatePicker(*windows, QStringLiteral("1"));
    QWidget* picker = windows->loaded(shell::kinds::DatePicker);
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("MonthView1"));
    calendar->setCurrentPage(2026, 12);
    auto* days = calendar->findChild<QTableView*>();
    QModelIndex cell;
    // Row 0 holds the day-name headings, so the search starts at row 1 and stops at the first cell
    // showing the day.
    for (int row = 1; row < days->model()->rowCount() && !cell.isValid(); ++row)
        for (int column = 0; column < days->model()->columnCount() && !cell.isValid(); ++column)
            if (days->model()->index(row, column).data().toInt() == day)
                cell = days->model()->index(row, column);
    QVERIFY(cell.isValid());
    const QRect place = days->visualRect(cell);
    // The cell must lie wholly inside the viewport, so that a click at its centre reaches it.
    QVERIFY(days->viewport()->rect().contains(place));

    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, place.center());

    QCOMPARE(windows->loaded(Programming)->findChild<QLineEdit*>(QStringLiteral("Text3"))->text(),
             expected);
    QCOMPARE(windows->loaded(shell::kinds::DatePicker), nullptr);
}

// The picker is as wide as its title bar needs to show "  Vadrel-Medic" whole (the title in bold
// letters beside the bar's icon and three buttons with the room between them, seven bars as wide
// as the bar is high, a line and a half, before a window manager frames it; tst_window_frames
// reads the framed bar), its design width at least, and the calendar fills it.
void DatePickerTest::showsEveryDayHeadingAndCaptionWhole()
{
    shell::DatePicker(*windows, QStringLiteral("1"));
    QWidget* picker = windows->loaded(shell::kinds::DatePicker);
    QCOMPARE(picker->windowTitle(), QStringLiteral("  Vadrel-Medic"));
    QFont bold = picker->font();
    bold.setBold(true);
    const QFontMetrics letters(bold);
    const int titleBar =
        letters.horizontalAdvance(picker->windowTitle()) + 7 * (letters.height() * 3 / 2);
    // The width is the larger of the title-bar estimate and 2520 twips. The height is fixed at
    // 2385 twips, and the calendar is 30 twips narrower than the picker.
    QCOMPARE(picker->width(), std::max(titleBar, platform::twips(2520)));
    QCOMPARE(picker->height(), platform::twips(2385));
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("MonthView1"));
    QCOMPARE(calendar->width(), picker->width() - platform::twips(30));
    calendar->setCurrentPage(2026, 12);
    // December 2026 is shown before the check lists any heading or day text that does not fit
    // whole. That list must be empty.
    const QStringList cut = cutMonthCalendarTexts(*calendar);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

// Digits typed into the days open no date editor of their own: the picker acts on the day
// clicked, and closing it right after the keys leaves nothing behind.
void DatePickerTest::typedDigitsPickNoDay()
{
    windows->show(Programming);
    shell::DatePicker(*windows, QStringLiteral("1"));
    QWidget* picker = windows->loaded(shell::kinds::DatePicker);
    QVERIFY(QTest::qWaitForWindowActive(picker));
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("MonthView1"));
    calendar->findChild<QTableView*>()->setFocus();
    for (const char key : {'1', '5', '0', '3'})
        QTest::keyClick(QApplication::focusWidget(), key);
    // The calendar's typed-date editor would show as a visible label. No label may be visible, and
    // the selection must stay on today.
    const QList<QLabel*> labels = calendar->findChildren<QLabel*>();
    QVERIFY(std::none_of(labels.begin(), labels.end(),
                         [](const QLabel* label) { return label->isVisible(); }));
    QCOMPARE(calendar->selectedDate(), today);
    // Closing the picker right after the keys must write nothing into Text3.
    QVERIFY(windows->close(shell::kinds::DatePicker));
    QCOMPARE(windows->loaded(Programming)->findChild<QLineEdit*>(QStringLiteral("Text3"))->text(),
             QString());
}

void DatePickerTest::keysMoveAndPickTheDay_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("picks");
    // Enter, keypad Enter and Space pick the day. Esc closes the picker without writing anything.
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
}

// Right and Down move a day and a week on from today, as the picker opens on today.
void DatePickerTest::keysMoveAndPickTheDay()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, picks);
    windows->show(Programming);
    shell::DatePicker(*windows, QStringLiteral("1"));
    QWidget* picker = windows->loaded(shell::kinds::DatePicker);
    // The test waits for the picker to be active so that the keys reach its focused calendar.
    QVERIFY(QTest::qWaitForWindowActive(picker));
    for (const Qt::Key arrow : {Qt::Key_Right, Qt::Key_Down})
        QTest::keyClick(QApplication::focusWidget(), arrow);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(windows->loaded(shell::kinds::DatePicker), nullptr);
    // Right and Down move 1 day and then 7 more, so the day is 17 July 2031 and Text3 expects
    // 17/07/2031.
    const QDate day = today.addDays(8);
    const QString expected = QStringLiteral("%1/%2/%3")
                                 .arg(day.day(), 2, 10, QChar(u'0'))
                                 .arg(day.month(), 2, 10, QChar(u'0'))
                                 .arg(day.year());
    QCOMPARE(windows->loaded(Programming)->findChild<QLineEdit*>(QStringLiteral("Text3"))->text(),
             picks ? expected : QString());
}

void DatePickerTest::opensOnTheDateItsBoxHolds_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("typed"); // into the box, or the grid's cell by its model
    QTest::addColumn<QDate>("opensOn");
    QTest::newRow("box with a date") << "1"
                                     << "15/08/2027" << QDate(2027, 8, 15);
    // The short year 28 is expected to read as 2028, and single-digit day and month are accepted.
    QTest::newRow("box with a short year") << "1"
                                           << "3/1/28" << QDate(2028, 1, 3);
    QTest::newRow("empty box") << "1"
                               << "" << today;
    // An empty box and text that is no date both leave the picker on today.
    QTest::newRow("box with no date") << "1"
                                      << "ontem" << today;
    QTest::newRow("grid with a date") << "demo2"
                                      << "2027-02-28" << QDate(2027, 2, 28);
    QTest::newRow("grid without a date") << "demo2"
                                         << "" << today;
}

// The box's date shows in the calendar: Right and Enter pick the day after it.
void DatePickerTest::opensOnTheDateItsBoxHolds()
{
    QFETCH(QString, code);
    QFETCH(QString, typed);
    QFETCH(QDate, opensOn);
    // demo2 is the only grid code here, so it decides which caller window is shown.
    const bool grid = code == QLatin1String("demo2");
    windows->show(grid ? Contracts : Programming);
    QWidget* caller = windows->loaded(grid ? Contracts : Programming);
    QVERIFY(QTest::qWaitForWindowActive(caller));
    auto* dates = caller->findChild<platform::grid::DataGrid*>(QStringLiteral("TDBGrid1"));
    if (grid) {
        // For the grid, the date goes straight into the model as a QDate parsed from ISO text. An
        // empty row leaves the cell unset.
        if (!typed.isEmpty())
            dates->model()->setData(dates->model()->index(1, 16),
                                    QDate::fromString(typed, Qt::ISODate));
    } else {
        auto* box = caller->findChild<QLineEdit*>(QStringLiteral("Text3"));
        box->setFocus();
        // The text is typed one character at a time into the focused box, so the box gets key
        // events rather than a set text.
        for (const QChar c : typed)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }

    shell::DatePicker(*windows, code);

    QWidget* picker = windows->loaded(shell::kinds::DatePicker);
    QVERIFY(QTest::qWaitForWindowActive(picker));
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("MonthView1"));
    // The calendar must both select the date and show that date's month and year.
    QCOMPARE(calendar->selectedDate(), opensOn);
    QCOMPARE(calendar->yearShown(), opensOn.year());
    QCOMPARE(calendar->monthShown(), opensOn.month());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Right then Return picks the day after the opening date. For example, 15/08/2027 gives
    // 16/08/2027, and 3/1/28 gives 04/01/2028 written in full.
    const QDate day = opensOn.addDays(1);
    if (grid)
        QCOMPARE(dates->model()->index(1, 16).data().toDate(), day);
    else
        QCOMPARE(caller->findChild<QLineEdit*>(QStringLiteral("Text3"))->text(),
                 QStringLiteral("%1/%2/%3")
                     .arg(day.day(), 2, 10, QChar(u'0'))
                     .arg(day.month(), 2, 10, QChar(u'0'))
                     .arg(day.year()));
}

} // namespace tst_date_picker

SERVENTA_TEST_WIDGETS_MAIN(tst_date_picker, DatePickerTest)
#include "tst_date_picker.moc"
