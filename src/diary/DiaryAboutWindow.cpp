/*
 * Builds a fixed-size, application-modal about window with an icon, a title, a version, two rules,
 * clickable web and mail links, a maker line and a wrapping notice. It also has OK and a button
 * that starts a system information program. Positions are written in twips and turned into pixels.
 * The link labels report their clicks through openLink, and StartSysInfo tries the program list it
 * was given in order.
 */
#include "diary/DiaryAboutWindow.h"

#include "artwork/Artwork.h"
#include "diary/DiaryState.h"
#include "platform/process/ProgramStart.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "shell/Colours.h"
#include "shell/ControlKit.h"
#include "shell/Theme.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowKeys.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace diary {

namespace {

using shell::setGeometryTwips;

const QString productTitle = QStringLiteral("Talvoran Zefira");
const QColor grey(128, 128, 128);

// A one-pixel line across the parent's width at a height in twips; it reads the parent's width, so
// it must be called after the window has its fixed size.
QFrame* rule(QWidget* parent, const QString& name, int top, const QColor& colour)
{
    auto* line = shell::kit::named<QFrame>(parent, name);
    line->setGeometry(0, platform::twips(top), parent->width(), 1);
    line->setAutoFillBackground(true);
    QPalette colours = line->palette();
    colours.setColor(QPalette::Window, colour);
    line->setPalette(colours);
    return line;
}

} // namespace

// The paths StartSysInfo tries, first to last.
QStringList systemInformationPrograms()
{
    return {QStringLiteral("/usr/bin/hardinfo2"),
            QStringLiteral("/usr/bin/hardinfo"),
            QStringLiteral("/usr/bin/kinfocenter"),
            QStringLiteral("/usr/bin/gnome-system-monitor"),
            QStringLiteral("/usr/bin/mate-system-monitor"),
            QStringLiteral("/usr/bin/xfce4-taskmanager")};
}

DiaryAboutWindow::DiaryAboutWindow(shell::AboutLinks aboutLinks, QStringList programList,
                                   QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      links(std::move(aboutLinks)), programs(std::move(programList))
{
    using namespace shell::kit;
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Sobre ") + DiaryTitle);
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(artwork::windowIcon());
    // The size is fixed before the rules are drawn, since they take their width from it.
    setFixedSize(platform::twips(5655), platform::twips(2808));
    shell::setBackColour(*this, shell::sand);
    setMouseTracking(true);

    auto* picIcon = named<QLabel>(this, QStringLiteral("picIcon"));
    picIcon->setPixmap(artwork::windowIcon().pixmap(32, 32));
    setGeometryTwips(picIcon, 240, 240, 480, 480);

    auto* titleLabel = placedLabel(this, QStringLiteral("Label10"), 960, 60, productTitle);
    QFont titleFont(QStringLiteral("Arial Black"));
    titleFont.setPointSizeF(27.49);
    titleFont.setItalic(true);
    titleLabel->setFont(titleFont);
    shell::setTextColour(*titleLabel, QColor(255, 0, 0));
    titleLabel->adjustSize();
    auto* versionLabel =
        placedLabel(this, QStringLiteral("Label111"), 960, 900, QStringLiteral("Versão 0.001"));
    shell::setTextColour(*versionLabel, shell::aboutGrey());
    // A grey line with a white one 15 twips below it form a single two-tone rule.
    rule(this, QStringLiteral("Line1"), 1200, grey);
    rule(this, QStringLiteral("Line1(1)"), 1215, Qt::white);

    webLink = placedLabel(this, QStringLiteral("Label1"), 240, 1320, links.webAddress);
    emailLink = placedLabel(this, QStringLiteral("Label2"), 240, 1560, links.supportEmail);
    // The link handler is parented to the window, so it lives as long as the window. It passes the
    // clicked label to openLink.
    new shell::AboutLinkLabels(
        {webLink, emailLink}, shell::AboutLinkLabels::releasedColour(),
        [this](QLabel* link) { openLink(link); }, this);
    webLink->adjustSize();
    emailLink->adjustSize();

    auto* makerLabel = placedLabel(this, QStringLiteral("Label20"), 240, 1860, links.makerName);
    QFont makerFont(QStringLiteral("MS Sans Serif"));
    makerFont.setPointSizeF(10.47);
    makerLabel->setFont(makerFont);
    makerLabel->adjustSize();
    auto* noticeLabel = label(this, QStringLiteral("Label3"), links.notice);
    noticeLabel->setWordWrap(true);
    setGeometryTwips(noticeLabel, 240, 2130, 3800, 600);

    auto* cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"),
                         QStringLiteral("Fecha o formulário"));
    setGeometryTwips(cmdOK, 4200, 1800, 1215, 345);
    // With escapeClicks and the default button, both Escape and Enter close the window through OK.
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    // OK is the default and the cancel button.
    shell::keys::escapeClicks(this, cmdOK);
    shell::keys::setDefaultButton(cmdOK);
    auto* cmdSysInfo =
        button(this, QStringLiteral("cmdSysInfo"), QStringLiteral("&Sistema..."),
               QStringLiteral("Passa o comando ao Windows para exibir informações do Sistema"));
    setGeometryTwips(cmdSysInfo, 4200, 2250, 1215, 345);
    connect(cmdSysInfo, &QPushButton::clicked, this, &DiaryAboutWindow::StartSysInfo);
}

// Only the label is compared: anything other than the web link opens a mail to the support
// address, with a subject built from the title.
void DiaryAboutWindow::openLink(QLabel* link)
{
    if (link == webLink)
        shell::openLinkAddress(links.webAddress);
    else
        shell::openLinkAddress(
            shell::mailAddress(links.supportEmail, QStringLiteral("Suporte ") + productTitle));
}

// The first path that is an executable file and starts ends the search. When none starts, a
// message says so once, after all have been tried.
void DiaryAboutWindow::StartSysInfo()
{
    for (const QString& program : programs) {
        const QFileInfo file(program);
        if (file.isFile() && file.isExecutable() &&
            platform::startProgram(program, platform::StartWindowState::Normal))
            return;
    }
    platform::showMessage(texts::NoSystemInformation);
}

// Tracking is on, so every pass over the window resets the pointer to the default one.
void DiaryAboutWindow::mouseMoveEvent(QMouseEvent* event)
{
    platform::setDefaultPointer();
    QWidget::mouseMoveEvent(event);
}

} // namespace diary

#include "moc_DiaryAboutWindow.cpp"
