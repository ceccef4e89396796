#include "platform/window/FramePlacement.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace platform {

namespace {

// Waits on its window's events for the frame to be known, runs the placement and goes.
class FrameWaiter : public QObject {
  public:
    explicit FrameWaiter(QWidget& window) : QObject(&window), window(window)
    {
        setObjectName(name);
        window.installEventFilter(this);
    }

    static constexpr QLatin1StringView name{"frameWaiter"};
    std::function<void(QWidget&)> place;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window && isFramingSign(event->type()) && isFramed(window)) {
            window.removeEventFilter(this);
            const std::function<void(QWidget&)> placement = std::move(place);
            setObjectName(QString()); // a placement asked for from now on waits on no event
            deleteLater();
            placement(window);
        }
        return false;
    }

  private:
    static bool isFramingSign(QEvent::Type type)
    {
        return type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize ||
               type == QEvent::Paint || type == QEvent::WindowActivate;
    }

    QWidget& window;
};

} // namespace

bool isFramed(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return window.isVisible() && handle && handle->frameMargins().top() > 0;
}

QRect frameRect(const QWidget& window)
{
    return isFramed(window) ? window.windowHandle()->frameGeometry() : window.frameGeometry();
}

void placeFrame(QWidget& window, QPoint topLeft)
{
    // The window manager places a maximised window; a move would restore it.
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect workArea = screen->availableGeometry();
    const QSize frame = frameRect(window).size();
    // A frame wider than the work area keeps the place asked for (centred, both sides beyond).
    if (frame.width() <= workArea.width())
        topLeft.setX(
            std::clamp(topLeft.x(), workArea.left(), workArea.right() + 1 - frame.width()));
    topLeft.setY(
        std::max(std::min(topLeft.y(), workArea.bottom() + 1 - frame.height()), workArea.top()));
    // The client area's place, from the frame's known margins: a frame's place asked for of a
    // window the system made before it was framed is taken as its client area's.
    if (isFramed(window)) {
        const QMargins margins = window.windowHandle()->frameMargins();
        window.setGeometry({topLeft + QPoint(margins.left(), margins.top()), window.size()});
    } else
        window.move(topLeft);
}

void whenFramed(QWidget& window, std::function<void(QWidget&)> place)
{
    if (isFramed(window)) {
        place(window);
        return;
    }
    auto* waiter = dynamic_cast<FrameWaiter*>(
        window.findChild<QObject*>(FrameWaiter::name, Qt::FindDirectChildrenOnly));
    if (!waiter)
        waiter = new FrameWaiter(window);
    waiter->place = std::move(place);
}

// The window manager's icon and three buttons, the room between them and around the title take
// about seven bar heights (openbox: 135 pixels of a bar 20 high).
constexpr int barsBesideTitle = 7;

int titleBarWidth(const QWidget& window)
{
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int barHeight =
        isFramed(window) ? window.windowHandle()->frameMargins().top() : metrics.height() * 3 / 2;
    return metrics.horizontalAdvance(window.windowTitle()) + barsBesideTitle * barHeight;
}

} // namespace platform
