/*
 * Tests the diary's search window by driving its controls the way a user would and reading back
 * the results grid, the count label, the prompts shown and the saved settings. Each test gets a
 * fresh DiaryFixture whose init() adds five RTF pages. showSearch() opens the window from the Edit
 * menu and stores it in search, and control() and results() then look up its children by object
 * name. A test queues a prompt answer before any step that raises a message box, because cleanup()
 * fails while the fixture's prompt script still reports anything pending.
 */
#include "DiaryFixture.h"
#include "TestMain.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "diary/DiarySearchWindow.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/Rtf.h"
#include "platform/settings/UserSettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

namespace tst_diary_search {

using platform::PromptAnswer;

namespace {

// Store that setting() reads from. It is the same text as the program title that prompts are
// expected to carry.
const QString settingsName = QStringLiteral(" Talvoran Zefira");
const QString title = QStringLiteral(" Talvoran Zefira");

// Reads a value the search window saved, giving "(none)" when the key is absent, so a missing key
// never equals an expected criterion or "0"/"1".
QString setting(const QString& key)
{
    return platform::UserSettingsStore(settingsName).value(key, QStringLiteral("(none)"));
}

} // namespace

class DiarySearchTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void countsByOptionsAndRange_data();
    void countsByOptionsAndRange();
    void typedWordByWholeWordAndCase_data();
    void typedWordByWholeWordAndCase();
    void emptyTextAndRangeWithoutPages();
    void pagesWithoutTheText();
    void savedCriteriaOnLoading_data();
    void savedCriteriaOnLoading();
    void openingAResult();
    void optionCaptionsShowWhole();
    void digitsTypedIntoADropDownCalendar();

  private:
    diary::DiarySearchWindow* showSearch();
    // Finds a child of the search window by object name. It dereferences search, so showSearch()
    // must have run first.
    template <typename Control> Control* control(const char* name)
    {
        return search->findChild<Control*>(QLatin1String(name));
    }
    void run(const QString& text);
    QString results();
    // Rebuilt in every init() and destroyed in cleanup(), so each test starts from the same five
    // pages and its own settings.
    std::unique_ptr<DiaryFixture> diary;
    diary::DiarySearchWindow* search = nullptr;
};

void DiarySearchTest::init()
{
    diary = std::make_unique<DiaryFixture>();
    QVERIFY(diary->isValid());
    // Page texts chosen for counting: "Obra nova; a obra e as obras" has one "Obra", one "obra"
    // and one "obras". The 2 March page holds a single bold "obra", "aaaa" and "aaa" test
    // overlapping matches, and the 2024 page lies outside every 2025 range.
    const QList<QPair<QDate, QString>> pages{{QDate(2025, 3, 10), "Obra nova; a obra e as obras"},
                                             {QDate(2025, 3, 2), "{\\b obra}"},
                                             {QDate(2025, 4, 5), "aaaa"},
                                             {QDate(2025, 4, 6), "aaa"},
                                             {QDate(2024, 12, 31), "obra velha"}};
    for (const auto& [day, text] : pages)
        diary->addPage(day, QStringLiteral("{\\rtf1\\ansi %1\\par}").arg(text));
}

void DiarySearchTest::cleanup()
{
    // Read before the fixture is destroyed; the comparison comes last so the fixture is released
    // even when it fails.
    const int unanswered = diary->prompt().pending();
    search = nullptr;
    diary.reset();
    QCOMPARE(unanswered, 0);
}

diary::DiarySearchWindow* DiarySearchTest::showSearch()
{
    diary->start();
    diary->menuItem(QStringLiteral("mnuEditFind"))->trigger();
    // Null when the menu item did not load "frmFind"; callers check the result with QVERIFY.
    search = diary->program().windows().loaded<diary::DiarySearchWindow>(QStringLiteral("frmFind"));
    return search;
}

void DiarySearchTest::run(const QString& text)
{
    auto* box = control<platform::rtf::RichTextBox>("txtFind");
    box->setPlainText(text);
    QTest::mouseClick(control<QPushButton>("cmdFind"), Qt::LeftButton);
}

// The grid's rows as "day:count", comma separated.
QString DiarySearchTest::results()
{
    auto* grid = control<QTableWidget>("msfgResults");
    QStringList rows;
    // Column 0 holds the day as dd-MM-yyyy and column 1 the count of matches on that day.
    for (int row = 0; row < grid->rowCount(); ++row)
        rows << grid->item(row, 0)->text() + u':' + grid->item(row, 1)->text();
    return rows.join(u',');
}

