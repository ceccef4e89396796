/*
 * Drives the diary program's main window and page windows through a fixture, scripted prompt
 * answers and real key presses, then checks the diary file, enabled actions, window geometry and
 * the exact prompt texts. Qt Test runs init before and cleanup after every test slot: init builds
 * a fresh fixture, starts the program and records today's date, and cleanup fails the test if the
 * prompt still reports something pending. A test queues its answers on the fixture's prompt before
 * triggering the action that asks, then reads the asked records back in order. Stored pages are
 * read straight from the file with SQL, apart from what the program shows.
 */
#include "DiaryFixture.h"
#include "FileFaults.h"
#include "MonthCalendarCheck.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/window/Twips.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>

namespace tst_diary_pages {

using platform::PromptAnswer;

namespace {

// Diary file the fixture starts the program on; the file helpers below read it unless told another
// name.
const QString diaryFile = QStringLiteral("diario.dat");

// Uses the default locale's long format, as the program's window titles and save question do, so
// comparisons hold whatever locale the run uses.
QString longDate(const QDate& day)
{
    return QLocale().toString(day, QLocale::LongFormat);
}

// Reads the stored RTF for one day straight from the file, matching the date column against the
// day as ISO text.
QVariant storedPage(DiaryFixture& diary, const QDate& day, const QString& file = diaryFile)
{
    return querySingle(diary.path(file),
                       QStringLiteral("SELECT DDiary FROM tbDiary WHERE dtDate = '%1'")
                           .arg(day.toString(Qt::ISODate)));
}

// Counts every row in the diary table, whatever its day.
int pageCount(DiaryFixture& diary, const QString& file = diaryFile)
{
    return querySingle(diary.path(file), QStringLiteral("SELECT count(*) FROM tbDiary")).toInt();
}

// Writes a page without the program. A failing QVERIFY here returns only from this helper, but the
// calling test is still marked failed.
void addPage(DiaryFixture& diary, const QDate& day, const QString& rtf)
{
    QVERIFY(runSql(diary.path(diaryFile),
                   {QStringLiteral("INSERT INTO tbDiary (dtDate, DDiary) VALUES ('%1', '%2')")
                        .arg(day.toString(Qt::ISODate), rtf)}));
}

// A day counts as marked when its calendar text format is bold; the program bolds days that have a
// stored page.
bool isBold(QCalendarWidget* calendar, const QDate& day)
{
    return calendar->dateTextFormat(day).fontWeight() == QFont::Bold;
}

// Gives the editor the focus before sending the keys, so it reacts as it does when the user types
// into it.
void type(diary::DiaryPageWindow* page, const QString& text)
{
    page->page()->setFocus();
    QTest::keyClicks(page->page(), text);
}

// Finds the action by object name among the menu bar's children; callers use the result without a
// null check.
QAction* item(diary::DiaryMainWindow* main, const QString& name)
{
    return main->menuBar()->findChild<QAction*>(name);
}

// Returns an empty array when the file cannot be opened; the tests compare the hash before and
// after an action to show the file bytes did not change.
QByteArray md5Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5);
}

// Keys pressed one at a time, each to the widget that has the focus.
void pressKeys(const QList<QKeyCombination>& keys)
{
    // The focus widget is looked up again for every key, so keys after one that moves the focus go
    // to the new focus.
    for (const QKeyCombination key : keys)
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

} // namespace

// Qt Test slots: each *_data slot adds rows that the slot of the same name fetches with QFETCH,
// once per row.
class DiaryPagesTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void pageOpensOnTodayEmptyWithSaveOff();
    void defaultSizesShowEveryControlWhole();
    void savedPageReopensAndEmptyTextDeletesIt();
    void twoWindowsSaveUnderTheirOwnDays();
    void pageStoredByAnotherProgramIsNotLost_data();
    void pageStoredByAnotherProgramIsNotLost();
    void boldDaysAreTheShownMonthsOnly();
    void damagedPageShowsWhatCanBeRead();
    void longPageIsLaidOutAsOftenAsAShortOne();
    void dayClickWithUnsavedPage_data();
    void dayClickWithUnsavedPage();
    void closingWithUnsavedPage_data();
    void closingWithUnsavedPage();
    void lastPageClosedSwitchesTheControlsOff();
    void leavingAsksAboutUnsavedPages();
    void closeWithNoPageAsksToLeave();
    void newWorkProposals_data();
    void newWorkProposals();
    void newWorkRefusesAnExistingFile();
    void loadAnotherWorkSwitchesOnlyToADiary();
    void aReadOnlyDiaryOpensToBeRead();
    void anotherWorkIsRefused_data();
    void anotherWorkIsRefused();
    void exportExtension_data();
    void exportExtension();
    void exportStartsAmongTheUsersFiles();
    void cascadeShowsEveryPage_data();
    void cascadeShowsEveryPage();
    void tilingLeavesMinimisedWindowsInSight_data();
    void tilingLeavesMinimisedWindowsInSight();

  private:
    // Looked up through the fixture on every call instead of being kept in a member.
    diary::DiaryMainWindow* main() { return diary->program().mainWindow(); }
    // Owned here and rebuilt by init for every test; destroyed in cleanup.
    std::unique_ptr<DiaryFixture> diary;
    // Captured once in init; tests compare window days and titles against it.
    QDate today;
};

void DiaryPagesTest::init()
{
    // Fixture validity is checked before start so a broken setup fails here instead of inside a
    // test.
    diary = std::make_unique<DiaryFixture>();
    QVERIFY(diary->isValid());
    diary->start();
    QVERIFY(main());
    today = QDate::currentDate();
}

