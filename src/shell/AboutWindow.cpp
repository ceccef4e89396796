/*
 * Builds the About window from the build's names and addresses. It is a fixed-size dialog whose
 * background is the artwork picture with a light text band painted under it, with labels placed in
 * twips. Its two links are handed to an AboutLinkLabels that watches them, and an Ok button closes
 * the window. openLink turns the link used into an address for openLinkAddress. A press on the
 * bare background also closes the window, and a mouse move over the window puts the default
 * pointer back.
 */
#include "shell/AboutWindow.h"

#include "artwork/Artwork.h"
#include "platform/process/ProgramStart.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "shell/BuildInfo.h"
#include "shell/ControlKit.h"
#include "shell/Theme.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKeys.h"
#include "shell/WindowKinds.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace shell {

namespace {

const QColor orange(255, 128, 0);

} // namespace

AboutLinks buildAboutLinks()
{
    // The build's names are UTF-8 byte strings; each is converted here, in the order of
    // AboutLinks' fields.
    return {QString::fromUtf8(buildinfo::makerName), QString::fromUtf8(buildinfo::makerNotice),
            QString::fromUtf8(buildinfo::makerWebAddress),
            QString::fromUtf8(buildinfo::makerSupportEmail),
            QString::fromUtf8(buildinfo::productName)};
}

AboutWindow::AboutWindow(AboutLinks aboutLinks, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      links(std::move(aboutLinks))
{
    setObjectName(kinds::About);
    setWindowTitle(QStringLiteral(" Sobre..."));
    setFixedSize(platform::twips(9075), platform::twips(3720));
    setAutoFillBackground(true);
    QPalette colours = palette();
    QImage picture = artwork::backgroundPicture(4).scaled(size(), Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation);
    {
        // The texts stand on a plain light band under the picture, where the grey, black, red
        // and blue texts all read; an orange rule parts it from the picture.
        const QRect band(0, platform::twips(2900), width(), height() - platform::twips(2900));
        // The painter lives only in this block, so it has finished drawing on the picture before
        // the picture becomes the window's brush.
        QPainter shade(&picture);
        shade.fillRect(band, QColor(255, 250, 244));
        // A rule 3 pixels high along the band's top edge, 2900 twips down.
        shade.fillRect(QRect(band.topLeft(), QSize(width(), 3)), orange);
    }
    colours.setBrush(QPalette::Window, QBrush(picture));
    setPalette(colours);
    // With tracking on, mouseMoveEvent arrives with no button held, so the pointer is reset on
    // every move over the window itself.
    setMouseTracking(true);

    versionLabel = kit::placedLabel(this, QStringLiteral("Label1"), 5880, 3120,
                                    QStringLiteral("Versão %1.%2.%3")
                                        .arg(buildinfo::versionMajor)
                                        .arg(buildinfo::versionMinor)
                                        .arg(buildinfo::versionPatch));
    QFont versionFont = versionLabel->font();
    versionFont.setBold(true);
    versionFont.setPointSizeF(9.75);
    versionLabel->setFont(versionFont);
    setTextColour(*versionLabel, aboutGrey());
    // placedLabel sized the label for its default font; sizing it again after the bold 9.75-point
    // font keeps the wider text whole.
    versionLabel->adjustSize();

    makerNameLabel = kit::placedLabel(this, QStringLiteral("Label2"), 120, 3120, links.makerName);
    QFont makerFont = makerNameLabel->font();
    makerFont.setBold(true);
    makerFont.setPointSizeF(8.25);
    makerNameLabel->setFont(makerFont);
    setTextColour(*makerNameLabel, Qt::black);
    makerNameLabel->adjustSize();

    noticeLabel = kit::placedLabel(this, QStringLiteral("Label7"), 120, 3360, links.notice);
    setTextColour(*noticeLabel, aboutGrey());

    webLink = kit::placedLabel(this, QStringLiteral("Label4"), 3120, 3120, links.webAddress);
    emailLink = kit::placedLabel(this, QStringLiteral("Label6"), 3120, 3360, links.supportEmail);
    emailLink->setFixedWidth(platform::twips(2700));
    // The watcher is parented to the window, so Qt deletes it with the window; its callback hands
    // the link used back to openLink.
    new AboutLinkLabels(
        {webLink, emailLink}, AboutLinkLabels::linkColour(),
        [this](QLabel* link) { openLink(link); }, this);

    okButton = kit::button(this, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    okButton->setGeometry(platform::twips(7920), platform::twips(3000), platform::twips(975),
                          platform::twips(375));
    QPalette buttonColours = okButton->palette();
    buttonColours.setColor(QPalette::Button, orange);
    okButton->setPalette(buttonColours);
    connect(okButton, &QPushButton::clicked, this, &QWidget::close);
    keys::escapeClicks(this, okButton);
    keys::setDefaultButton(okButton);

    // Centred last, once the fixed size is set.
    CentreForm(*this);
}

void AboutWindow::openLink(QLabel* link)
{
    // Any link other than the web link is taken as the e-mail link: a new message whose subject is
    // "Suporte " followed by the product name. The result of openLinkAddress is not used.
    if (link == webLink)
        openLinkAddress(links.webAddress);
    else
        openLinkAddress(
            mailAddress(links.supportEmail, QStringLiteral("Suporte ") + links.productName));
}

void AboutWindow::mouseMoveEvent(QMouseEvent* event)
{
    platform::setDefaultPointer();
    QWidget::mouseMoveEvent(event);
}

void AboutWindow::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first; childAt finds no child when the press lands on the painted
    // background.
    QWidget::mousePressEvent(event);
    // Labels pass their clicks on to the window; only a click on the background closes it.
    if (!childAt(event->position().toPoint()))
        close();
}

} // namespace shell

#include "moc_AboutWindow.cpp"