void DiarySearchTest::countsByOptionsAndRange_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<QDate>("otherEnd");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("total");
    // A day in the middle of the month, which shows that the month and year options cover the
    // whole period around the picked day.
    const QDate march(2025, 3, 20);
    // March holds the pages of 2 and 10 March: without case or word limits, 10 March counts Obra,
    // obra and obras (3) and 2 March counts its bold obra (1), 4 in all.
    QTest::newRow("month, any case anywhere") << "Month" << march << QDate() << "Obra" << false
                                              << false << "02-03-2025:1,10-03-2025:3" << 4;
    // Whole words drop "obras", leaving 2 on 10 March; the bold word on 2 March still counts.
    QTest::newRow("month, whole words") << "Month" << march << QDate() << "Obra" << true << false
                                        << "02-03-2025:1,10-03-2025:2" << 3;
    // Exact case keeps only the capital "Obra" at the start of the 10 March page; the 2 March word
    // is lower case, so that day has no row at all.
    QTest::newRow("month, matching case")
        << "Month" << march << QDate() << "Obra" << false << true << "10-03-2025:1" << 1;
    // Matches do not overlap: "aaaa" holds "aa" twice and "aaa" once, 3 in all.
    QTest::newRow("year, never overlapping")
        << "Year" << march << QDate() << "aa" << false << false << "05-04-2025:2,06-04-2025:1" << 3;
    QTest::newRow("whole diary in date order")
        << "FullDiary" << march << QDate() << "obra" << false << false
        << "31-12-2024:1,02-03-2025:1,10-03-2025:3" << 5;
    // The two ends are given latest first, yet the span still runs from 1 December 2024 to 5 March
    // 2025, which takes in 31 December and 2 March but not 10 March.
    QTest::newRow("other, given backwards")
        << "Other" << QDate(2025, 3, 5) << QDate(2024, 12, 1) << "obra" << false << false
        << "31-12-2024:1,02-03-2025:1" << 2;
    QTest::newRow("day") << "Day" << QDate(2025, 3, 10) << QDate() << "obra" << false << false
                         << "10-03-2025:3" << 3;
}

void DiarySearchTest::countsByOptionsAndRange()
{
    QFETCH(QString, range);
    QFETCH(QDate, picked);
    QFETCH(QDate, otherEnd);
    QFETCH(QString, text);
    QFETCH(bool, wholeWord);
    QFETCH(bool, matchCase);
    QFETCH(QString, rows);
    QFETCH(int, total);
    QVERIFY(showSearch());
    QCOMPARE(search->windowTitle(), QStringLiteral("  Localizar em todo o Zefira"));
    // With no saved criterion the window opens on the Day option, and frPB stays hidden until a
    // search has run.
    QVERIFY(control<QRadioButton>("optDay")->isChecked());
    QVERIFY(!control<QWidget>("frPB")->isVisibleTo(search));
    // The date box that goes with each option; the whole diary has none, so no date is set for it.
    const QHash<QString, QPair<const char*, const char*>> options{
        {"Day", {"optDay", "dtpDay"}},
        {"Month", {"optMonth", "dtpMonth"}},
        {"Year", {"optYear", "dtpYear"}},
        {"FullDiary", {"optFullDiary", nullptr}},
        {"Other", {"optOther", "DTPOth1"}}};
    control<QRadioButton>(options[range].first)->setChecked(true);
    // The picker of the chosen option must be enabled before it can take the date.
    if (options[range].second) {
        auto* pickerBox = control<QDateEdit>(options[range].second);
        QVERIFY(pickerBox->isEnabled());
        pickerBox->setDate(picked);
    }
    if (otherEnd.isValid())
        control<QDateEdit>("DTPOth2")->setDate(otherEnd);
    // dtpDay is enabled only while Day is chosen, so choosing any other option disables it.
    QCOMPARE(control<QDateEdit>("dtpDay")->isEnabled(), range == QLatin1String("Day"));
    control<QCheckBox>("chkWholeWord")->setChecked(wholeWord);
    control<QCheckBox>("chkMatchCase")->setChecked(matchCase);
    run(text);
    QCOMPARE(results(), rows);
    QCOMPARE(control<QLabel>("lblResultsFound")->text(),
             QStringLiteral("Results Found : ") + QString::number(total));
    QVERIFY(control<QWidget>("frPB")->isVisibleTo(search));
    // A search that finds pages saves the range and both boxes, with the boxes stored as "1" or
    // "0".
    QCOMPARE(setting("Default_Search_Criteria"), range);
    QCOMPARE(setting("WholeWord"), wholeWord ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(setting("MatchCase"), matchCase ? QStringLiteral("1") : QStringLiteral("0"));
}

// With "Laje" or "laje" on the three May pages: 2 May reads "Laje do térreo; a laje e as lajes"
// and 3 May reads "lajeado, LAJE", a line break, then "laje". 4 May holds only "Lajeamento". The
// total is a string here because it is joined straight onto the label text.
void DiarySearchTest::typedWordByWholeWordAndCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("total");
    QTest::newRow("any case, inside longer words")
        << "Laje" << false << false << "02-05-2025:3,03-05-2025:3,04-05-2025:1"
        << "7";
    QTest::newRow("whole words") << "Laje" << true << false << "02-05-2025:2,03-05-2025:2"
                                 << "4";
    // Exact case "Laje" finds the first word of 2 May and the start of "Lajeamento"; "LAJE" and
    // every lower-case form miss.
    QTest::newRow("capital initial") << "Laje" << false << true << "02-05-2025:1,04-05-2025:1"
                                     << "2";
    QTest::newRow("small letters") << "laje" << false << true << "02-05-2025:2,03-05-2025:2"
                                   << "4";
    QTest::newRow("whole words, capital initial") << "Laje" << true << true << "02-05-2025:1"
                                                  << "1";
    // Whole word and exact case "laje": the middle word on 2 May and the last word on 3 May;
    // "lajes" and "lajeado" are longer words.
    QTest::newRow("whole words, small letters")
        << "laje" << true << true << "02-05-2025:1,03-05-2025:1"
        << "2";
}

