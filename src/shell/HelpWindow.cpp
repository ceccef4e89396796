/*
 * Builds the two help windows and opens them with a growing animation. The options functions
 * choose a name, caption, database path and text kind. The constructor creates the navigation
 * strip, title box, text box and close button, lays them out in twips, applies a theme when one is
 * given, and then binds the topics table. For the rich kind, resizeEvent makes the text box and
 * close button follow the window, and showTopicPosition writes the record position into the
 * navigator. OpenHelpWindow shows a registered window, grows it in a blocking loop and then sets
 * its frame on the caller's.
 */
#include "shell/HelpWindow.h"

#include "files/PagesFiles.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/process/ProgramFolder.h"
#include "platform/window/FramePlacement.h"
#include "platform/window/Pace.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/ControlKit.h"
#include "shell/DataFileOpening.h"
#include "shell/TextWindowDesign.h"
#include "shell/Theme.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowKeys.h"
#include "shell/WindowKinds.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>

namespace shell {

namespace {

using platform::toTwips;
using platform::twips;
using namespace text_window;

// Places in twips. The rule of the modules' window keeps the text box 440 twips narrower than
// the window and 1150 twips shorter than what the strip, the title and the button leave.
constexpr int margin = 120;
constexpr int stripHeight = 495;
constexpr int titleTop = stripHeight + gap;
constexpr int titleHeight = 285;
// The title starts one gap below the strip, and the text one gap below the title; the gap comes
// from the shared text-window design.
constexpr int textTop = titleTop + titleHeight + gap;
constexpr int onTopWidth = 1455;
constexpr int barHeight = 315;
constexpr int widthAllowance = 440;
constexpr int heightAllowance = 1150;

// The twips size, background and close button naming that differ between the two kinds of help
// window.
struct Design {
    QSize size;
    QColor background;
    const char* closeName;
    const char* closeTip;
};

// Rich gets the grey window of 4485 by 5985 twips; Plain gets the white one of 4350 by 5925.
Design designOf(HelpText text)
{
    if (text == HelpText::Rich)
        return {{4485, 5985}, QColor(224, 224, 224), "Command3", "Fecha o formulário"};
    return {{4350, 5925}, QColor(255, 255, 255), "SSCommand1", "Fecha a Ajuda"};
}

} // namespace

HelpWindowOptions modulesHelpOptions(Theme& theme)
{
    return {.name = kinds::ModulesHelp,
            .caption = QStringLiteral(" Ajuda do Talvoran Vadrel"),
            .path = platform::programPath(files::helpTopics::modulesHelpFile),
            .text = HelpText::Rich,
            .theme = &theme};
}

HelpWindowOptions mainHelpOptions()
{
    return {.name = kinds::MainHelp,
            .caption = QStringLiteral(" Ajuda do Tessaro"),
            .path = platform::programPath(files::helpTopics::mainHelpFile),
            .text = HelpText::Plain,
            .theme = nullptr};
}

// A plain window is a fixed dialog-style window with only title and close hints; a rich window
// takes the default window decorations.
HelpWindow::HelpWindow(const HelpWindowOptions& options, QWidget* parent)
    : QWidget(parent, options.text == HelpText::Rich
                          ? Qt::WindowFlags(Qt::Window)
                          : Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                Qt::MSWindowsFixedSizeDialogHint),
      text(options.text)
{
    const Design design = designOf(text);
    setObjectName(options.name);
    setWindowTitle(options.caption);
    setBackColour(*this, design.background);

    navigationStrip = kit::named<QFrame>(this, QStringLiteral("Frame1"));
    topicsData = new platform::db::DataNavigator(QStringLiteral("Data1"), navigationStrip);
    topicsData->setToolTip(QStringLiteral("Desloca-se entre as anotações"));
    keepOnTopButton = kit::button(
        navigationStrip, QStringLiteral("OnTopCheck"), QStringLiteral("S&empre visível"),
        QStringLiteral("Opção para manter o formulário no primeiro plano da tela"));
    keepOnTopButton->setCheckable(true);
    closeButton = kit::button(this, QString::fromLatin1(design.closeName),
                              QStringLiteral("&Fechar"), QString::fromUtf8(design.closeTip));
    titleBox = kit::box(this, QStringLiteral("Text1"));
    titleBox->setReadOnly(true);
    titleBox->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(8.25);
    titleFont.setBold(true);
    titleBox->setFont(titleFont);
    textBox = kit::named<QTextEdit>(this, QStringLiteral("RichTextBox1"));
    textBox->setReadOnly(true);
    if (text == HelpText::Plain) {
        textBox->setAcceptRichText(false);
        textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QFont textFont(QStringLiteral("Arial"));
        textFont.setPointSizeF(9);
        textBox->setFont(textFont);
    }

    // The layout comes from the design size, so the controls are in place before the window takes
    // that size.
    placeControls();
    if (text == HelpText::Plain)
        setFixedSize(twips(design.size.width()), twips(design.size.height()));
    else
        resize(twips(design.size.width()), twips(design.size.height()));
    // Narrower than its strip or shorter than the rule's room for the text box, the window
    // would cut its controls.
    if (text == HelpText::Rich)
        setMinimumSize(twips(2 * margin + design.size.width() - widthAllowance),
                       twips(stripHeight + titleHeight + buttonHeight + heightAllowance));

    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    keys::escapeClicks(this, closeButton);
    connect(keepOnTopButton, &QPushButton::clicked, this, &HelpWindow::onKeepOnTopClicked);
    // Only the rich window shows its position, so only it listens for the control's moves.
    if (text == HelpText::Rich)
        connect(topicsData->control(), &platform::db::DataControl::repositioned, this,
                &HelpWindow::showTopicPosition);

    if (options.theme)
        applyTheme(*options.theme);
    // Binding comes last, once both boxes exist with their fonts, colours and read-only state.
    bindTopics(options.path);
}

void HelpWindow::placeControls()
{
    const Design design = designOf(text);
    // Worked for Rich: 4485 - 440 gives a box 4045 twips wide; its height is 5985 - 495 - 285 -
    // 1150 minus the button height.
    const int textWidth = design.size.width() - widthAllowance;
    const int textHeight =
        design.size.height() - stripHeight - buttonHeight - titleHeight - heightAllowance;
    setGeometryTwips(navigationStrip, margin, 0, textWidth, stripHeight);
    // The on-top button sits at the strip's right end, one gap in from the edge.
    const int onTopLeft = textWidth - gap - onTopWidth;
    // In the strip's own coordinates, the navigator runs from one gap in to two gaps short of the
    // on-top button, 120 twips down.
    setGeometryTwips(topicsData, gap, margin, onTopLeft - 2 * gap, barHeight);
    setGeometryTwips(keepOnTopButton, onTopLeft, margin, onTopWidth, barHeight);
    setGeometryTwips(titleBox, margin, titleTop, textWidth, titleHeight);
    setGeometryTwips(textBox, margin, textTop, textWidth, textHeight);
    // The close button's right edge lines up with the text box's, one gap below it.
    setGeometryTwips(closeButton, margin + textWidth - buttonWidth, textTop + textHeight + gap,
                     buttonWidth, buttonHeight);
}

void HelpWindow::applyTheme(Theme& theme)
{
    theme.ApplyControlTheme(*this, {.text = 1, .data = 1});
    theme.ApplyFormTheme(*this);
    // After theming, the strip takes the window's colour and the text box the title box's, so the
    // two boxes match.
    setBackColour(*navigationStrip, backColour(*this));
    setBackColour(*textBox, backColour(*titleBox));
}

void HelpWindow::bindTopics(const QString& path)
{
    const PagesTable topics{files::helpTopics::table, files::helpTopics::titleField,
                            files::helpTopics::textField, QStringLiteral("tópicos de ajuda"),
                            text == HelpText::Rich
                                ? platform::rtf::RichTextBinding::Format::Rtf
                                : platform::rtf::RichTextBinding::Format::PlainText};
    // When the topics cannot be opened, the navigator is disabled so nothing can be paged; the
    // window still opens.
    if (!openPages(*topicsData->control(), path, topics, *titleBox, *textBox))
        topicsData->setEnabled(false);
}

void HelpWindow::showTopicPosition()
{
    const platform::db::DataControl* control = topicsData->control();
    // A negative position means there is no current record, and the caption is left as it was.
    if (control->position() < 0)
        return;
    // The position is shown one-based, so the first of 12 topics reads "1 / 12".
    topicsData->setCaption(
        QStringLiteral("%1 / %2").arg(control->position() + 1).arg(control->recordCount()));
}

// Keeping on top changes how the window is made, which hides it: it comes back where it was.
void HelpWindow::onKeepOnTopClicked()
{
    const QRect place = geometry();
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, keepOnTopButton->isChecked());
    setGeometry(place);
    if (shown)
        show();
}

void HelpWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (text != HelpText::Rich)
        return;
    // While the window is too small for the box the rule leaves it as it is.
    const QSize window = outerSizeTwips(*this);
    // At the rich design width of 4485 twips this gives a box 4045 wide.
    const int width = window.width() - widthAllowance;
    // The actual heights of the strip, button and title are subtracted here, rather than the
    // design constants.
    const int height = window.height() - toTwips(navigationStrip->height()) -
                       toTwips(closeButton->height()) - toTwips(titleBox->height()) -
                       heightAllowance;
    // Each dimension is applied separately, so a window too short but wide enough still widens the
    // box.
    if (width >= 0)
        textBox->resize(twips(width), textBox->height());
    if (height >= 0)
        textBox->resize(textBox->width(), twips(height));
    const QRect box = textBox->geometry();
    // The close button follows the box's bottom-right corner, one gap below it.
    closeButton->move(box.x() + box.width() - closeButton->width(),
                      box.y() + box.height() + twips(gap));
}

void OpenHelpWindow(platform::WindowRegistry& windows, QWidget& caller, const QString& kind)
{
    constexpr int firstHeight = 100;
    constexpr int lastHeight = 6315;
    constexpr int step = 5;
    constexpr int widthLimit = 4455;
    // This gives (6315 - 100) / 5 + 1 = 1244 heights, from 100 to 6315 inclusive.
    constexpr int steps = (lastHeight - firstHeight) / step + 1;
    constexpr int growingMilliseconds = 800;

    windows.show(kind);
    // The window is looked up after show; a null result means it is not loaded, and nothing more
    // happens.
    const QPointer<QWidget> help = windows.loaded(kind);
    const QPointer<QWidget> callerWindow = &caller;
    if (!help)
        return;
    // A window of fixed size is freed to grow and fixed again at its new size.
    const bool fixedSize = help->minimumSize() == help->maximumSize();
    // The old minimum is kept so that a resizable window gets it back after growing.
    const QSize least = help->minimumSize();
    // The limits are lifted so the window can be set as small as 100 twips.
    help->setMinimumSize(0, 0);
    help->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    // No other event runs while the window grows: one could close the caller's window, and the
    // caller's code below this call (a menu's click, a grid's key) would go on in a deleted one.
    const int duration = platform::paced(growingMilliseconds);
    QElapsedTimer clock;
    clock.start();
    int width = outerSizeTwips(*help).width();
    // The width follows the height while the height is below 4455, so it stops at 4450, the last
    // such height.
    for (int done = 0, height = firstHeight; height <= lastHeight; ++done, height += step) {
        if (height < widthLimit)
            width = height;
        setOuterSizeTwips(*help, width, height);
        // The window is repainted immediately because no event loop runs to paint each step.
        help->repaint();
        // Step done is due at duration * done / steps ms. With 800 ms and 1244 steps, step 622 is
        // due at 400 ms. The loop sleeps only when it is ahead, so a slow machine skips no sleep
        // it needs.
        const qint64 due = qint64(duration) * done / steps;
        if (clock.elapsed() < due)
            QThread::msleep(static_cast<unsigned long>(due - clock.elapsed()));
    }
    if (fixedSize)
        help->setFixedSize(help->size());
    else
        help->setMinimumSize(least);
    // If the caller's window no longer exists, there is nothing to place the help window on.
    if (!callerWindow)
        return;
    // Frame on frame, title bar included: again once the help window's frame is known, as the
    // window manager takes a place asked for before that as the client area's.
    const auto onCaller = [corner = platform::frameRect(*callerWindow->window()).topLeft()](
                              QWidget& window) { platform::placeFrame(window, corner); };
    // The window is placed now, and again once its frame is known.
    onCaller(*help);
    platform::whenFramed(*help, onCaller);
}

} // namespace shell

#include "moc_HelpWindow.cpp"