// At the program's default sizes every toolbar button, page control and calendar heading is shown
// in full.
void DiaryPagesTest::defaultSizesShowEveryControlWhole()
{
    // Enough models for a two-digit count.
    QStringList inserts;
    // Ten rows added to the models file; the counter below then reads 12, so the file already
    // holds two models.
    for (int n = 0; n < 10; ++n)
        inserts.append(QStringLiteral("INSERT INTO \"Table\" (Memo) VALUES ('')"));
    QVERIFY(runSql(diary->path(QStringLiteral("modelosd.mdb")), inserts));
    diary::DiaryPageWindow* page = diary->openPage();
    QVERIFY(page);

    // The whole toolbar on the bar, none of it behind the overflow button.
    auto* toolbar = main()->findChild<QToolBar*>(QStringLiteral("tbToolBar"));
    // A toolbar hides the widget of an action that does not fit and moves it behind the overflow
    // button, so a hidden widget means a cut toolbar.
    for (QAction* action : toolbar->actions())
        QVERIFY2(toolbar->widgetForAction(action)->isVisible(), qPrintable(action->toolTip()));

    auto* workArea = main()->findChild<QMdiArea*>(QStringLiteral("workArea"));
    QVERIFY(workArea);
    // Each control is mapped into the work area viewport's coordinates and must lie whole inside
    // it, not only be visible.
    for (const char* name : {"mntDiary", "frSearch", "Frame1", "Command1", "Data1"}) {
        auto* control = page->findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(control && control->isVisible(), name);
        const QRect shown(control->mapTo(workArea->viewport(), QPoint(0, 0)), control->size());
        QVERIFY2(workArea->viewport()->rect().contains(shown), name);
    }

    auto* models = page->findChild<QWidget*>(QStringLiteral("Data1"));
    auto* count = models->findChild<QLabel*>(QStringLiteral("caption"));
    // Current model first, then the total: 2 models already in the file plus the 10 added give 12.
    QCOMPARE(count->text(), QStringLiteral("  1 / 12"));
    // The label must be at least as wide as its text needs, otherwise the count would be clipped.
    QVERIFY(count->width() >= count->sizeHint().width());

    // Row 0 of the calendar's internal table holds the seven weekday headings; each must be
    // narrower than its column.
    auto* days = page->calendar()->findChild<QTableView*>();
    const QFontMetrics metrics(days->font());
    for (int column = 0; column < 7; ++column) {
        const QString heading = days->model()->index(0, column).data().toString();
        QVERIFY(!heading.isEmpty());
        QVERIFY2(metrics.horizontalAdvance(heading) < days->columnWidth(column),
                 qPrintable(heading));
    }
    // The helper returns the calendar texts it finds clipped; they are joined into the failure
    // message.
    const QStringList cut = cutMonthCalendarTexts(*page->calendar());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void DiaryPagesTest::cleanup()
{
    // Read before the reset, since the prompt belongs to the fixture; the comparison comes after,
    // so the fixture is destroyed even when it fails and returns early.
    const int unanswered = diary->prompt().pending();
    diary.reset();
    QCOMPARE(unanswered, 0);
}

void DiaryPagesTest::pageOpensOnTodayEmptyWithSaveOff()
{
    // A new page opens on today with an empty document; Save stays off until the first key, while
    // Export is on from the start.
    diary::DiaryPageWindow* page = diary->openPage();
    QVERIFY(page);
    QCOMPARE(page->shownDay, today);
    QCOMPARE(page->windowTitle(), longDate(today));
    QVERIFY(page->page()->document()->isEmpty());
    QVERIFY(!item(main(), "mnuFileSave")->isEnabled());
    QVERIFY(item(main(), "mnuExport")->isEnabled());
    QCOMPARE(main()->toolbarButton("Close")->toolTip(), QStringLiteral("Fechar"));
    type(page, QStringLiteral("a"));
    QVERIFY(page->unsavedEdits);
    QVERIFY(item(main(), "mnuFileSave")->isEnabled());
    // The editor's starting font is Arial at 10 points.
    QCOMPARE(page->page()->currentFont().family(), QStringLiteral("Arial"));
    QCOMPARE(page->page()->currentFont().pointSize(), 10);
}

void DiaryPagesTest::savedPageReopensAndEmptyTextDeletesIt()
{
    // Saving writes RTF for today and bolds today's date; a second window on the same day loads
    // that text as not edited.
    diary::DiaryPageWindow* page = diary->openPage();
    type(page, QStringLiteral("Concretagem da laje"));
    item(main(), "mnuFileSave")->trigger();
    QVERIFY(!page->unsavedEdits);
    QVERIFY(!item(main(), "mnuFileSave")->isEnabled());
    QVERIFY(storedPage(*diary, today).toString().startsWith(QStringLiteral("{\\rtf")));
    QVERIFY(isBold(page->calendar(), today));

    diary::DiaryPageWindow* second = diary->openPage();
    QCOMPARE(second->page()->toPlainText(), QStringLiteral("Concretagem da laje"));
    QVERIFY(!second->unsavedEdits);
    QVERIFY(!item(main(), "mnuFileSave")->isEnabled());

    // Replacing the whole text with spaces and saving removes the day's row and its bold mark:
    // text of only spaces counts as empty.
    second->page()->selectAll();
    QTest::keyClicks(second->page(), QStringLiteral("   "));
    item(main(), "mnuFileSave")->trigger();
    QCOMPARE(pageCount(*diary), 0);
    QVERIFY(!isBold(second->calendar(), today));
}

void DiaryPagesTest::pageStoredByAnotherProgramIsNotLost_data()
{
    // Whether the day already had a stored page (the other program updates it) or not (it inserts
    // one), crossed with the user's answer.
    QTest::addColumn<bool>("pageBefore");
    QTest::addColumn<bool>("keepTheirs");
    QTest::newRow("page changed, theirs read") << true << true;
    QTest::newRow("page changed, mine written") << true << false;
    QTest::newRow("page added, theirs read") << false << true;
    QTest::newRow("page added, mine written") << false << false;
}

// Today's page open and typed into while another program (a second machine on a shared folder)
// stores a page for the same day: the save asks, as the sheets ask, and whichever the answer
// neither text is lost without the user's word.
void DiaryPagesTest::pageStoredByAnotherProgramIsNotLost()
{
    QFETCH(bool, pageBefore);
    QFETCH(bool, keepTheirs);
    const QString mine = QStringLiteral("Concretagem da laje");
    const QString theirs = QStringLiteral("Armacao do pilar P3.");
    const QString theirsRtf = QStringLiteral("{\\rtf1\\ansi ") + theirs + QStringLiteral("}");
    main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main()));
    diary::DiaryPageWindow* page = diary->openPage();
    // The new page's editor holds the focus once the main window is active, which the key presses
    // below rely on.
    QCOMPARE(QApplication::focusWidget(), page->page());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Concretagem"));
    // With a page before, the first word is saved so a row exists for the other program's UPDATE;
    // otherwise its INSERT adds the day's only row.
    if (pageBefore)
        pressKeys({Qt::CTRL | Qt::Key_S});
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" da laje"));
    const QString day = today.toString(Qt::ISODate);
    // The other program's write lands after the page was read and while it has unsaved typing.
    QVERIFY(
        runSql(diary->path(diaryFile),
               {pageBefore ? QStringLiteral("UPDATE tbDiary SET DDiary = '%1' WHERE dtDate = '%2'")
                                 .arg(theirsRtf, day)
                           : QStringLiteral("INSERT INTO tbDiary (dtDate, DDiary) VALUES "
                                            "('%2', '%1')")
                                 .arg(theirsRtf, day)}));

    // Queued in order: Yes keeps the file's text and No writes the user's, then Ok closes the
    // information box that follows.
    diary->prompt().answer(keepTheirs ? PromptAnswer::Yes : PromptAnswer::No);
    diary->prompt().answer(PromptAnswer::Ok);
    pressKeys({Qt::CTRL | Qt::Key_S});

    const auto asked = diary->prompt().asked();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0].text,
             QStringLiteral("O registro foi alterado por outro usuário depois de lido.\r\n"
                            "Descartar a sua alteração e ler o registro como está agora no "
                            "arquivo?"));
    QCOMPARE(asked[0].buttons, platform::PromptButtons::YesNo);
    QCOMPARE(asked[0].defaultButton, 1); // "Não": Enter keeps what the user typed
    // Whichever the answer, the day still has exactly one row.
    QCOMPARE(pageCount(*diary), 1);
    if (!keepTheirs) {
        // The user's page written, and the other program's text on the clipboard to paste.
        QCOMPARE(asked[1].text,
                 QStringLiteral("A sua página foi gravada. O texto que estava no arquivo foi "
                                "copiado para a área de transferência: cole-o (Ctrl+V) para "
                                "mantê-lo."));
        QVERIFY(storedPage(*diary, today).toString().contains(mine));
        QVERIFY(!storedPage(*diary, today).toString().contains(theirs));
        QVERIFY(!page->unsavedEdits);
        // End of text, new line, paste the other program's text from the clipboard, save.
        pressKeys(
            {Qt::CTRL | Qt::Key_End, Qt::Key_Return, Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_S});
        // Still two questions: this save raises no new conflict.
        QCOMPARE(diary->prompt().asked().size(), 2);
        // The user's text first, then the pasted one on the next line.
        QCOMPARE(page->page()->toPlainText(), mine + QLatin1Char('\n') + theirs);
        const QString stored = storedPage(*diary, today).toString();
        QVERIFY(stored.contains(theirs));
        QVERIFY(stored.contains(mine));
        return;
    }
    QCOMPARE(asked[1].text,
             QStringLiteral("A página foi lida como está agora no arquivo. O texto que você "
                            "digitou foi copiado para a área de transferência: cole-o (Ctrl+V) "
                            "para mantê-lo."));
    // The file keeps the other program's RTF byte for byte, and the page now shows it, not edited.
    QCOMPARE(storedPage(*diary, today).toString(), theirsRtf);
    QCOMPARE(page->page()->toPlainText(), theirs);
    QVERIFY(!page->unsavedEdits);

    // The user keeps both: their own text pasted under the other's, and saved.
    pressKeys({Qt::CTRL | Qt::Key_End, Qt::Key_Return, Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_S});
    // The second save asks nothing more.
    QCOMPARE(diary->prompt().asked().size(), 2);
    QCOMPARE(page->page()->toPlainText(), theirs + QLatin1Char('\n') + mine);
    const QString stored = storedPage(*diary, today).toString();
    QVERIFY(stored.contains(theirs));
    QVERIFY(stored.contains(mine));
}

