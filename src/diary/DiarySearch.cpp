/*
 * Finds a text across the diary's pages within a chosen range of days and lists the days that hold
 * it. The constructor lays the controls out in twips and ends with Form_Load, which restores the
 * last range and match options from the user settings. A search starts in cmdFind_Click.
 * Total_Files_Matching counts the pages in the chosen span and keeps that span in countedSpan,
 * then Find_Word reads each page of the same span, counts the matches and fills the results grid.
 * openResult takes a grid row to a new page window, with state.openingFromSearch set while it
 * opens, and runs the search again there.
 */
#include "diary/DiarySearch.h"

#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPage.h"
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

// Background of the whole window, applied through the palette's Window role in the constructor.
const QColor windowColour(241, 226, 139);
// Prefix of the results label; Find_Word appends the total number of matches to it.
const QString resultsLabel = QStringLiteral("Results Found : ");

// The setting's text of each range, in the order the options are tested.
const QStringList rangeNames{QStringLiteral("Day"), QStringLiteral("Month"), QStringLiteral("Year"),
                             QStringLiteral("FullDiary"), QStringLiteral("Other")};

// Date edit with the given display format and a pop-up calendar. The format only decides which
// part of the date is shown: the full date is kept, and spanOf widens it to the range.
QDateEdit* picker(QWidget* parent, const QString& name, const QString& format)
{
    auto* edit = shell::kit::named<QDateEdit>(parent, name);
    edit->setDisplayFormat(format);
    edit->setCalendarPopup(true);
    return edit;
}

// Radio button with caption and tool tip. All five share the range frame, so Qt keeps at most one
// of them checked.
QRadioButton* option(QWidget* parent, const QString& name, const QString& caption,
                     const QString& tip)
{
    auto* button = shell::kit::named<QRadioButton>(parent, name);
    button->setText(caption);
    button->setToolTip(tip);
    return button;
}

// Reads a stored 0/1 setting. Text that is not a whole number fills in the first error, and any
// other number, such as 2, fills in the second. Either way the caller gets nullopt along with the
// error. "1" gives 1 and "0" gives 0.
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

// Turns the picked date into the first and last day to search. Month runs from the 1st to the day
// before the 1st of the next month, so a February day in a leap year gives the 1st to the 29th.
// Year covers 1 January to 31 December. Full diary gives nullopt, no span, which is passed on as
// is to countPages and readPages.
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

