/*
 * Builds the page window: a month calendar in a left frame with search, model and RTF-load tools
 * under it, and the day's page in pageBox filling the rest. openDay reads a day through
 * state.connection, shows it, and records the day in shownDay and the stored text in pageAsRead; a
 * day with no page shows an empty page in the default font. Text changes set unsavedEdits and turn
 * on the main window's Save unless state.fontComboGuard is set, which the code's own fills run
 * under through a FontGuard. Unsaved edits bring a question before a day change or a close.
 * takeStoredPage and keepReplacedPageOnClipboard put a page aside on the clipboard when handed a
 * stored page.
 */
#include "diary/DiaryPageWindow.h"

#include "diary/DiaryMainWindow.h"
#include "diary/ErrorReports.h"
#include "diary/PageSelection.h"
#include "platform/prompt/Prompt.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/Rtf.h"
#include "platform/window/Twips.h"
#include "shell/Colours.h"
#include "shell/ControlKit.h"
#include "shell/TwipsGeometry.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace diary {

namespace {

using platform::twips;
using shell::setGeometryTwips;

// The design, in twips.
constexpr int leftFrameLeft = 45;
// Negative: the frame begins 75 twips above the window's top edge.
constexpr int leftFrameTop = -75;
constexpr int leftFrameWidth = 3570;
constexpr int leftFrameHeight = 3165;
// 6060, the models frame's bottom, which makes leastHeight 6550 twips.
constexpr int modelsFrameBottom = 4440 + 1620;
constexpr int loadButtonHeight = 330;
// The page window's least height: the load button below the models frame, with a margin.
constexpr int leastHeight = modelsFrameBottom + 60 + loadButtonHeight + 100;
// The page box keeps room for a few words a line however small the window is made.
constexpr int leastPageWidth = 2000;
// The page window as designed; it opens at this size and a cascade gives it this size.
constexpr int designWidth = 10200;
constexpr int designHeight = 7100;

// The connection's last error as reportError's info, with 0 as its number.
shell::ErrorInfo storeError(const DiaryState& state)
{
    return {state.connection.lastError(), 0};
}

} // namespace

DiaryPageWindow::DiaryPageWindow(DiaryMainWindow& main, DiaryState& state, QWidget* parent)
    : QWidget(parent), main(main), state(state)
{
    setObjectName(QStringLiteral("frmDiary"));
    setWindowTitle(QStringLiteral("Diário de Obra"));
    QPalette palette = this->palette();
    // Painted only because setAutoFillBackground is set below.
    palette.setColor(QPalette::Window, shell::sand);
    setPalette(palette);
    setAutoFillBackground(true);

    leftFrame = shell::kit::named<QFrame>(this, QStringLiteral("frmLeft"));
    setGeometryTwips(leftFrame, leftFrameLeft, leftFrameTop, leftFrameWidth, leftFrameHeight);
    monthCalendar = shell::kit::monthCalendar(leftFrame, QStringLiteral("mntDiary"));
    setGeometryTwips(monthCalendar, 117, 234, 3341, 2717);
    monthCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The design's width leaves a day's column room for one letter of its name, not three.
    monthCalendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // The tools are made before pageBox; their handlers reach it only when they run.
    makeTools();
    pageBox = shell::kit::named<platform::rtf::RichTextBox>(this, QStringLiteral("rtfText"));
    setGeometryTwips(pageBox, 3720, 120, 6360, 6435);
    modelBox = shell::kit::named<platform::rtf::RichTextBox>(this, QStringLiteral("RichTextBox1"));
    // Hidden until the models panel opens; fitPage keeps it exactly over the page box.
    modelBox->hide();
    // The page keeps its scroll bar in place whatever its length: a bar that went as the page was
    // emptied to read a day in, and came back with a long page, changed the page's width twice,
    // and Qt laid the whole page out again each time.
    pageBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(monthCalendar, &QCalendarWidget::clicked, this, &DiaryPageWindow::onDayClicked);
    connect(monthCalendar, &QCalendarWidget::currentPageChanged, this,
            &DiaryPageWindow::markDaysWithPages);
    connect(pageBox, &QTextEdit::textChanged, this, &DiaryPageWindow::onPageChanged);
    // Cursor moves and selection changes both refresh the main window's format boxes, so one
    // selection change can call onSelectionChanged twice.
    connect(pageBox, &QTextEdit::cursorPositionChanged, this, &DiaryPageWindow::onSelectionChanged);
    connect(pageBox, &QTextEdit::selectionChanged, this, &DiaryPageWindow::onSelectionChanged);

    // Held to the constructor's end, so its setup is not counted as an edit by onPageChanged.
    const FontGuard guard(state);
    // Today comes from the state's clock, as in onActivated, so the first title and the first day
    // opened agree.
    setWindowTitle(longDate(state.clock.today()));
    main.enablePageCommands(true);
    main.setSaveEnabled(false);
    unsavedEdits = false;
    // Least size in pixels: 5670 twips wide leaves pageBox its 2000, and 6550 high keeps the load
    // button below the models frame.
    setMinimumSize(twips(leftFrameWidth + 100 + leastPageWidth), twips(leastHeight));
    resize(twips(designWidth), twips(designHeight));
    // Placed now, since a resize before the window is shown need not raise a resizeEvent yet.
    fitPage();
    // Last, since it uses the models panel that makeTools builds, and modelBox.
    prepareModels();
}