// The word typed key by key, the boxes ticked and the whole diary chosen by clicks, Enter in
// the box: a whole word never counts inside a longer one, and exact case tells "Laje" from
// "laje", whatever the formats and line breaks of the page. The pages' words are read without a
// rich-text document built for each, which took most of a search's time on a diary of years.
void DiarySearchTest::typedWordByWholeWordAndCase()
{
    QFETCH(QString, typed);
    QFETCH(bool, wholeWord);
    QFETCH(bool, matchCase);
    QFETCH(QString, rows);
    QFETCH(QString, total);
    // "la" in bold followed by plain "je" must still read as one word "laje", so a match can cross
    // a change of format.
    diary->addPage(QDate(2025, 5, 2),
                   "{\\rtf1\\ansi Laje do t\\'e9rreo; a {\\b la}je e as lajes\\par}");
    diary->addPage(QDate(2025, 5, 3), "{\\rtf1\\ansi lajeado, LAJE\\line laje\\par}");
    diary->addPage(QDate(2025, 5, 4), "{\\rtf1\\ansi Lajeamento\\par}");
    QVERIFY(QTest::qWaitForWindowExposed(showSearch()));
    auto* wholeWordBox = control<QCheckBox>("chkWholeWord");
    auto* matchCaseBox = control<QCheckBox>("chkMatchCase");
    QVERIFY(!wholeWordBox->isChecked() && !matchCaseBox->isChecked());
    QTest::mouseClick(control<QRadioButton>("optFullDiary"), Qt::LeftButton);
    if (wholeWord)
        QTest::mouseClick(wholeWordBox, Qt::LeftButton);
    if (matchCase)
        QTest::mouseClick(matchCaseBox, Qt::LeftButton);
    auto* findBox = control<platform::rtf::RichTextBox>("txtFind");
    // Clicking the viewport puts the focus in the find box, so every key that follows lands there.
    QTest::mouseClick(findBox->viewport(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), findBox);
    for (const QChar key : typed)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    QCOMPARE(findBox->toPlainText(), typed);
    // The counter must not change across the search, which proves the pages were scanned without
    // filling a rich-text document.
    const int documentsBefore = platform::rtf::documentsFilled();
    // Enter in the find box starts the search, just as the Find button does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(results(), rows);
    QCOMPARE(platform::rtf::documentsFilled(), documentsBefore);
    QCOMPARE(control<QLabel>("lblResultsFound")->text(),
             QStringLiteral("Results Found : ") + total);
}

