#include "shell/SplashWindow.h"

#include "artwork/Artwork.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Pace.h"
#include "platform/window/Twips.h"
#include "shell/WindowCentring.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

SplashWindow::SplashWindow(std::function<void()> showMainWindow, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::Tool),
      showMainWindow(std::move(showMainWindow)), openingTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("spc2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(platform::twips(12930), platform::twips(4260));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(colours);
    setMouseTracking(true);

    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("SSSplash1"));
    panel->setPixmap(QPixmap::fromImage(artwork::splashPicture()));
    panel->setScaledContents(true);
    panel->setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);

    CentreForm(*this);
    move(x(), platform::twips(3000));

    openingTimer->setObjectName(QStringLiteral("Timer1"));
    openingTimer->setSingleShot(true);
    connect(openingTimer, &QTimer::timeout, this, &SplashWindow::onOpeningTimeout);
    openingTimer->start(platform::paced(delayMilliseconds));
}

void SplashWindow::mouseMoveEvent(QMouseEvent* event)
{
    platform::setDefaultPointer();
    QWidget::mouseMoveEvent(event);
}

void SplashWindow::onOpeningTimeout()
{
    showMainWindow();
    openingTimer->stop();
    close();
}

} // namespace shell

#include "moc_SplashWindow.cpp"