// The page search, the models and the file load: laid out here, run by their own handlers.
void DiaryPageWindow::makeTools()
{
    using namespace shell::kit;
    searchFrame = frame(this, QStringLiteral("frSearch"), QStringLiteral("Localizar nesta página"));
    setGeometryTwips(searchFrame, 30, 3240, 3585, 1020);
    searchWordBox = named<platform::rtf::RichTextBox>(searchFrame, QStringLiteral("txtWord"));
    searchWordBox->setAcceptRichText(false);
    searchWordBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    searchWordBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    searchWordBox->setLineWrapMode(QTextEdit::NoWrap);
    setGeometryTwips(searchWordBox, 150, 240, 2055, 315);
    // Key and focus events of the search box reach this window's eventFilter first.
    searchWordBox->installEventFilter(this);
    searchPageButton = button(searchFrame, QStringLiteral("cmdSearchCurrDiary"),
                              QStringLiteral("Ago&ra"), QStringLiteral("Busca o texto digitado"));
    setGeometryTwips(searchPageButton, 2280, 240, 1140, 315);
    connect(searchPageButton, &QPushButton::clicked, this, &DiaryPageWindow::searchPage);
    wholeWordCheck =
        checkBox(searchFrame, QStringLiteral("chkWholeWord"), QStringLiteral("Pala&vras"));
    setGeometryTwips(wholeWordCheck, 360, 600, 1215, 285);
    matchCaseCheck =
        checkBox(searchFrame, QStringLiteral("chkMatchCase"), QStringLiteral("Frases exa&tas"));
    setGeometryTwips(matchCaseCheck, 1680, 600, 1695, 285);

    modelsFrame = frame(this, QStringLiteral("Frame1"), QStringLiteral("Modelos"));
    setGeometryTwips(modelsFrame, 30, 4440, 3585, 1620);
    makeModelsPanel();
    loadRtfButton =
        button(this, QStringLiteral("Command1"), QStringLiteral("Carre&gar arquivo RTF"),
               QStringLiteral("Insere os dados de um arquivo rtf existente no Zefira ativo"));
    setGeometryTwips(loadRtfButton, 240, 6240, 3255, loadButtonHeight);
    connect(loadRtfButton, &QPushButton::clicked, this, &DiaryPageWindow::loadRtfFile);
}

QString DiaryPageWindow::longDate(const QDate& day) const
{
    // Long form in the user's locale, so title and status wording follow the locale.
    return QLocale().toString(day, QLocale::LongFormat);
}

void DiaryPageWindow::onActivated()
{
    main.setStatusText(QStringLiteral("Diário de Obra - ") + windowTitle());
    pageBox->setFocus();
    // Only the first activation opens a day; later ones restore status, focus and the Save state.
    if (!activatedOnce) {
        activatedOnce = true;
        if (!state.openingFromSearch) {
            const QDate today = state.clock.today();
            monthCalendar->setSelectedDate(today);
            openDay(today);
        }
    }
    // The main window's single Save follows whichever page window is activated.
    main.setSaveEnabled(unsavedEdits);
}