void DiaryPagesTest::twoWindowsSaveUnderTheirOwnDays()
{
    // Yesterday, or tomorrow on the 1st, so the day stays in the shown month and a click by day
    // number reaches it: on the 15th it is the 14th, on the 1st the 2nd.
    const QDate other = today.day() == 1 ? today.addDays(1) : today.addDays(-1);
    diary::DiaryPageWindow* first = diary->openPage();
    type(first, QStringLiteral("hoje"));
    diary::DiaryPageWindow* second = diary->openPage();
    clickDay(second->calendar(), other.day());
    QCOMPARE(second->shownDay, other);
    type(second, QStringLiteral("outro"));
    // The menu's Save acts on the active page, the second; the first is saved directly through the
    // main window.
    item(main(), "mnuFileSave")->trigger(); // the active window: the second
    QVERIFY(main()->savePage(first));
    // Two rows, one per window's day, each holding its own text.
    QCOMPARE(pageCount(*diary), 2);
    QVERIFY(storedPage(*diary, other).toString().contains(QStringLiteral("outro")));
    QVERIFY(storedPage(*diary, today).toString().contains(QStringLiteral("hoje")));
}

void DiaryPagesTest::boldDaysAreTheShownMonthsOnly()
{
    // A month whose grid shows days of both neighbour months.
    const QDate march(2026, 3, 1);
    // Pages on the previous month's last shown day, the month's first, a middle and last day, and
    // the next month's first day.
    for (const QDate& day :
         {QDate(2026, 2, 27), march, QDate(2026, 3, 14), QDate(2026, 3, 31), QDate(2026, 4, 1)})
        addPage(*diary, day, QStringLiteral("{\\rtf1 p\\par}"));
    diary::DiaryPageWindow* page = diary->openPage();
    // The grid shows days of both neighbour months, but only the shown month's days with a page
    // are bold; the 2nd, with no page, stays plain.
    page->calendar()->setCurrentPage(2026, 3);
    QVERIFY(isBold(page->calendar(), march));
    QVERIFY(isBold(page->calendar(), QDate(2026, 3, 14)));
    QVERIFY(isBold(page->calendar(), QDate(2026, 3, 31)));
    QVERIFY(!isBold(page->calendar(), QDate(2026, 3, 2)));
    QVERIFY(!isBold(page->calendar(), QDate(2026, 2, 27)));
    QVERIFY(!isBold(page->calendar(), QDate(2026, 4, 1)));
    // Turning to the next month moves the marks: its first day becomes bold and the previous
    // month's last day does not.
    page->calendar()->setCurrentPage(2026, 4);
    QVERIFY(isBold(page->calendar(), QDate(2026, 4, 1)));
    QVERIFY(!isBold(page->calendar(), QDate(2026, 3, 31)));
}