// Builds a fixed-size dialog whose controls sit at twips positions. Form_Load runs last because it
// sets dates, options and checks on widgets made above.
frmFind::frmFind(DiaryState& state, DiaryMainWindow& main, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      state(state), main(main)
{
    using namespace shell::kit;
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("  Localizar em todo o Zefira"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, windowColour);
    setPalette(colours);
    setAutoFillBackground(true);
    setFixedSize(platform::twips(9633), platform::twips(3120));

    auto* Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("Di&gite aqui"));
    setGeometryTwips(Label1, 120, 120, 1500, 240);
    txtFind = named<platform::rtf::RichTextBox>(this, QStringLiteral("txtFind"));
    txtFind->setAcceptRichText(false);
    txtFind->setLineWrapMode(QTextEdit::NoWrap);
    txtFind->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtFind->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtFind->setTabChangesFocus(true);
    // Filtered so that focus and Enter on the search box are handled in eventFilter.
    txtFind->installEventFilter(this);
    setGeometryTwips(txtFind, 120, 360, 3600, 330);
    Label1->setBuddy(txtFind);
    cmdFind = button(this, QStringLiteral("cmdFind"), QStringLiteral("&Procurar"),
                     QStringLiteral("Procura o texto digitado em todo o Zefira"));
    setGeometryTwips(cmdFind, 3840, 360, 1215, 345);
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancelar"),
                       QStringLiteral("Fecha o formulário"));
    setGeometryTwips(cmdCancel, 3840, 780, 1215, 345);

    auto* Frame1 = named<QGroupBox>(this, QStringLiteral("Frame1"));
    setGeometryTwips(Frame1, 120, 780, 3600, 495);
    chkWholeWord =
        checkBox(Frame1, QStringLiteral("chkWholeWord"), QStringLiteral("Pala&vras inteiras"),
                 QStringLiteral("Looks for Whole Word"));
    setGeometryTwips(chkWholeWord, 120, 150, 1700, 285);
    chkMatchCase =
        checkBox(Frame1, QStringLiteral("chkMatchCase"), QStringLiteral("F&rases exatas"),
                 QStringLiteral("Looks for Matching Case only"));
    setGeometryTwips(chkMatchCase, 1900, 150, 1600, 285);
    // The design's widths cut "Palavras inteiras" in common fonts: each box takes the width its
    // caption asks, the second one moved clear of the first.
    for (QCheckBox* box : {chkWholeWord, chkMatchCase})
        box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
    chkMatchCase->move(std::max(chkMatchCase->x(), chkWholeWord->geometry().right() + 1),
                       chkMatchCase->y());

    auto* Frame2 = frame(this, QStringLiteral("Frame2"), QStringLiteral("Buscar em"));
    setGeometryTwips(Frame2, 120, 1350, 4935, 1650);
    optDay = option(Frame2, QStringLiteral("optDay"), QStringLiteral("&Dia"),
                    QStringLiteral("Searches in the Specific Day"));
    optMonth = option(Frame2, QStringLiteral("optMonth"), QStringLiteral("&Mês"),
                      QStringLiteral("Searches in the Specific Month"));
    optYear = option(Frame2, QStringLiteral("optYear"), QStringLiteral("&Ano"),
                     QStringLiteral("Searches in the Specific Year"));
    optFullDiary = option(Frame2, QStringLiteral("optFullDiary"), QStringLiteral("&Todo Zefira"),
                          QStringLiteral("Searches the Whole Diary"));
    optOther = option(Frame2, QStringLiteral("optOther"), QStringLiteral("&Outros"),
                      QStringLiteral("Searches in the Specified Dates"));
    // The day and custom-span pickers follow the locale's short date; the month and year pickers
    // show only those parts.
    const QString shortDate = QLocale().dateFormat(QLocale::ShortFormat);
    dtpDay = picker(Frame2, QStringLiteral("dtpDay"), shortDate);
    dtpMonth = picker(Frame2, QStringLiteral("dtpMonth"), QStringLiteral("MMMM-yyyy"));
    dtpYear = picker(Frame2, QStringLiteral("dtpYear"), QStringLiteral("yyyy"));
    DTPOth1 = picker(Frame2, QStringLiteral("DTPOth1"), shortDate);
    DTPOth2 = picker(Frame2, QStringLiteral("DTPOth2"), shortDate);
    auto* Label2 = label(Frame2, QStringLiteral("Label2"), QStringLiteral("a"));
    Label2->setAlignment(Qt::AlignCenter);
    setGeometryTwips(optDay, 120, 270, 1000, 285);
    setGeometryTwips(dtpDay, 1200, 240, 1560, 315);
    setGeometryTwips(optFullDiary, 3060, 270, 1700, 285);
    setGeometryTwips(optMonth, 120, 600, 1000, 285);
    setGeometryTwips(dtpMonth, 1200, 570, 2200, 315);
    setGeometryTwips(optYear, 120, 930, 1000, 285);
    setGeometryTwips(dtpYear, 1200, 900, 1000, 315);
    setGeometryTwips(optOther, 120, 1260, 1000, 285);
    setGeometryTwips(DTPOth1, 1200, 1230, 1560, 315);
    setGeometryTwips(Label2, 2760, 1260, 300, 285);
    setGeometryTwips(DTPOth2, 3060, 1230, 1560, 315);

    auto* Frame3 = frame(this, QStringLiteral("Frame3"), QStringLiteral("Resultado "));
    setGeometryTwips(Frame3, 5160, 120, 4350, 2310);
    // Column 0 holds the day as dd-MM-yyyy, which openResult reads back by position; column 1
    // holds the number of matches on that day.
    msfgResults = named<QTableWidget>(Frame3, QStringLiteral("msfgResults"));
    msfgResults->setColumnCount(2);
    msfgResults->verticalHeader()->hide();
    msfgResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msfgResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    msfgResults->setSelectionMode(QAbstractItemView::SingleSelection);
    msfgResults->setToolTip(QStringLiteral("Double Click to Open Diary"));
    // Filtered so that Enter on a row opens it, as a double click does.
    msfgResults->installEventFilter(this);
    setGeometryTwips(msfgResults, 120, 240, 4110, 1950);

    // The progress bar and the results label share one place in this frame. The bar is raised over
    // the label during a scan and hidden after it, which leaves the label showing the total. The
    // frame stays hidden until the first scan.
    frPB = named<QFrame>(this, QStringLiteral("frPB"));
    setGeometryTwips(frPB, 5160, 2520, 4350, 420);
    PB1 = named<QProgressBar>(frPB, QStringLiteral("PB1"));
    setGeometryTwips(PB1, 60, 60, 4230, 300);
    lblResultsFound = label(frPB, QStringLiteral("lblResultsFound"), resultsLabel);
    setGeometryTwips(lblResultsFound, 60, 60, 4230, 300);
    lblResultsFound->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblResultsFound->setAutoFillBackground(true);
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    lblResultsFound->setFont(bold);
    QPalette labelColours = lblResultsFound->palette();
    labelColours.setColor(QPalette::Window, QColor(255, 192, 128));
    lblResultsFound->setPalette(labelColours);
    frPB->hide();

    connect(cmdFind, &QPushButton::clicked, this, &frmFind::cmdFind_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(msfgResults, &QTableWidget::cellDoubleClicked, this, &frmFind::openResult);
    // toggled also fires for the button being turned off; only the button turned on passes its
    // range to selectRange.
    const QList<QPair<QRadioButton*, SearchRange>> options{{optDay, SearchRange::Day},
                                                           {optMonth, SearchRange::Month},
                                                           {optYear, SearchRange::Year},
                                                           {optFullDiary, SearchRange::FullDiary},
                                                           {optOther, SearchRange::Other}};
    for (const auto& [button, range] : options)
        connect(button, &QRadioButton::toggled, this, [this, range = range](bool on) {
            if (on)
                selectRange(range);
        });
    // Centres the window on the primary screen's free area; with no screen the window stays where
    // Qt put it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Form_Load();
}

