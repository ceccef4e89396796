/*
 * Builds and runs the page window: a month calendar in a left frame, the search, models and
 * RTF-load tools under it, and a rich text page filling the rest. Open_Diary reads a day's page
 * through state.connection into rtfText, and CurrentDiaryDate and the window title follow it.
 * Typing sets blnNotSaved and turns on the main window's Save, except while state.fontComboGuard
 * is set, which the code's own fills of the page run under through a FontGuard. Changing day or
 * closing with unsaved edits asks first, and a Cancel or a failed save keeps the page. The first
 * activation opens today unless state.openingFromSearch is set.
 */
#include "diary/DiaryPage.h"

#include "diary/DiaryMainWindow.h"
#include "diary/ErrorReports.h"
#include "diary/PageSelection.h"
#include "platform/prompt/Prompt.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/Rtf.h"
#include "platform/window/Twips.h"
#include "shell/ControlKit.h"
#include "shell/TwipsGeometry.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

namespace diary {

namespace {

using platform::twips;
using shell::setGeometryTwips;

// The window's background; it is painted only because setAutoFillBackground is turned on below.
const QColor windowColour(241, 226, 139);

// The design, in twips.
constexpr int leftFrameLeft = 45;
// Negative: the left frame starts 75 twips above the window's top edge.
constexpr int leftFrameTop = -75;
constexpr int leftFrameWidth = 3570;
constexpr int leftFrameHeight = 3165;
// The models frame's top plus its height, 4440 + 1620 = 6060, which makes leastHeight 6060 + 60 +
// 330 + 100 = 6550 twips.
constexpr int modelsFrameBottom = 4440 + 1620;
constexpr int loadButtonHeight = 330;
// The page window's least height: the load button below the models frame, with a margin.
constexpr int leastHeight = modelsFrameBottom + 60 + loadButtonHeight + 100;
// The page box keeps room for a few words a line however small the window is made.
constexpr int leastPageWidth = 2000;
// The page window as designed; it opens at this size and a cascade gives it this size.
constexpr int designWidth = 10200;
constexpr int designHeight = 7100;

// The store connection's last error as the info reportError takes, with 0 as its number.
shell::ErrorInfo storeError(const DiaryState& state)
{
    return {state.connection.lastError(), 0};
}

} // namespace

frmDiary::frmDiary(DiaryMainWindow& main, DiaryState& state, QWidget* parent)
    : QWidget(parent), main(main), state(state)
{
    setObjectName(QStringLiteral("frmDiary"));
    setWindowTitle(QStringLiteral("Diário de Obra"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, windowColour);
    setPalette(palette);
    setAutoFillBackground(true);

    frmLeft = shell::kit::named<QFrame>(this, QStringLiteral("frmLeft"));
    setGeometryTwips(frmLeft, leftFrameLeft, leftFrameTop, leftFrameWidth, leftFrameHeight);
    mntDiary = shell::kit::named<QCalendarWidget>(frmLeft, QStringLiteral("mntDiary"));
    setGeometryTwips(mntDiary, 117, 234, 3341, 2717);
    mntDiary->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The design's width leaves a day's column room for one letter of its name, not three.
    mntDiary->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // The tools are made before rtfText exists; their handlers reach the page only when they run.
    makeTools();
    rtfText = shell::kit::named<platform::rtf::RichTextBox>(this, QStringLiteral("rtfText"));
    setGeometryTwips(rtfText, 3720, 120, 6360, 6435);
    RichTextBox1 =
        shell::kit::named<platform::rtf::RichTextBox>(this, QStringLiteral("RichTextBox1"));
    // Hidden until the models panel is shown; Form_Resize gives it the page's geometry, so once
    // shown it covers the page.
    RichTextBox1->hide();

    connect(mntDiary, &QCalendarWidget::clicked, this, &frmDiary::mntDiary_DateClick);
    connect(mntDiary, &QCalendarWidget::currentPageChanged, this, &frmDiary::mntDiary_GetDayBold);
    connect(rtfText, &QTextEdit::textChanged, this, &frmDiary::rtfText_Change);
    // Cursor moves and selection changes both refresh the main window's format boxes, so one
    // selection change can call rtfText_SelChange twice.
    connect(rtfText, &QTextEdit::cursorPositionChanged, this, &frmDiary::rtfText_SelChange);
    connect(rtfText, &QTextEdit::selectionChanged, this, &frmDiary::rtfText_SelChange);

    // Held to the end of the constructor, so the setup below is not taken for an edit by
    // rtfText_Change.
    const FontGuard guard(state);
    // A first title of today's long date; Open_Diary replaces it with the day actually read.
    setWindowTitle(longDate(QDate::currentDate()));
    main.Ena_Dis_Controls(true);
    main.setSaveEnabled(false);
    blnNotSaved = false;
    // In pixels from twips: 3570 + 100 + 2000 = 5670 wide, leaving the page box its 2000, and 6550
    // high, keeping the load button below the models frame.
    setMinimumSize(twips(leftFrameWidth + 100 + leastPageWidth), twips(leastHeight));
    resize(twips(designWidth), twips(designHeight));
    // Called directly because a resize before the window is shown need not deliver a resizeEvent
    // yet.
    Form_Resize();
    // Last, since it uses Data1 and RichTextBox1, both made above.
    prepareModels();
}

// The page search, the models and the file load: laid out here, run by their own handlers.
void frmDiary::makeTools()
{
    using namespace shell::kit;
    frSearch = frame(this, QStringLiteral("frSearch"), QStringLiteral("Localizar nesta página"));
    setGeometryTwips(frSearch, 30, 3240, 3585, 1020);
    txtWord = named<platform::rtf::RichTextBox>(frSearch, QStringLiteral("txtWord"));
    // The search word stays plain text, so a pasted word brings no formatting.
    txtWord->setAcceptRichText(false);
    txtWord->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtWord->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtWord->setLineWrapMode(QTextEdit::NoWrap);
    txtWord->setTabChangesFocus(true);
    setGeometryTwips(txtWord, 150, 240, 2055, 315);
    // Focus and key events of the box reach this window's eventFilter first.
    txtWord->installEventFilter(this);
    cmdSearchCurrDiary = button(frSearch, QStringLiteral("cmdSearchCurrDiary"),
                                QStringLiteral("Ago&ra"), QStringLiteral("Busca o texto digitado"));
    setGeometryTwips(cmdSearchCurrDiary, 2280, 240, 1140, 315);
    connect(cmdSearchCurrDiary, &QPushButton::clicked, this, &frmDiary::cmdSearchCurrDiary_Click);
    chkWholeWord = checkBox(frSearch, QStringLiteral("chkWholeWord"), QStringLiteral("Pala&vras"));
    setGeometryTwips(chkWholeWord, 360, 600, 1215, 285);
    chkMatchCase =
        checkBox(frSearch, QStringLiteral("chkMatchCase"), QStringLiteral("F&rases exatas"));
    setGeometryTwips(chkMatchCase, 1680, 600, 1695, 285);

    Frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("Modelos"));
    setGeometryTwips(Frame1, 30, 4440, 3585, 1620);
    makeModelsPanel();
    Command1 =
        button(this, QStringLiteral("Command1"), QStringLiteral("Carregar arquivo RTF"),
               QStringLiteral("Insere os dados de um arquivo rtf existente no Zefira ativo"));
    // Starts 180 twips below the models frame; Form_Resize then sets its top to the page box's
    // height less the button's own 330.
    setGeometryTwips(Command1, 240, 6240, 3255, loadButtonHeight);
    connect(Command1, &QPushButton::clicked, this, &frmDiary::Command1_Click);
}

QString frmDiary::longDate(const QDate& day) const
{
    // Long form in the user's locale, so title and status wording change with the locale.
    return QLocale().toString(day, QLocale::LongFormat);
}

void frmDiary::Form_Activate()
{
    main.setStatusText(QStringLiteral("Diário de Obra - ") + windowTitle());
    rtfText->setFocus();
    // Only the first activation opens a day; later ones just restore status, focus and the Save
    // state.
    if (!blnActivated) {
        blnActivated = true;
        if (!state.openingFromSearch) {
            const QDate today = QDate::currentDate();
            mntDiary->setSelectedDate(today);
            Open_Diary(today);
        }
    }
    // The main window has one Save for every page window, so each activation sets it from this
    // window's own state.
    main.setSaveEnabled(blnNotSaved);
}

bool frmDiary::Open_Diary(const QDate& day)
{
    // Held while the read page is put into rtfText, so loading is not counted as an edit.
    const FontGuard guard(state);
    std::optional<QString> stored;
    // False on a store error, which leaves the old page and CurrentDiaryDate in place; an empty
    // stored means the day has no page.
    if (!state.connection.readPage(day, &stored)) {
        reportError(QStringLiteral("Um erro ocorreu ao abrir o Diário!!"),
                    QStringLiteral("Open_Diary"), storeError(state));
        return false;
    }
    if (stored)
        platform::rtf::readRtf(*stored, *rtfText->document());
    else
        showDayAsEmpty();
    CurrentDiaryDate = day;
    main.setStatusText(QStringLiteral("Diário - ") + longDate(day));
    setWindowTitle(longDate(day));
    // A page just read has nothing to save; blnNotSaved itself is left to the caller.
    main.setSaveEnabled(false);
    return true;
}

// An empty page: typing starts left-aligned, plain and black in the default font and size.
void frmDiary::showDayAsEmpty()
{
    rtfText->clear();
    QFont font(state.defaultPageFont);
    font.setPointSize(state.defaultPageSize);
    rtfText->document()->setDefaultFont(font);
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(Qt::black);
    QTextCursor cursor(rtfText->document());
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignLeft);
    // With the empty document's block and char formats set here, the first typed text is
    // left-aligned, black and in the default font.
    cursor.setBlockFormat(block);
    cursor.setCharFormat(format);
    rtfText->setTextCursor(cursor);
    rtfText->setCurrentCharFormat(format);
    main.showFontBoxes(state.defaultPageFont, QString::number(state.defaultPageSize));
}