bool DiaryPageWindow::openDay(const QDate& day)
{
    // Held while the read page is shown, so the load is not an edit.
    const FontGuard guard(state);
    std::optional<QString> stored;
    // False on a store error, which keeps the old page, shownDay and pageAsRead; an empty stored
    // means the day has no page.
    if (!state.connection.readPage(day, &stored)) {
        reportError(QStringLiteral("Um erro ocorreu ao abrir o Diário!!"),
                    QStringLiteral("Open_Diary"), storeError(state));
        return false;
    }
    if (stored)
        platform::rtf::showRtf(*stored, *pageBox->document());
    else
        showDayAsEmpty();
    shownDay = day;
    // The text as read, or none for a day without a page, kept beside shownDay.
    pageAsRead = stored;
    main.setStatusText(QStringLiteral("Diário - ") + longDate(day));
    setWindowTitle(longDate(day));
    // A page just read has nothing to save; unsavedEdits is left to the caller.
    main.setSaveEnabled(false);
    return true;
}

// An empty page: typing starts left-aligned, plain and black in the default font and size.
void DiaryPageWindow::showDayAsEmpty()
{
    pageBox->clear();
    QFont font(state.defaultPageFont);
    font.setPointSize(state.defaultPageSize);
    pageBox->document()->setDefaultFont(font);
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(Qt::black);
    QTextCursor cursor(pageBox->document());
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignLeft);
    // With the empty document's block and char formats set, the first typed text is left-aligned,
    // black and in the default font.
    cursor.setBlockFormat(block);
    cursor.setCharFormat(format);
    pageBox->setTextCursor(cursor);
    pageBox->setCurrentCharFormat(format);
    // The font boxes show the defaults, as there is no selection to mirror.
    main.showFontBoxes(state.defaultPageFont, QString::number(state.defaultPageSize));
}

void DiaryPageWindow::onDayClicked(const QDate& dateClicked)
{
    if (unsavedEdits && !state.openingFromSearch) {
        const auto answer = platform::showMessage(texts::SavePageQuestion.arg(longDate(shownDay)),
                                                  DiaryTitle, platform::PromptIcon::Exclamation,
                                                  platform::PromptButtons::YesNoCancel);
        // Cancel, or Yes with a failed save, keeps the page; No opens the clicked day and drops
        // the edits.
        const bool keepPage = answer == platform::PromptAnswer::Cancel ||
                              (answer == platform::PromptAnswer::Yes && !main.savePage(this));
        if (keepPage) {
            // The click moved the calendar's selection; it goes back to the shown day.
            monthCalendar->setSelectedDate(shownDay);
            return;
        }
    }
    unsavedEdits = false;
    openDay(dateClicked);
    pageBox->setFocus();
    // Reset once more after the load and the focus change, so the new page starts unedited.
    unsavedEdits = false;
}

void DiaryPageWindow::markDaysWithPages()
{
    // A null date clears every day's format, so the previous month's bold days do not linger.
    monthCalendar->setDateTextFormat(QDate(), QTextCharFormat());
    const std::optional<QSet<int>> days =
        state.connection.daysWithPages(monthCalendar->yearShown(), monthCalendar->monthShown());
    if (!days) {
        reportError(QStringLiteral("Ocorreu um erro ao procurar entradas no Diário!!"),
                    QStringLiteral("mntDiary_GetDayBold"), storeError(state));
        return;
    }
    for (const int day : *days)
        setDayBold(QDate(monthCalendar->yearShown(), monthCalendar->monthShown(), day), true);
}

void DiaryPageWindow::setDayBold(const QDate& day, bool bold)
{
    QTextCharFormat format;
    if (bold)
        format.setFontWeight(QFont::Bold);
    monthCalendar->setDateTextFormat(day, format);
}

void DiaryPageWindow::onPageChanged()
{
    if (!state.fontComboGuard)
        markEdited();
}