void frmFind::Form_Load()
{
    // Sets the starting state: empty results, and pickers on today, with the custom span running
    // from one month earlier to today. Then come the saved range and match options.
    clearResults();
    msfgResults->setColumnWidth(0, platform::twips(1500));
    const QDate today = QDate::currentDate();
    for (QDateEdit* edit : {dtpDay, dtpMonth, dtpYear, DTPOth2})
        edit->setDate(today);
    DTPOth1->setDate(today.addMonths(-1));

    const platform::UserSettingsStore settings(SettingsName);
    const QString criterion =
        settings.value(QStringLiteral("Default_Search_Criteria"), QStringLiteral("Day"));
    // The saved name's place in rangeNames is cast straight to SearchRange, so the enum's order
    // must match the list. A name not in the list selects Other, and no saved value selects Day.
    const qsizetype known = rangeNames.indexOf(criterion);
    const auto chosen = known >= 0 ? static_cast<SearchRange>(known) : SearchRange::Other;
    QRadioButton* buttons[] = {optDay, optMonth, optYear, optFullDiary, optOther};
    buttons[static_cast<int>(chosen)]->setChecked(true);
    // Called as well as the toggled signal, because that signal does not fire when the button was
    // already checked.
    selectRange(chosen);

    shell::ErrorInfo error;
    for (const auto& [key, box] : {std::pair{QStringLiteral("WholeWord"), chkWholeWord},
                                   std::pair{QStringLiteral("MatchCase"), chkMatchCase}}) {
        const std::optional<int> value =
            checkValue(settings.value(key, QStringLiteral("0")), &error);
        // The first bad value reports the error and stops here, so a bad WholeWord leaves
        // MatchCase unchanged.
        if (!value) {
            reportError(QStringLiteral("Ocorreu um erro ao carregar o novo diário!!"),
                        QStringLiteral("Form_Load"), error);
            return;
        }
        box->setChecked(*value == 1);
    }
}