void frmDiary::mntDiary_DateClick(const QDate& dateClicked)
{
    if (blnNotSaved && !state.openingFromSearch) {
        const auto answer = platform::showMessage(
            texts::SavePageQuestion.arg(longDate(CurrentDiaryDate)), DiaryTitle,
            platform::PromptIcon::Exclamation, platform::PromptButtons::YesNoCancel);
        // No drops the edits and opens the clicked day; Cancel, or Yes whose save fails, keeps the
        // shown page.
        const bool keepPage =
            answer == platform::PromptAnswer::Cancel ||
            (answer == platform::PromptAnswer::Yes && !main.mnuFileSave_Click(this));
        if (keepPage) {
            // The click already moved the calendar's selection, so it is put back on the shown
            // day.
            mntDiary->setSelectedDate(CurrentDiaryDate);
            return;
        }
    }
    blnNotSaved = false;
    Open_Diary(dateClicked);
    rtfText->setFocus();
    // Reset again after the load and the focus change, so the newly shown page starts unedited.
    blnNotSaved = false;
}

void frmDiary::mntDiary_GetDayBold()
{
    // A null date clears every day's format, so days bold in the previous month do not carry over.
    mntDiary->setDateTextFormat(QDate(), QTextCharFormat());
    // The shown month's day numbers that have a page, or nothing on a store error; for days 3 and
    // 17, only those two cells turn bold.
    const std::optional<QSet<int>> days =
        state.connection.daysWithPages(mntDiary->yearShown(), mntDiary->monthShown());
    if (!days) {
        reportError(QStringLiteral("Ocorreu um erro ao procurar entradas no Diário!!"),
                    QStringLiteral("mntDiary_GetDayBold"), storeError(state));
        return;
    }
    for (const int day : *days)
        setDayBold(QDate(mntDiary->yearShown(), mntDiary->monthShown(), day), true);
}