// The layout asks the box to repaint the page each time it lays the page out: a day's page
// opened after another is laid out as often whether the two fit the box or need its scroll bar.
void DiaryPagesTest::longPageIsLaidOutAsOftenAsAShortOne()
{
    // Four pages on days 1 to 4 of the current month, two of one line and two of 200 lines, so
    // every click by day number stays in the shown month.
    const QDate first(today.year(), today.month(), 1);
    QString longPage = QStringLiteral("{\\rtf1\\ansi ");
    for (int line = 1; line <= 200; ++line)
        longPage += QStringLiteral("Linha %1 da concretagem da laje\\par ").arg(line);
    longPage += QLatin1Char('}');
    const QString shortPage = QStringLiteral("{\\rtf1\\ansi Linha 1 da concretagem\\par}");
    const QDate days[] = {first, first.addDays(1), first.addDays(2), first.addDays(3)};
    for (int n = 0; n < 4; ++n)
        addPage(*diary, days[n], n < 2 ? shortPage : longPage);
    diary::DiaryPageWindow* page = diary->openPage();
    QScrollBar* bar = page->page()->verticalScrollBar();
    // Counts every update signal of the page's document layout.
    int layouts = 0;
    connect(page->page()->document()->documentLayout(), &QAbstractTextDocumentLayout::update, this,
            [&] { ++layouts; });
    // Resets the count, opens the day by clicking it, and returns how many layout updates the
    // opening caused.
    const auto layoutsOpening = [&](const QDate& day) {
        layouts = 0;
        clickDay(page->calendar(), day.day());
        return layouts;
    };

    // The first opening of each pair is discarded, so both measured openings follow a page of the
    // same length.
    layoutsOpening(days[0]);
    const int shortAfterShort = layoutsOpening(days[1]);
    QCOMPARE(bar->maximum(), 0); // the page fits the box
    layoutsOpening(days[2]);
    const int longAfterLong = layoutsOpening(days[3]);
    QVERIFY(bar->maximum() > 0); // the page needs the scroll bar
    QCOMPARE(page->shownDay, days[3]);
    QVERIFY(page->page()->toPlainText().startsWith(QStringLiteral("Linha 1 da concretagem")));
    QVERIFY(shortAfterShort > 0);
    // Needing the scroll bar adds no layout passes: a long page after a long one costs as many as
    // a short after a short.
    QCOMPARE(longAfterLong, shortAfterShort);
}

void DiaryPagesTest::damagedPageShowsWhatCanBeRead()
{
    // RTF with an unknown control word and groups left open; the readable text still appears and
    // loading does not mark the page edited.
    addPage(*diary, today,
            QStringLiteral("{\\rtf1\\ansi {\\b Fundação\\par} \\unknownword {{{ resto"));
    diary::DiaryPageWindow* page = diary->openPage();
    QVERIFY(page->page()->toPlainText().contains(QStringLiteral("Fundação")));
    QVERIFY(!page->unsavedEdits);
}