// Enables only the pickers the range reads; full diary leaves all five disabled.
void frmFind::selectRange(SearchRange range)
{
    dtpDay->setEnabled(range == SearchRange::Day);
    dtpMonth->setEnabled(range == SearchRange::Month);
    dtpYear->setEnabled(range == SearchRange::Year);
    DTPOth1->setEnabled(range == SearchRange::Other);
    DTPOth2->setEnabled(range == SearchRange::Other);
}

// Falls to Other when none of the first four is checked, including when no option is checked at
// all.
SearchRange frmFind::range() const
{
    if (optDay->isChecked())
        return SearchRange::Day;
    if (optMonth->isChecked())
        return SearchRange::Month;
    if (optYear->isChecked())
        return SearchRange::Year;
    if (optFullDiary->isChecked())
        return SearchRange::FullDiary;
    return SearchRange::Other;
}

// Each range reads its own picker; Other hands both ends to spanOf, which puts them in order.
std::optional<DaySpan> frmFind::chosenSpan() const
{
    switch (range()) {
    case SearchRange::Day:
        return spanOf(SearchRange::Day, dtpDay->date());
    case SearchRange::Month:
        return spanOf(SearchRange::Month, dtpMonth->date());
    case SearchRange::Year:
        return spanOf(SearchRange::Year, dtpYear->date());
    case SearchRange::FullDiary:
        return std::nullopt;
    case SearchRange::Other:
        return spanOf(SearchRange::Other, DTPOth1->date(), DTPOth2->date());
    }
    return std::nullopt;
}