void DiarySearchTest::emptyTextAndRangeWithoutPages()
{
    QVERIFY(showSearch());
    // The answer is queued before the search, because the empty-text message comes up during
    // run().
    diary->prompt().answer(PromptAnswer::Ok);
    run(QString());
    QCOMPARE(diary->prompt().last().text,
             QStringLiteral("Entre com a palavra ou a frase a ser procurada!!"));
    QCOMPARE(diary->prompt().last().icon, platform::PromptIcon::Information);
    // The prompt carries the program title, which is the same text as the settings name.
    QCOMPARE(diary->prompt().last().title, title);

    control<QRadioButton>("optFullDiary")->setChecked(true);
    run(QStringLiteral("obra"));
    // Five matches over the whole diary, spread over three days, which are the rows checked below.
    QCOMPARE(control<QLabel>("lblResultsFound")->text(), QStringLiteral("Results Found : 5"));

    // A span without pages leaves the last results shown.
    control<QRadioButton>("optOther")->setChecked(true);
    control<QDateEdit>("DTPOth1")->setDate(QDate(2020, 1, 1));
    control<QDateEdit>("DTPOth2")->setDate(QDate(2020, 2, 1));
    // This second answer is used by the message about a span that holds no pages.
    diary->prompt().answer(PromptAnswer::Ok);
    run(QStringLiteral("obra"));
    QCOMPARE(diary->prompt().last().text,
             QStringLiteral("Não há diário a ser procurado no período especificado!!"));
    QCOMPARE(diary->prompt().last().icon, platform::PromptIcon::Exclamation);
    // The three rows of the whole-diary search stay in the grid.
    QCOMPARE(control<QTableWidget>("msfgResults")->rowCount(), 3);
    QCOMPARE(control<QLabel>("lblResultsFound")->text(), QStringLiteral("Results Found : 5"));
    // The failed search saves nothing, so the criterion is still the one from the search that
    // found pages.
    QCOMPARE(setting("Default_Search_Criteria"), QStringLiteral("FullDiary"));
}

void DiarySearchTest::pagesWithoutTheText()
{
    QVERIFY(showSearch());
    control<QRadioButton>("optFullDiary")->setChecked(true);
    run(QStringLiteral("obra"));
    // The first search finds pages and raises no prompt; the answer is meant for the "not found"
    // message that follows.
    diary->prompt().answer(PromptAnswer::Ok);
    control<QRadioButton>("optYear")->setChecked(true);
    control<QDateEdit>("dtpYear")->setDate(QDate(2025, 1, 1));
    run(QStringLiteral("viga [pré-moldada]"));
    QCOMPARE(diary->prompt().last().text, QStringLiteral("Texto não encontrado!!"));
    // Unlike a span without pages, a search that finds no text empties the grid but keeps its
    // header and sets the count to zero.
    QCOMPARE(control<QTableWidget>("msfgResults")->rowCount(), 0);
    QCOMPARE(control<QTableWidget>("msfgResults")->horizontalHeaderItem(1)->text(),
             QStringLiteral("Result"));
    QCOMPARE(control<QLabel>("lblResultsFound")->text(), QStringLiteral("Results Found : 0"));
    // The year option is not saved, because that search found nothing.
    QCOMPARE(setting("Default_Search_Criteria"), QStringLiteral("FullDiary"));
}

void DiarySearchTest::savedCriteriaOnLoading_data()
{
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QString>("wholeWord");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("wholeWordTicked");
    QTest::addColumn<QString>("report");
    // "1" in the saved settings ticks Whole word, and a known criterion selects its option.
    QTest::newRow("month") << "Month"
                           << "1"
                           << "optMonth" << true << QString();
    // A criterion the window does not know, or an empty one, falls back to the Other option.
    QTest::newRow("misspelt") << "Mes"
                              << "0"
                              << "optOther" << false << QString();
    QTest::newRow("empty") << ""
                           << "0"
                           << "optOther" << false << QString();
    // A value that is not a number gives a load error report built by the fixture, yet the Year
    // option is still selected and the window is still shown.
    QTest::newRow("check box not a number")
        << "Year"
        << "sim"
        << "optYear" << false
        << DiaryFixture::report(QStringLiteral("Ocorreu um erro ao carregar o novo diário!!"),
                                QStringLiteral("Tipos incompatíveis"), 13,
                                QStringLiteral("Form_Load"));
}

void DiarySearchTest::savedCriteriaOnLoading()
{
    QFETCH(QString, criterion);
    QFETCH(QString, wholeWord);
    QFETCH(QString, selected);
    QFETCH(bool, wholeWordTicked);
    QFETCH(QString, report);
    platform::UserSettingsStore settings(settingsName);
    settings.setValue(QStringLiteral("Default_Search_Criteria"), criterion);
    settings.setValue(QStringLiteral("WholeWord"), wholeWord);
    // An answer is queued only when an error report is expected, so that cleanup finds nothing
    // pending.
    if (!report.isEmpty())
        diary->prompt().answer(PromptAnswer::Ok);
    QVERIFY(showSearch());
    QVERIFY(control<QRadioButton>(qPrintable(selected))->isChecked());
    QCOMPARE(control<QCheckBox>("chkWholeWord")->isChecked(), wholeWordTicked);
    if (!report.isEmpty())
        QCOMPARE(diary->prompt().last().text, report);
    QVERIFY(search->isVisible());
}