void frmDiary::setDayBold(const QDate& day, bool bold)
{
    QTextCharFormat format;
    if (bold)
        format.setFontWeight(QFont::Bold);
    mntDiary->setDateTextFormat(day, format);
}

void frmDiary::rtfText_Change()
{
    if (!state.fontComboGuard)
        markEdited();
}

void frmDiary::markEdited()
{
    blnNotSaved = true;
    main.setSaveEnabled(true);
}

void frmDiary::rtfText_SelChange()
{
    if (state.fontComboGuard)
        return;
    // An emptied page gets the default font back for the next typing, and nothing is mirrored.
    if (rtfText->document()->isEmpty()) {
        QFont font(state.defaultPageFont);
        font.setPointSize(state.defaultPageSize);
        rtfText->document()->setDefaultFont(font);
        return;
    }
    // Held while the main window shows the selection's format, so that work is not taken for an
    // edit.
    const FontGuard guard(state);
    main.mirrorSelection(selectionState(rtfText->textCursor()));
}

QSize frmDiary::sizeHint() const
{
    return {twips(designWidth), twips(designHeight)};
}

void frmDiary::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmDiary::Form_Resize()
{
    // 45 + 3570 + 50 = 3665 twips, just right of the left frame.
    const int left = leftFrameLeft + leftFrameWidth + 50;
    // Clamped at 0 for tiny windows; at the design size of 10200 by 7100 twips the box is 6530 by
    // 7000 at (3665, 50).
    const int width = std::max(platform::toTwips(this->width()) - leftFrameWidth - 100, 0);
    const int height = std::max(platform::toTwips(this->height()) - 100, 0);
    setGeometryTwips(rtfText, left, 50, width, height);
    // x stays in pixels; at the least height, 6550, the top is 6450 - 330 = 6120 twips, 60 below
    // the models frame's bottom.
    Command1->move(Command1->x(), twips(height - loadButtonHeight));
    RichTextBox1->setGeometry(rtfText->geometry());
}

void frmDiary::closeEvent(QCloseEvent* event)
{
    if (blnNotSaved) {
        const auto answer = platform::showMessage(texts::SavePageQuestion.arg(windowTitle()),
                                                  DiaryTitle, platform::PromptIcon::Exclamation,
                                                  platform::PromptButtons::YesNoCancel);
        // Cancel, or Yes with a failed save, keeps the window open; No closes it and drops the
        // edits.
        const bool stay = answer == platform::PromptAnswer::Cancel ||
                          (answer == platform::PromptAnswer::Yes && !main.mnuFileSave_Click(this));
        if (stay) {
            event->ignore();
            rtfText->setFocus();
            return;
        }
    }
    blnNotSaved = false;
    // Only closes that go ahead get here, so openPageCount falls once per window that closes.
    --state.openPageCount;
    event->accept();
    main.pageWindowsChanged();
}

} // namespace diary