bool frmFind::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtFind) {
        // The search box's Enter runs the search, as the default button of the box would.
        if (event->type() == QEvent::FocusIn) {
            txtFind->selectAll();
            cmdFind->setDefault(true);
        } else if (event->type() == QEvent::FocusOut) {
            cmdFind->setDefault(false);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                cmdFind_Click();
                // Consumed so the rich text box never receives Enter as a new line.
                return true;
            }
        }
    } else if (watched == msfgResults && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on the grid opens the current row and is consumed there.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openResult();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmFind::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window whenever a control passes the key up to it.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Runs a search. Empty text stops at once; otherwise the busy pointer stays up until the function
// returns, on any path. The count and the scan each stop with a message when they give 0. The
// range and match options are saved only after a search that found something.
void frmFind::cmdFind_Click()
{
    if (txtFind->toPlainText().isEmpty()) {
        platform::showMessage(texts::NoFindText, DiaryTitle, platform::PromptIcon::Information);
        txtFind->setFocus();
        return;
    }
    const platform::BusyPointer busy;
    // Also 0 when counting failed, in which case the error has already been reported before this
    // message.
    if (Total_Files_Matching() == 0) {
        platform::showMessage(texts::NoPagesInRange, DiaryTitle, platform::PromptIcon::Exclamation);
        return;
    }
    if (Find_Word() == 0) {
        platform::showMessage(texts::TextNotFound, DiaryTitle, platform::PromptIcon::Exclamation);
        txtFind->setFocus();
        return;
    }
    msfgResults->setFocus();
    platform::UserSettingsStore settings(SettingsName);
    // rangeNames.value gives an empty string for an index outside the list; the index of each of
    // the five ranges is inside it.
    settings.setValue(QStringLiteral("Default_Search_Criteria"),
                      rangeNames.value(static_cast<int>(range())));
    settings.setValue(QStringLiteral("WholeWord"), chkWholeWord->isChecked() ? "1" : "0");
    settings.setValue(QStringLiteral("MatchCase"), chkMatchCase->isChecked() ? "1" : "0");
}

// Keeps the chosen span in countedSpan so that Find_Word reads exactly the span counted here. The
// count becomes the progress bar's maximum, one step per page. A failed count is reported and
// gives 0.
int frmFind::Total_Files_Matching()
{
    countedSpan = chosenSpan();
    const std::optional<int> pages = state.connection.countPages(countedSpan);
    if (!pages) {
        reportError(QStringLiteral("Ocorreu um erro ao contar o total de diários!!"),
                    QStringLiteral("Total_Files_Matching"), {state.connection.lastError(), 0});
        return 0;
    }
    // With no pages the bar keeps its old maximum and value, since no scan follows.
    if (*pages != 0) {
        PB1->setMaximum(*pages);
        PB1->setValue(0);
    }
    return *pages;
}

void frmFind::clearResults()
{
    msfgResults->setRowCount(0);
    msfgResults->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Result")});
}

// Adds one grid row per page that holds the text and returns the sum of all matches, not the
// number of pages. Two pages with 3 and 1 matches give two rows and a total of 4.
int frmFind::Find_Word()
{
    clearResults();
    frPB->show();
    PB1->show();
    PB1->raise();
    // Drawn once before the scan, which lets no further events through until it ends.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString word = txtFind->toPlainText();
    const QTextDocument::FindFlags flags =
        findFlags(chkWholeWord->isChecked(), chkMatchCase->isChecked());
    int total = 0;
    const bool read =
        state.connection.readPages(countedSpan, [&](const QDate& day, const QString& rtf) {
            // Each page's RTF is loaded into rtfDummy, and the matches are counted in that
            // document.
            platform::rtf::readRtf(rtf, rtfDummy);
            const int count = countOccurrences(rtfDummy, word, flags);
            if (count != 0) {
                const int row = msfgResults->rowCount();
                msfgResults->insertRow(row);
                // Written as dd-MM-yyyy so that openResult can read the day back by position.
                auto* dayItem = new QTableWidgetItem(day.toString(QStringLiteral("dd-MM-yyyy")));
                dayItem->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                msfgResults->setItem(row, 0, dayItem);
                msfgResults->setItem(row, 1, new QTableWidgetItem(QString::number(count)));
                total += count;
            }
            // Advanced once for each page read, matched or not, up to the maximum set from the
            // count.
            PB1->setValue(PB1->value() + 1);
        });
    // A read that stops with an error still shows and returns the matches counted before it.
    if (!read)
        reportError(QStringLiteral("Ocorreu um erro na procura!!"), QStringLiteral("Find_Word"),
                    {state.connection.lastError(), 0});
    PB1->hide();
    lblResultsFound->setText(resultsLabel + QString::number(total));
    return total;
}

// Opens the day of the current row in a new page window and runs the same search there.
void frmFind::openResult()
{
    const int row = msfgResults->currentRow();
    if (msfgResults->rowCount() == 0 || row < 0)
        return;
    const QString text = msfgResults->item(row, 0)->text();
    // Reads dd-MM-yyyy by position: characters 0–1 are the day, 3–4 the month and 6–9 the year.
    const QDate day(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.left(2).toInt());
    // Sets state.openingFromSearch for as long as this function runs and clears it on every
    // return, including when no page window is given.
    struct SearchOpening {
        bool& flag;
        explicit SearchOpening(bool& flag) : flag(flag) { flag = true; }
        ~SearchOpening() { flag = false; }
    } opening(state.openingFromSearch);
    frmDiary* page = main.LoadNewDiary();
    if (!page)
        return;
    // The Close button's tip depends on whether any page window is counted as open.
    main.toolbarButton(QStringLiteral("Close"))
        ->setToolTip(state.openPageCount != 0 ? QStringLiteral("Fechar Janela")
                                              : QStringLiteral("Sair"));
    page->calendar()->setSelectedDate(day);
    // Selecting the date alone does not show the page; the date click handler loads that day
    // before the search text is put in.
    page->mntDiary_DateClick(day);
    page->searchBox()->setPlainText(txtFind->toPlainText());
    page->wholeWordBox()->setChecked(chkWholeWord->isChecked());
    page->matchCaseBox()->setChecked(chkMatchCase->isChecked());
    // Runs last, once the page shows the day and holds the text and options.
    page->cmdSearchCurrDiary_Click();
}

} // namespace diary