void DiaryPagesTest::dayClickWithUnsavedPage_data()
{
    // Answers to the save question; the closing test reuses these rows.
    QTest::addColumn<PromptAnswer>("answer");
    QTest::newRow("yes saves") << PromptAnswer::Yes;
    QTest::newRow("no drops") << PromptAnswer::No;
    QTest::newRow("cancel stays") << PromptAnswer::Cancel;
}

void DiaryPagesTest::dayClickWithUnsavedPage()
{
    QFETCH(PromptAnswer, answer);
    // Yesterday, or tomorrow on the 1st, so a click by day number stays in the shown month.
    const QDate other = today.day() == 1 ? today.addDays(1) : today.addDays(-1);
    diary::DiaryPageWindow* page = diary->openPage();
    type(page, QStringLiteral("rascunho"));
    diary->prompt().answer(answer);
    clickDay(page->calendar(), other.day());

    // The question names the day being left, in the locale's long form, as an exclamation box with
    // Yes, No and Cancel.
    QCOMPARE(diary->prompt().last().text,
             QStringLiteral("Salvar Diário - %1 ?").arg(longDate(today)));
    QCOMPARE(diary->prompt().last().title, QStringLiteral(" Talvoran Zefira"));
    QCOMPARE(diary->prompt().last().icon, platform::PromptIcon::Exclamation);
    QCOMPARE(diary->prompt().last().buttons, platform::PromptButtons::YesNoCancel);
    // Cancel undoes the click: the calendar selection, the shown day, the text and the edited
    // state all stay, and nothing is written.
    if (answer == PromptAnswer::Cancel) {
        QCOMPARE(page->calendar()->selectedDate(), today);
        QCOMPARE(page->shownDay, today);
        QCOMPARE(page->page()->toPlainText(), QStringLiteral("rascunho"));
        QVERIFY(page->unsavedEdits);
        QVERIFY(item(main(), "mnuFileSave")->isEnabled());
        QCOMPARE(pageCount(*diary), 0);
        return;
    }
    // Yes or No move to the other day's empty page; only Yes leaves a row in the file.
    QCOMPARE(page->shownDay, other);
    QCOMPARE(page->windowTitle(), longDate(other));
    QVERIFY(page->page()->toPlainText().isEmpty());
    QVERIFY(!page->unsavedEdits);
    QCOMPARE(pageCount(*diary), answer == PromptAnswer::Yes ? 1 : 0);
}

void DiaryPagesTest::closingWithUnsavedPage_data()
{
    dayClickWithUnsavedPage_data();
}

// Closing an edited page asks the same question; only Cancel keeps the window, and the program's
// open page count follows it.
void DiaryPagesTest::closingWithUnsavedPage()
{
    QFETCH(PromptAnswer, answer);
    diary::DiaryPageWindow* page = diary->openPage();
    type(page, QStringLiteral("rascunho"));
    diary->prompt().answer(answer);
    item(main(), "mnuFileClose")->trigger();
    QCOMPARE(diary->prompt().last().text,
             QStringLiteral("Salvar Diário - %1 ?").arg(longDate(today)));
    QCOMPARE(main()->pages().size(), answer == PromptAnswer::Cancel ? 1 : 0);
    QCOMPARE(diary->program().state().openPageCount, answer == PromptAnswer::Cancel ? 1 : 0);
    QCOMPARE(pageCount(*diary), answer == PromptAnswer::Yes ? 1 : 0);
}

// Closing one of two pages keeps the page controls on; closing the last turns the Close button
// into leaving and switches off the page commands, while Open stays on.
void DiaryPagesTest::lastPageClosedSwitchesTheControlsOff()
{
    diary->openPage();
    diary->openPage();
    item(main(), "mnuFileClose")->trigger();
    QCOMPARE(main()->toolbarButton("Close")->toolTip(), QStringLiteral("Fechar"));
    QVERIFY(item(main(), "mnuFileClose")->isEnabled());
    item(main(), "mnuFileClose")->trigger();
    QCOMPARE(main()->toolbarButton("Close")->toolTip(), QStringLiteral("Sair"));
    QVERIFY(!item(main(), "mnuFileClose")->isEnabled());
    QVERIFY(!item(main(), "mnuFileSave")->isEnabled());
    QVERIFY(!main()->toolbarButton("Bold")->isEnabled());
    QVERIFY(main()->toolbarButton("Open")->isEnabled());
}

// Leaving with an edited page asks about it: Cancel keeps the program running, Yes saves the page
// and then ends it once.
void DiaryPagesTest::leavingAsksAboutUnsavedPages()
{
    diary::DiaryPageWindow* page = diary->openPage();
    type(page, QStringLiteral("nao perder"));
    diary->prompt().answer(PromptAnswer::Cancel);
    item(main(), "mnuFileExit")->trigger();
    QCOMPARE(diary->ends(), 0);
    QVERIFY(main()->isVisible());
    diary->prompt().answer(PromptAnswer::Yes);
    item(main(), "mnuFileExit")->trigger();
    QCOMPARE(diary->ends(), 1);
    QVERIFY(storedPage(*diary, today).toString().contains(QStringLiteral("perder")));
}

// With no page open, the Close button asks to leave with Ok and Cancel; only Ok ends the program.
void DiaryPagesTest::closeWithNoPageAsksToLeave()
{
    diary->prompt().answer(PromptAnswer::Cancel);
    main()->toolbarButton("Close")->trigger();
    QCOMPARE(diary->prompt().last().text, QStringLiteral(" Sair do Talvoran Zefira?"));
    QCOMPARE(diary->prompt().last().buttons, platform::PromptButtons::OkCancel);
    QCOMPARE(diary->ends(), 0);
    diary->prompt().answer(PromptAnswer::Ok);
    main()->toolbarButton("Close")->trigger();
    QCOMPARE(diary->ends(), 1);
}