void DiarySearchTest::openingAResult()
{
    QVERIFY(showSearch());
    auto* grid = control<QTableWidget>("msfgResults");
    // A grid with only its header opens nothing.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(diary->program().state().openPageCount, 0);

    control<QRadioButton>("optMonth")->setChecked(true);
    control<QDateEdit>("dtpMonth")->setDate(QDate(2025, 3, 1));
    run(QStringLiteral("obra"));
    // Row 1 is 10 March, because 2 March comes first in date order.
    const QPoint cell = grid->visualItemRect(grid->item(1, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    // A single click selects the row first, then the double-click opens that day.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    diary::DiaryMainWindow* main = diary->program().mainWindow();
    diary::DiaryPageWindow* page = main->activePage();
    QVERIFY(page);
    QCOMPARE(page->shownDay, QDate(2025, 3, 10));
    // The page opens with its first match selected: "Obra" at position 0, written with the page's
    // own capital.
    QCOMPARE(page->page()->textCursor().selectionStart(), 0);
    QCOMPARE(page->page()->textCursor().selectedText(), QStringLiteral("Obra"));
    // Selecting the match does not count as an edit, and the opening-from-search flag is cleared
    // once the page is open.
    QVERIFY(!page->unsavedEdits);
    QVERIFY(!diary->program().state().openingFromSearch);
    QCOMPARE(main->toolbarButton("Close")->toolTip(), QStringLiteral("Fechar Janela"));
    QVERIFY(search->isVisible());

    // Enter opens the same day in a second window.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    // A day that is already open is opened again in a new window, not brought forward, so two
    // pages are counted.
    QCOMPARE(main->pages().size(), 2);
    QCOMPARE(main->activePage()->shownDay, QDate(2025, 3, 10));
    QCOMPARE(diary->program().state().openPageCount, 2);
}

void DiarySearchTest::optionCaptionsShowWhole()
{
    showSearch();
    auto* wholeWord = search->findChild<QCheckBox*>(QStringLiteral("chkWholeWord"));
    auto* matchCase = search->findChild<QCheckBox*>(QStringLiteral("chkMatchCase"));
    // "&" marks v as the box's access letter.
    QCOMPARE(wholeWord->text(), QStringLiteral("Pala&vras inteiras"));
    for (QCheckBox* box : {wholeWord, matchCase}) {
        // A box narrower than its size hint would cut its caption; the caption text is printed
        // when the check fails.
        QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
        QVERIFY(box->parentWidget()->rect().contains(box->geometry()));
    }
    QVERIFY(!wholeWord->geometry().intersects(matchCase->geometry()));
}

// Digits typed into a date box's drop-down calendar open no date editor of their own, and
// closing the search right after them leaves nothing behind.
void DiarySearchTest::digitsTypedIntoADropDownCalendar()
{
    QVERIFY(QTest::qWaitForWindowExposed(showSearch()));
    auto* day = control<QDateEdit>("dtpDay");
    QVERIFY(day->isEnabled());
    const QDate shown = day->date();
    // A click 4 pixels inside the right edge hits the drop-down arrow, which opens the calendar
    // popup.
    QTest::mouseClick(day, Qt::LeftButton, {}, QPoint(day->width() - 4, day->height() / 2));
    QCalendarWidget* calendar = day->calendarWidget();
    QTRY_VERIFY(calendar->isVisible());
    for (const char key : {'2', '0', '1'})
        QTest::keyClick(QApplication::focusWidget(), key);
    const QList<QLabel*> labels = calendar->findChildren<QLabel*>();
    // A QCalendarWidget that starts editing a date from typed digits shows a label, so no label
    // may be visible.
    QVERIFY(std::none_of(labels.begin(), labels.end(),
                         [](const QLabel* label) { return label->isVisible(); }));
    QCOMPARE(day->date(), shown);
    // close() must succeed right after the typed digits, with no editor left open.
    QVERIFY(search->close());
}

} // namespace tst_diary_search

SERVENTA_TEST_WIDGETS_MAIN(tst_diary_search, DiarySearchTest)
#include "tst_diary_search.moc"
