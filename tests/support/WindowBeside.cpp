#include "WindowBeside.h"

#include <QScreen>
#include <QWidget>

namespace {

// A few pixels between the window and what it stands beside.
constexpr int mostBetween = 8;

QString placeText(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

QString besideFault(const QWidget& window, const QWidget& widget)
{
    return besideFault(window, widget, widget.rect());
}

QString besideFault(const QWidget& window, const QWidget& widget, const QRect& part)
{
    const QRect frame = window.frameGeometry();
    const QRect beside = part.translated(widget.mapToGlobal(QPoint(0, 0)));
    const QRect workArea = window.screen()->availableGeometry();
    const QString where = QStringLiteral("frame %1 beside %2 on the work area %3")
                              .arg(placeText(frame), placeText(beside), placeText(workArea));
    if (!workArea.contains(frame))
        return QStringLiteral("off the work area: ") + where;
    if (frame.intersects(beside))
        return QStringLiteral("covers what it stands for: ") + where;
    const int between = frame.left() > beside.right() ? frame.left() - beside.right() - 1
                                                      : beside.left() - frame.right() - 1;
    if (between > mostBetween)
        return QStringLiteral("%1 pixels away: ").arg(between) + where;
    const int middle = beside.center().y();
    if (middle < frame.top() || middle > frame.bottom())
        return QStringLiteral("not level with it: ") + where;
    return {};
}