void DiaryPagesTest::newWorkProposals_data()
{
    // The proposal is the first diarioN.dat that does not exist, up to 20: with 19 present it is
    // diario20.dat, and with 20 present it is still diario20.dat.
    QTest::addColumn<int>("existing"); // diario1.dat up to this one exist
    QTest::addColumn<QString>("proposal");
    QTest::newRow("none") << 0 << "diario1.dat";
    QTest::newRow("two") << 2 << "diario3.dat";
    QTest::newRow("nineteen") << 19 << "diario20.dat";
    QTest::newRow("twenty") << 20 << "diario20.dat";
}

void DiaryPagesTest::newWorkProposals()
{
    QFETCH(int, existing);
    QFETCH(QString, proposal);
    // Copies of the diary under diario1.dat to diarioN.dat make those names taken.
    for (int n = 1; n <= existing; ++n)
        QVERIFY(QFile::copy(diary->path(diaryFile),
                            diary->path(QStringLiteral("diario%1.dat").arg(n))));
    diary->openPage();
    const QString chosen = QDir(diary->path({})).filePath(QStringLiteral("obra nova.dat"));
    // Ok answers the confirmation; the file answer serves the save dialog that follows it.
    diary->prompt().answer(PromptAnswer::Ok);
    diary->prompt().answerFile(chosen);
    item(main(), "mnusalvarcomo")->trigger();

    const auto asked = diary->prompt().asked();
    QCOMPARE(asked[0].text, QStringLiteral(" Criando novo arquivo de Zefira. Continuar?"));
    QCOMPARE(asked[0].buttons, platform::PromptButtons::OkCancel);
    QCOMPARE(asked[1].text, QStringLiteral("Criar novo Zefira"));
    QCOMPARE(asked[1].proposed, proposal);
    // The file is created under the name the user chose, not the proposal; the title shows its
    // native path, every page is closed and the connection moves to it.
    QVERIFY(QFileInfo::exists(chosen));
    QCOMPARE(main()->windowTitle(),
             QStringLiteral("  Talvoran Zefira: ") + QDir::toNativeSeparators(chosen));
    QVERIFY(main()->pages().isEmpty());
    QCOMPARE(diary->program().state().connection.path(), chosen);
}

void DiaryPagesTest::newWorkRefusesAnExistingFile()
{
    // Choosing the running diary's own file is refused with a box; the title stays and the stored
    // page survives.
    diary->addPage(today, QStringLiteral("{\\rtf1 guardada}"));
    const QString before = main()->windowTitle();
    diary->prompt().answer(PromptAnswer::Ok);
    diary->prompt().answerFile(diary->path(diaryFile));
    diary->prompt().answer(PromptAnswer::Ok);
    item(main(), "mnusalvarcomo")->trigger();
    QCOMPARE(diary->prompt().last().text,
             QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório."));
    QCOMPARE(diary->prompt().last().title, QStringLiteral(" Talvoran Zefira"));
    QCOMPARE(main()->windowTitle(), before);
    QCOMPARE(pageCount(*diary), 1);
}

void DiaryPagesTest::loadAnotherWorkSwitchesOnlyToADiary()
{
    diary::DiaryPageWindow* page = diary->openPage();
    type(page, QStringLiteral("na obra padrao"));
    // The action named close opens another work; the models file is refused as not a diary, and
    // the open page and the connection stay as they were.
    diary->prompt().answerFile(diary->path(QStringLiteral("modelosd.mdb")));
    diary->prompt().answer(PromptAnswer::Ok);
    item(main(), "close")->trigger();
    QCOMPARE(diary->prompt().last().text,
             QStringLiteral("O arquivo %1 não é um diário do Talvoran Zefira e não foi aberto.")
                 .arg(QDir::toNativeSeparators(diary->path(QStringLiteral("modelosd.mdb")))));
    QCOMPARE(main()->pages().size(), 1);
    QCOMPARE(diary->program().state().connection.path(), diary->path(diaryFile));

    const QString other = diary->path(QStringLiteral("outra.dat"));
    // A copy of the fixture's 000.000 file is accepted as a diary with no pages.
    QVERIFY(QFile::copy(diary->path(QStringLiteral("000.000")), other));
    diary->prompt().answerFile(other);
    // Yes answers the page's save question, so the typed text goes into the old work before the
    // switch.
    diary->prompt().answer(PromptAnswer::Yes); // the page's question: saved into the old work
    // The toolbar setting changed before the switch is still checked after it.
    item(main(), "mnuViewToolbar")->trigger();
    item(main(), "close")->trigger();
    QCOMPARE(diary->prompt().asked()[0].text, QStringLiteral("Abrir Zefira"));
    QCOMPARE(main()->windowTitle(),
             QStringLiteral("  Talvoran Zefira: ") + QDir::toNativeSeparators(other));
    QVERIFY(storedPage(*diary, today).toString().contains(QStringLiteral("padr")));
    QCOMPARE(pageCount(*diary, QStringLiteral("outra.dat")), 0);
    QVERIFY(item(main(), "mnuViewToolbar")->isChecked());

    // Pages saved now go to the new work only; the old diary keeps its single row.
    page = diary->openPage();
    type(page, QStringLiteral("na outra"));
    item(main(), "mnuFileSave")->trigger();
    QCOMPARE(pageCount(*diary, QStringLiteral("outra.dat")), 1);
    QCOMPARE(pageCount(*diary), 1);
}

// A work's diary copied from a disc: marked read-only, it opens to be read, says so in the
// title, and a save says why it cannot be written, the file left as it was.
void DiaryPagesTest::aReadOnlyDiaryOpensToBeRead()
{
    main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main()));
    diary::DiaryPageWindow* page = diary->openPage();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Concretagem"));
    // The first word is saved so the read-only copy holds it, and the window is closed so the
    // switch raises no save question.
    pressKeys({Qt::CTRL | Qt::Key_S});
    page->parentWidget()->close();
    const QString other = diary->path(QStringLiteral("somente leitura.dat"));
    QVERIFY(QFile::copy(diary->path(diaryFile), other));
    // Read permission only, for owner, group and others.
    QVERIFY(QFile::setPermissions(other, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = md5Of(other);
    diary->prompt().answerFile(other);
    item(main(), "close")->trigger();
    // Only the file dialog: opening a read-only diary raises no box, and the title says it is
    // read-only.
    QCOMPARE(diary->prompt().asked().size(), 1);
    QCOMPARE(main()->windowTitle(), QStringLiteral("  Talvoran Zefira: ") +
                                        QDir::toNativeSeparators(other) +
                                        QStringLiteral(" (somente leitura)"));

    page = diary->openPage();
    QCOMPARE(page->page()->toPlainText(), QStringLiteral("Concretagem"));
    QCOMPARE(QApplication::focusWidget(), page->page());
    pressKeys({Qt::CTRL | Qt::Key_End});
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" da laje"));
    // Ok answers the box that explains why the save fails.
    diary->prompt().answer(PromptAnswer::Ok);
    pressKeys({Qt::CTRL | Qt::Key_S});
    QCOMPARE(diary->prompt().last().text,
             QStringLiteral("O arquivo %1 é somente leitura: ele não pode ser gravado.\r\n"
                            "A página não foi salva.")
                 .arg(QDir::toNativeSeparators(other)));
    QCOMPARE(diary->prompt().last().title, QStringLiteral(" Talvoran Zefira"));
    QCOMPARE(diary->prompt().last().icon, platform::PromptIcon::Exclamation);
    // The page stays edited and the file's hash matches the one taken before opening it.
    QVERIFY(page->unsavedEdits);
    QCOMPARE(md5Of(other), before);
}

