/*
 * Searches the diary's pages within a chosen range of days for a text and lists the days that hold
 * it, with the number of matches on each. The constructor places the controls in twips and ends
 * with load, which restores the saved range and match options. findInRange drives a search:
 * countPagesInRange counts the pages of the chosen span and keeps that span in countedSpan, then
 * scanPages reads every page of the same span and fills the grid. openResult opens the day of a
 * grid row in a new page window, with state.openingFromSearch set during the opening, and repeats
 * the search on that page.
 */
#include "diary/DiarySearchWindow.h"

#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "diary/DiaryState.h"
#include "diary/ErrorReports.h"
#include "diary/PageFind.h"
#include "platform/locale/Numbers.h"
#include "platform/prompt/Prompt.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/Rtf.h"
#include "platform/settings/UserSettingsStore.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "shell/Colours.h"
#include "shell/ControlKit.h"
#include "shell/TwipsGeometry.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>

namespace diary {

namespace {

using shell::setGeometryTwips;

// Prefix of the results label; scanPages appends the total number of matches to it.
const QString resultsLabel = QStringLiteral("Results Found : ");

// The setting's text of each range, in the order the options are tested.
const QStringList rangeNames{QStringLiteral("Day"), QStringLiteral("Month"), QStringLiteral("Year"),
                             QStringLiteral("FullDiary"), QStringLiteral("Other")};

// Date edit with a display format and a pop-up calendar. Only the shown part of the date depends
// on the format: the whole date is kept, and spanOf widens it to the range.
QDateEdit* picker(QWidget* parent, const QString& name, const QString& format)
{
    auto* edit = shell::kit::named<QDateEdit>(parent, name);
    edit->setDisplayFormat(format);
    edit->setCalendarPopup(true);
    // The pop-up uses the kit's month calendar, made with no parent, in place of the default one.
    edit->setCalendarWidget(shell::kit::monthCalendar(nullptr, {}));
    return edit;
}

// Radio button with caption and tool tip. The five options share one frame, so Qt keeps at most
// one of them checked.
QRadioButton* option(QWidget* parent, const QString& name, const QString& caption,
                     const QString& tip)
{
    auto* button = shell::kit::named<QRadioButton>(parent, name);
    button->setText(caption);
    button->setToolTip(tip);
    return button;
}

// Checks a stored 0/1 setting. Text that is not a whole number gives the first error, and a number
// other than 0 or 1, such as 5, gives the second. Both return nullopt with the error filled in;
// "0" and "1" come back as 0 and 1.
std::optional<int> checkValue(const QString& text, shell::ErrorInfo* error)
{
    const std::optional<int> value = platform::readWholeNumber(text);
    if (!value) {
        *error = {QStringLiteral("Tipos incompatíveis"), 13};
        return std::nullopt;
    }
    if (*value != 0 && *value != 1) {
        *error = {QStringLiteral("Valor de propriedade inválido"), 380};
        return std::nullopt;
    }
    return value;
}

} // namespace

// Widens the picked date to the days searched. Month ends the day before the 1st of the following
// month, so a February day in a leap year ends on the 29th. Year spans 1 January to 31 December.
// Full diary yields nullopt, no span, which is handed on unchanged to countPages and readPages.
std::optional<DaySpan> spanOf(SearchRange range, const QDate& picked, const QDate& otherEnd)
{
    switch (range) {
    case SearchRange::Day:
        return DaySpan{picked, picked};
    case SearchRange::Month: {
        const QDate first(picked.year(), picked.month(), 1);
        return DaySpan{first, first.addMonths(1).addDays(-1)};
    }
    case SearchRange::Year:
        return DaySpan{QDate(picked.year(), 1, 1), QDate(picked.year(), 12, 31)};
    case SearchRange::FullDiary:
        return std::nullopt;
    case SearchRange::Other:
        // A span given backwards means the same days.
        return DaySpan{std::min(picked, otherEnd), std::max(picked, otherEnd)};
    }
    // Reached only for a value outside the five ranges.
    return std::nullopt;
}

// Builds a fixed-size dialog from twips positions. load comes last because it sets dates, options
// and checks on the widgets made above.
DiarySearchWindow::DiarySearchWindow(DiaryState& state, DiaryMainWindow& main, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      state(state), main(main)
{
    using namespace shell::kit;
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("  Localizar em todo o Zefira"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, shell::sand);
    setPalette(colours);
    setAutoFillBackground(true);
    setFixedSize(platform::twips(9633), platform::twips(3120));

    auto* findLabel = label(this, QStringLiteral("Label1"), QStringLiteral("Di&gite aqui"));
    setGeometryTwips(findLabel, 120, 120, 1500, 240);
    findBox = named<platform::rtf::RichTextBox>(this, QStringLiteral("txtFind"));
    findBox->setAcceptRichText(false);
    findBox->setLineWrapMode(QTextEdit::NoWrap);
    findBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    findBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Filtered so that eventFilter handles focus and Enter on the search box.
    findBox->installEventFilter(this);
    setGeometryTwips(findBox, 120, 360, 3600, 330);
    findLabel->setBuddy(findBox);
    findButton = button(this, QStringLiteral("cmdFind"), QStringLiteral("&Procurar"),
                        QStringLiteral("Procura o texto digitado em todo o Zefira"));
    setGeometryTwips(findButton, 3840, 360, 1215, 345);
    cancelButton = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancelar"),
                          QStringLiteral("Fecha o formulário"));
    setGeometryTwips(cancelButton, 3840, 780, 1215, 345);

    auto* matchOptionsBox = named<QGroupBox>(this, QStringLiteral("Frame1"));
    setGeometryTwips(matchOptionsBox, 120, 780, 3600, 495);
    wholeWordCheck =
        checkBox(matchOptionsBox, QStringLiteral("chkWholeWord"),
                 QStringLiteral("Pala&vras inteiras"), QStringLiteral("Looks for Whole Word"));
    setGeometryTwips(wholeWordCheck, 120, 150, 1700, 285);
    matchCaseCheck =
        checkBox(matchOptionsBox, QStringLiteral("chkMatchCase"), QStringLiteral("F&rases exatas"),
                 QStringLiteral("Looks for Matching Case only"));
    setGeometryTwips(matchCaseCheck, 1900, 150, 1600, 285);
    // The design's widths cut "Palavras inteiras" in common fonts: each box takes the width its
    // caption asks, the second one moved clear of the first.
    for (QCheckBox* box : {wholeWordCheck, matchCaseCheck})
        box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
    matchCaseCheck->move(std::max(matchCaseCheck->x(), wholeWordCheck->geometry().right() + 1),
                         matchCaseCheck->y());

    auto* rangeFrame = frame(this, QStringLiteral("Frame2"), QStringLiteral("Buscar em"));
    setGeometryTwips(rangeFrame, 120, 1350, 4935, 1650);
    dayOption = option(rangeFrame, QStringLiteral("optDay"), QStringLiteral("&Dia"),
                       QStringLiteral("Searches in the Specific Day"));
    monthOption = option(rangeFrame, QStringLiteral("optMonth"), QStringLiteral("&Mês"),
                         QStringLiteral("Searches in the Specific Month"));
    yearOption = option(rangeFrame, QStringLiteral("optYear"), QStringLiteral("&Ano"),
                        QStringLiteral("Searches in the Specific Year"));
    fullDiaryOption =
        option(rangeFrame, QStringLiteral("optFullDiary"), QStringLiteral("&Todo Zefira"),
               QStringLiteral("Searches the Whole Diary"));
    otherOption = option(rangeFrame, QStringLiteral("optOther"), QStringLiteral("&Outros"),
                         QStringLiteral("Searches in the Specified Dates"));
    // The day and custom-span pickers use the locale's short date; the month and year pickers show
    // only their own parts.
    const QString shortDate = QLocale().dateFormat(QLocale::ShortFormat);
    dayPicker = picker(rangeFrame, QStringLiteral("dtpDay"), shortDate);
    monthPicker = picker(rangeFrame, QStringLiteral("dtpMonth"), QStringLiteral("MMMM-yyyy"));
    yearPicker = picker(rangeFrame, QStringLiteral("dtpYear"), QStringLiteral("yyyy"));
    otherFromPicker = picker(rangeFrame, QStringLiteral("DTPOth1"), shortDate);
    otherToPicker = picker(rangeFrame, QStringLiteral("DTPOth2"), shortDate);
    auto* rangeToLabel = label(rangeFrame, QStringLiteral("Label2"), QStringLiteral("a"));
    rangeToLabel->setAlignment(Qt::AlignCenter);
    setGeometryTwips(dayOption, 120, 270, 1000, 285);
    setGeometryTwips(dayPicker, 1200, 240, 1560, 315);
    setGeometryTwips(fullDiaryOption, 3060, 270, 1700, 285);
    setGeometryTwips(monthOption, 120, 600, 1000, 285);
    setGeometryTwips(monthPicker, 1200, 570, 2200, 315);
    setGeometryTwips(yearOption, 120, 930, 1000, 285);
    setGeometryTwips(yearPicker, 1200, 900, 1000, 315);
    setGeometryTwips(otherOption, 120, 1260, 1000, 285);
    setGeometryTwips(otherFromPicker, 1200, 1230, 1560, 315);
    setGeometryTwips(rangeToLabel, 2760, 1260, 300, 285);
    setGeometryTwips(otherToPicker, 3060, 1230, 1560, 315);

    auto* resultsFrame = frame(this, QStringLiteral("Frame3"), QStringLiteral("Resultado "));
    setGeometryTwips(resultsFrame, 5160, 120, 4350, 2310);
    // Column 0 holds the day as dd-MM-yyyy, which openResult parses by position; column 1 holds
    // the number of matches found that day.
    resultsGrid = named<QTableWidget>(resultsFrame, QStringLiteral("msfgResults"));
    resultsGrid->setColumnCount(2);
    resultsGrid->verticalHeader()->hide();
    resultsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    resultsGrid->setToolTip(QStringLiteral("Double Click to Open Diary"));
    // Filtered so that Enter on a row opens it, the same as a double click.
    resultsGrid->installEventFilter(this);
    setGeometryTwips(resultsGrid, 120, 240, 4110, 1950);

    // The progress bar and the results label occupy the same place. The bar is raised above the
    // label while pages are read and hidden afterwards, so the label with the total shows. The
    // frame is hidden until a scan first shows it.
    progressFrame = named<QFrame>(this, QStringLiteral("frPB"));
    setGeometryTwips(progressFrame, 5160, 2520, 4350, 420);
    progressBar = named<QProgressBar>(progressFrame, QStringLiteral("PB1"));
    setGeometryTwips(progressBar, 60, 60, 4230, 300);
    resultsFoundLabel = label(progressFrame, QStringLiteral("lblResultsFound"), resultsLabel);
    setGeometryTwips(resultsFoundLabel, 60, 60, 4230, 300);
    resultsFoundLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resultsFoundLabel->setAutoFillBackground(true);
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    resultsFoundLabel->setFont(bold);
    QPalette labelColours = resultsFoundLabel->palette();
    labelColours.setColor(QPalette::Window, QColor(255, 192, 128));
    resultsFoundLabel->setPalette(labelColours);
    progressFrame->hide();

    connect(findButton, &QPushButton::clicked, this, &DiarySearchWindow::findInRange);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(resultsGrid, &QTableWidget::cellDoubleClicked, this, &DiarySearchWindow::openResult);
    // toggled fires for the button being turned off too; only the button turned on hands its range
    // to selectRange.
    const QList<QPair<QRadioButton*, SearchRange>> options{
        {dayOption, SearchRange::Day},
        {monthOption, SearchRange::Month},
        {yearOption, SearchRange::Year},
        {fullDiaryOption, SearchRange::FullDiary},
        {otherOption, SearchRange::Other}};
    for (const auto& [button, range] : options)
        connect(button, &QRadioButton::toggled, this, [this, range = range](bool on) {
            if (on)
                selectRange(range);
        });
    // Centres the window on the primary screen's free area; without a screen it keeps Qt's
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    load();
}

void DiarySearchWindow::load()
{
    // Starts with empty results and pickers on the state clock's today, with the custom span
    // running from one month before today to today. Then it restores the saved range and match
    // options.
    clearResults();
    resultsGrid->setColumnWidth(0, platform::twips(1500));
    const QDate today = state.clock.today();
    for (QDateEdit* edit : {dayPicker, monthPicker, yearPicker, otherToPicker})
        edit->setDate(today);
    otherFromPicker->setDate(today.addMonths(-1));

    const platform::UserSettingsStore settings(SettingsName);
    const QString criterion =
        settings.value(QStringLiteral("Default_Search_Criteria"), QStringLiteral("Day"));
    // The saved name's index in rangeNames is cast directly to SearchRange, so the enum must list
    // the ranges in this order. An unknown name picks Other, and no saved value picks Day.
    const qsizetype known = rangeNames.indexOf(criterion);
    const auto chosen = known >= 0 ? static_cast<SearchRange>(known) : SearchRange::Other;
    QRadioButton* buttons[] = {dayOption, monthOption, yearOption, fullDiaryOption, otherOption};
    buttons[static_cast<int>(chosen)]->setChecked(true);
    // Called explicitly because toggled stays silent when the chosen button was already checked.
    selectRange(chosen);

    shell::ErrorInfo error;
    for (const auto& [key, box] : {std::pair{QStringLiteral("WholeWord"), wholeWordCheck},
                                   std::pair{QStringLiteral("MatchCase"), matchCaseCheck}}) {
        const std::optional<int> value =
            checkValue(settings.value(key, QStringLiteral("0")), &error);
        // The first bad value reports the error and stops, so a bad WholeWord leaves MatchCase
        // unchanged.
        if (!value) {
            reportError(QStringLiteral("Ocorreu um erro ao carregar o novo diário!!"),
                        QStringLiteral("Form_Load"), error);
            return;
        }
        box->setChecked(*value == 1);
    }
}

// Enables only the pickers the range reads; full diary disables all five.
void DiarySearchWindow::selectRange(SearchRange range)
{
    dayPicker->setEnabled(range == SearchRange::Day);
    monthPicker->setEnabled(range == SearchRange::Month);
    yearPicker->setEnabled(range == SearchRange::Year);
    otherFromPicker->setEnabled(range == SearchRange::Other);
    otherToPicker->setEnabled(range == SearchRange::Other);
}

// Other is the fallback when none of the first four is checked, including when no option is
// checked at all.
SearchRange DiarySearchWindow::range() const
{
    if (dayOption->isChecked())
        return SearchRange::Day;
    if (monthOption->isChecked())
        return SearchRange::Month;
    if (yearOption->isChecked())
        return SearchRange::Year;
    if (fullDiaryOption->isChecked())
        return SearchRange::FullDiary;
    return SearchRange::Other;
}

// Each range reads its own picker; Other passes both ends to spanOf, which orders them.
std::optional<DaySpan> DiarySearchWindow::chosenSpan() const
{
    switch (range()) {
    case SearchRange::Day:
        return spanOf(SearchRange::Day, dayPicker->date());
    case SearchRange::Month:
        return spanOf(SearchRange::Month, monthPicker->date());
    case SearchRange::Year:
        return spanOf(SearchRange::Year, yearPicker->date());
    case SearchRange::FullDiary:
        return std::nullopt;
    case SearchRange::Other:
        return spanOf(SearchRange::Other, otherFromPicker->date(), otherToPicker->date());
    }
    return std::nullopt;
}

bool DiarySearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == findBox) {
        // The search box's Enter runs the search, as the default button of the box would.
        if (event->type() == QEvent::FocusIn) {
            findBox->selectAll();
            findButton->setDefault(true);
        } else if (event->type() == QEvent::FocusOut) {
            findButton->setDefault(false);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                findInRange();
                // Consumed so the rich text box never inserts Enter as a line break.
                return true;
            }
        }
    } else if (watched == resultsGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on the grid opens the current row and goes no further.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openResult();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DiarySearchWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window whenever a control lets the key reach it.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Starts a search. Empty text stops at once; otherwise the busy pointer is held until the function
// returns, whichever way. A count or scan of 0 ends with a message. Only a search that found
// matches saves the range and the two options.
void DiarySearchWindow::findInRange()
{
    if (findBox->toPlainText().isEmpty()) {
        platform::showMessage(texts::NoFindText, DiaryTitle, platform::PromptIcon::Information);
        findBox->setFocus();
        return;
    }
    const platform::BusyPointer busy;
    // A failed count also gives 0, with its error reported before this message.
    if (countPagesInRange() == 0) {
        platform::showMessage(texts::NoPagesInRange, DiaryTitle, platform::PromptIcon::Exclamation);
        return;
    }
    if (scanPages() == 0) {
        platform::showMessage(texts::TextNotFound, DiaryTitle, platform::PromptIcon::Exclamation);
        findBox->setFocus();
        return;
    }
    resultsGrid->setFocus();
    platform::UserSettingsStore settings(SettingsName);
    // rangeNames.value returns an empty string for an index past the list; the index of every
    // range is within it.
    settings.setValue(QStringLiteral("Default_Search_Criteria"),
                      rangeNames.value(static_cast<int>(range())));
    settings.setValue(QStringLiteral("WholeWord"), wholeWordCheck->isChecked() ? "1" : "0");
    settings.setValue(QStringLiteral("MatchCase"), matchCaseCheck->isChecked() ? "1" : "0");
}

// Keeps the chosen span in countedSpan, so scanPages reads the very span counted here. The count
// sets the progress bar's maximum, one step per page. A failed count is reported and returns 0.
int DiarySearchWindow::countPagesInRange()
{
    countedSpan = chosenSpan();
    const std::optional<int> pages = state.connection.countPages(countedSpan);
    if (!pages) {
        reportError(QStringLiteral("Ocorreu um erro ao contar o total de diários!!"),
                    QStringLiteral("Total_Files_Matching"), {state.connection.lastError(), 0});
        return 0;
    }
    // No pages leaves the bar's maximum and value as they were, since no scan follows.
    if (*pages != 0) {
        progressBar->setMaximum(*pages);
        progressBar->setValue(0);
    }
    return *pages;
}

void DiarySearchWindow::clearResults()
{
    resultsGrid->setRowCount(0);
    resultsGrid->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Result")});
}

// Appends a row only for pages containing the text and returns the total of matches, not of pages.
// Pages with 2 and 5 matches give two rows and a total of 7.
int DiarySearchWindow::scanPages()
{
    clearResults();
    progressFrame->show();
    progressBar->show();
    progressBar->raise();
    // Drawn once before the scan, which lets no further events through until it ends.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString word = findBox->toPlainText();
    const QTextDocument::FindFlags flags =
        findFlags(wholeWordCheck->isChecked(), matchCaseCheck->isChecked());
    int total = 0;
    const bool read =
        state.connection.readPages(countedSpan, [&](const QDate& day, const QString& rtf) {
            // Each page's RTF is turned into plain text, and the matches are counted in that text.
            const int count = countOccurrences(platform::rtf::plainTextOfRtf(rtf), word, flags);
            if (count != 0) {
                const int row = resultsGrid->rowCount();
                resultsGrid->insertRow(row);
                // Written as dd-MM-yyyy because openResult reads the day back by character
                // position.
                auto* dayItem = new QTableWidgetItem(day.toString(QStringLiteral("dd-MM-yyyy")));
                dayItem->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                resultsGrid->setItem(row, 0, dayItem);
                resultsGrid->setItem(row, 1, new QTableWidgetItem(QString::number(count)));
                total += count;
            }
            // Advanced for every page read, whether it matched or not, up to the maximum set from
            // the count.
            progressBar->setValue(progressBar->value() + 1);
        });
    // A read that ends with an error still displays and returns the matches counted so far.
    if (!read)
        reportError(QStringLiteral("Ocorreu um erro na procura!!"), QStringLiteral("Find_Word"),
                    {state.connection.lastError(), 0});
    progressBar->hide();
    resultsFoundLabel->setText(resultsLabel + QString::number(total));
    return total;
}

// Opens the current row's day in a new page window and repeats the search there.
void DiarySearchWindow::openResult()
{
    const int row = resultsGrid->currentRow();
    if (resultsGrid->rowCount() == 0 || row < 0)
        return;
    const QString text = resultsGrid->item(row, 0)->text();
    // Parses dd-MM-yyyy by position: characters 0–1 are the day, 3–4 the month and 6–9 the year.
    const QDate day(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.left(2).toInt());
    // Sets state.openingFromSearch while this function runs and clears it on every return, even
    // when openPageWindow gives no window.
    struct SearchOpening {
        bool& flag;
        explicit SearchOpening(bool& flag) : flag(flag) { flag = true; }
        ~SearchOpening() { flag = false; }
    } opening(state.openingFromSearch);
    DiaryPageWindow* page = main.openPageWindow();
    if (!page)
        return;
    // The Close button's tip depends on whether any page window is counted as open.
    main.toolbarButton(QStringLiteral("Close"))
        ->setToolTip(state.openPageCount != 0 ? QStringLiteral("Fechar Janela")
                                              : QStringLiteral("Sair"));
    page->calendar()->setSelectedDate(day);
    // Setting the calendar's date does not load the page by itself; the day-click handler shows
    // that day before the text goes in.
    page->onDayClicked(day);
    page->searchBox()->setPlainText(findBox->toPlainText());
    page->wholeWordBox()->setChecked(wholeWordCheck->isChecked());
    page->matchCaseBox()->setChecked(matchCaseCheck->isChecked());
    // Runs last, once the page shows the day and holds the search text and options.
    page->searchPage();
}

} // namespace diary

#include "moc_DiarySearchWindow.cpp"