void DiaryPageWindow::markEdited()
{
    unsavedEdits = true;
    main.setSaveEnabled(true);
}

void DiaryPageWindow::takeStoredPage(const std::optional<QString>& stored)
{
    // The whole page, with its formatting, goes to the clipboard before it is replaced.
    pageBox->selectAll();
    pageBox->copy();
    {
        // Only the reload is guarded; the bold mark and the message after it are not.
        const FontGuard guard(state);
        if (stored)
            platform::rtf::showRtf(*stored, *pageBox->document());
        else
            showDayAsEmpty();
    }
    pageAsRead = stored;
    unsavedEdits = false;
    // Bold exactly when the store holds a page for the shown day, so a page gone from the store
    // un-bolds its day.
    setDayBold(shownDay, stored.has_value());
    platform::showMessage(texts::EditsOnClipboard, DiaryTitle, platform::PromptIcon::Information);
}

void DiaryPageWindow::keepReplacedPageOnClipboard(const std::optional<QString>& stored)
{
    // No stored page: nothing goes to the clipboard and no message is shown.
    if (!stored)
        return;
    // The stored page is rendered in a scratch document, so pageBox is untouched.
    QTextDocument replaced;
    platform::rtf::showRtf(*stored, replaced);
    // Offered as both HTML and plain text so a paste target can take either; the clipboard takes
    // ownership of the mime data.
    auto* copied = new QMimeData;
    copied->setHtml(replaced.toHtml());
    copied->setText(replaced.toPlainText());
    QGuiApplication::clipboard()->setMimeData(copied);
    platform::showMessage(texts::ReplacedPageOnClipboard, DiaryTitle,
                          platform::PromptIcon::Information);
}

void DiaryPageWindow::onSelectionChanged()
{
    if (state.fontComboGuard)
        return;
    // An emptied page gets the default font back for the next typing, and nothing is mirrored.
    if (pageBox->document()->isEmpty()) {
        QFont font(state.defaultPageFont);
        font.setPointSize(state.defaultPageSize);
        pageBox->document()->setDefaultFont(font);
        return;
    }
    // Held while the main window shows the selection's format, so that work is not counted as an
    // edit.
    const FontGuard guard(state);
    main.mirrorSelection(selectionState(pageBox->textCursor()));
}

QSize DiaryPageWindow::sizeHint() const
{
    return {twips(designWidth), twips(designHeight)};
}

void DiaryPageWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitPage();
}

void DiaryPageWindow::fitPage()
{
    const int left = leftFrameLeft + leftFrameWidth + 50;
    // Clamped at 0 for tiny windows; at the design size of 10200 by 7100 twips the box is 6530 by
    // 7000 at (3665, 50).
    const int width = std::max(platform::toTwips(this->width()) - leftFrameWidth - 100, 0);
    const int height = std::max(platform::toTwips(this->height()) - 100, 0);
    setGeometryTwips(pageBox, left, 50, width, height);
    // x stays in pixels; the top is the box height less 330 twips, 6120 at the least height, 60
    // below the models frame's 6060.
    loadRtfButton->move(loadRtfButton->x(), twips(height - loadButtonHeight));
    modelBox->setGeometry(pageBox->geometry());
}

void DiaryPageWindow::closeEvent(QCloseEvent* event)
{
    if (unsavedEdits) {
        const auto answer = platform::showMessage(texts::SavePageQuestion.arg(windowTitle()),
                                                  DiaryTitle, platform::PromptIcon::Exclamation,
                                                  platform::PromptButtons::YesNoCancel);
        // Cancel, or Yes with a failed save, keeps the window; No closes it and drops the edits.
        const bool stay = answer == platform::PromptAnswer::Cancel ||
                          (answer == platform::PromptAnswer::Yes && !main.savePage(this));
        if (stay) {
            event->ignore();
            pageBox->setFocus();
            return;
        }
    }
    unsavedEdits = false;
    // Only a close that goes ahead lowers openPageCount, once per window.
    --state.openPageCount;
    event->accept();
    // Called after the count falls, so the main window sees the new count.
    main.pageWindowsChanged();
}

} // namespace diary

#include "moc_DiaryPageWindow.cpp"