// Another work's diary that cannot be opened is refused in one box that names the file and says
// what is wrong with it, as the suite refuses its files; the file stays as it was and the
// program stays on the work it had.
void DiaryPagesTest::anotherWorkIsRefused_data()
{
    QTest::addColumn<FileFault>("fault");
    QTest::addColumn<QString>("refusal");
    // Both a foreign file and an empty one get the same refusal.
    const QString notADiary =
        QStringLiteral("O arquivo %1 não é um diário do Talvoran Zefira e não foi aberto.");
    QTest::newRow("missing") << FileFault::Missing << "O arquivo %1 não foi encontrado.";
    QTest::newRow("a folder") << FileFault::Folder << "%1 é uma pasta, não um arquivo.";
    QTest::newRow("unreadable") << FileFault::Unreadable
                                << "O arquivo %1 não pode ser lido: não há permissão de leitura.";
    QTest::newRow("locked") << FileFault::Locked << "O arquivo %1 está em uso por outro programa.";
    QTest::newRow("not ours") << FileFault::NotOurs << notADiary;
    QTest::newRow("empty") << FileFault::Empty << notADiary;
    QTest::newRow("damaged") << FileFault::Damaged << "O arquivo %1 está danificado.";
}

void DiaryPagesTest::anotherWorkIsRefused()
{
    QFETCH(FileFault, fault);
    QFETCH(QString, refusal);
    diary::DiaryPageWindow* page = diary->openPage();
    // The page is saved and its window closed first, so switching works raises no save question.
    type(page, QStringLiteral("Concretagem"));
    item(main(), "mnuFileSave")->trigger();
    page->parentWidget()->close();
    const QString other = diary->path(QStringLiteral("outra obra.dat"));
    QVERIFY(QFile::copy(diary->path(diaryFile), other));
    // Damages the copy in the way the row names; the table name is passed for the faults that need
    // it.
    const FaultyFile faulty(other, fault, QStringLiteral("tbDiary"));
    QVERIFY(faulty.isMade());
    diary->prompt().answerFile(other);
    diary->prompt().answer(PromptAnswer::Ok);
    item(main(), "close")->trigger();

    // The file dialog and the one refusal box, naming the native path with an exclamation icon.
    QCOMPARE(diary->prompt().asked().size(), 2); // the dialog and one box
    QCOMPARE(diary->prompt().last().text, refusal.arg(QDir::toNativeSeparators(other)));
    QCOMPARE(diary->prompt().last().icon, platform::PromptIcon::Exclamation);
    // The program stays on its own diary and the faulty file's bytes are as they were made.
    QCOMPARE(diary->program().state().connection.path(), diary->path(diaryFile));
    QVERIFY(faulty.isUnchanged());
}

void DiaryPagesTest::exportExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    // ".RTF" is added unless the name already ends in rtf in any case; another extension keeps it
    // and gets ".RTF" after it.
    QTest::newRow("no extension") << "pagina"
                                  << "pagina.RTF";
    QTest::newRow("upper") << "pagina.RTF"
                           << "pagina.RTF";
    QTest::newRow("mixed") << "pagina.rTf"
                           << "pagina.rTf";
    QTest::newRow("other extension") << "pagina.txt"
                                     << "pagina.txt.RTF";
}

void DiaryPagesTest::exportExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    diary::DiaryPageWindow* page = diary->openPage();
    type(page, QStringLiteral("Relatorio"));
    const QString folder = QFileInfo(diary->path(diaryFile)).path();
    diary->prompt().answerFile(QDir(folder).filePath(name));
    item(main(), "mnuExport")->trigger();
    // The last prompt is the save dialog, titled Save.
    QCOMPARE(diary->prompt().last().text, QStringLiteral("Save"));
    QFile file(QDir(folder).filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("{\\rtf"));
    // When the extension was added, no file exists under the typed name.
    if (name != written)
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(name)));
}

// The user types a name and presses Enter in the folder the dialog shows: the user's own, not
// the image the program runs from, which the fixture keeps apart.
void DiaryPagesTest::exportStartsAmongTheUsersFiles()
{
    diary::DiaryPageWindow* page = diary->openPage();
    type(page, QStringLiteral("Relatorio"));
    // Answers the save dialog with "pagina" in whatever folder the dialog proposed, so the test
    // sees where it starts.
    diary->prompt().improvise([](const ScriptedPrompt::Record& asked) {
        return QVariant(QDir(asked.folder).filePath(QStringLiteral("pagina")));
    });
    item(main(), "mnuExport")->trigger();
    // Cleared at once so no later prompt is answered by this function.
    diary->prompt().improvise({});
    QCOMPARE(diary->prompt().last().kind, ScriptedPrompt::Kind::SaveFile);
    // The dialog starts in the fixture's folder, and the file is written there with ".RTF" added.
    QCOMPARE(QDir(diary->prompt().last().folder), QDir(diary->path({})));
    QFile file(diary->path(QStringLiteral("pagina.RTF")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("{\\rtf"));
}

void DiaryPagesTest::cascadeShowsEveryPage_data()
{
    QTest::addColumn<QSize>("mainSize");
    // True when the work area has room for every page at its size hint.
    QTest::addColumn<bool>("designSize"); // room for every page at the size it is designed for
    QTest::newRow("laptop screen") << QSize(1366, 700) << true;
    QTest::newRow("small main window") << QSize(756, 557) << false;
}

void DiaryPagesTest::cascadeShowsEveryPage()
{
    QFETCH(QSize, mainSize);
    QFETCH(bool, designSize);
    main()->resize(mainSize);
    QList<diary::DiaryPageWindow*> pages;
    for (int n = 0; n < 3; ++n)
        pages.append(diary->openPage());
    auto* workArea = main()->findChild<QMdiArea*>(QStringLiteral("workArea"));

    item(main(), QStringLiteral("mnuWindowCascade"))->trigger();

    const QRect area = workArea->viewport()->rect();
    for (diary::DiaryPageWindow* page : pages) {
        const QRect window = page->parentWidget()->geometry();
        // Every cascaded window keeps its right edge inside the viewport; at the bottom it fits,
        // or the page has shrunk to its minimum height.
        QVERIFY(window.right() <= area.right());
        QVERIFY(window.bottom() <= area.bottom() || page->height() == page->minimumHeight());
        // The editor never gets narrower than 2000 twips.
        QVERIFY(page->page()->width() >= platform::twips(2000));
        if (designSize) {
            // At design size the page keeps its size hint and the editor is 10200 - 3570 - 100 =
            // 6530 twips wide.
            QCOMPARE(page->size(), page->sizeHint());
            QCOMPARE(page->page()->width(), platform::twips(10200 - 3570 - 100));
        }
    }
}

void DiaryPagesTest::tilingLeavesMinimisedWindowsInSight_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("horizontal") << "mnuWindowTileHorizontal";
    QTest::newRow("vertical") << "mnuWindowTileVertical";
}

void DiaryPagesTest::tilingLeavesMinimisedWindowsInSight()
{
    QFETCH(QString, command);
    QList<QMdiSubWindow*> windows;
    for (int n = 0; n < 4; ++n)
        windows.append(qobject_cast<QMdiSubWindow*>(diary->openPage()->parentWidget()));
    windows[1]->showMinimized();
    windows[3]->showMinimized();
    auto* workArea = main()->findChild<QMdiArea*>(QStringLiteral("workArea"));

    item(main(), command)->trigger();

    // After tiling, the minimised windows stay minimised, inside the viewport and clear of both
    // tiles.
    for (QMdiSubWindow* minimised : {windows[1], windows[3]}) {
        QVERIFY(minimised->isMinimized());
        QVERIFY(workArea->viewport()->rect().contains(minimised->geometry()));
        for (QMdiSubWindow* tiled : {windows[0], windows[2]})
            QVERIFY2(!tiled->geometry().intersects(minimised->geometry()),
                     qPrintable(QStringLiteral("a tile ends at %1, a minimised window starts at %2")
                                    .arg(tiled->geometry().bottom())
                                    .arg(minimised->y())));
    }
    // The tiles still take the work area above the minimised windows, to the pixel that an
    // even share leaves over.
    const int tilesBottom =
        std::max(windows[0]->geometry().bottom(), windows[2]->geometry().bottom());
    // The tiles reach down to the minimised row: with minimised windows starting at y 600, the
    // lower tile edge must be at least 598, leaving at most one free pixel row.
    QVERIFY(tilesBottom + 2 >= windows[1]->y());
}

} // namespace tst_diary_pages

// Test entry point macro from TestMain.h; the moc include after it provides the meta-object code
// for the Q_OBJECT class declared in this source file.
SERVENTA_TEST_WIDGETS_MAIN(tst_diary_pages, DiaryPagesTest)
#include "tst_diary_pages.moc"
