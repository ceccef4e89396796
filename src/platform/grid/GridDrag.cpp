#include "platform/grid/GridDrag.h"

#include "platform/grid/DataGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform::grid {

GridDrag::GridDrag(DataGrid& source, DataGrid& target, QObject* parent)
    : QObject(parent), source(source), target(target)
{
    watchSource();
}

// The rows' areas of every section: a movement without a button reaches them only when they
// track the mouse. The sections themselves take the keys.
void GridDrag::watchSource()
{
    for (QAbstractItemView* view : source.findChildren<QAbstractItemView*>()) {
        view->viewport()->setMouseTracking(true);
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
    }
}

bool GridDrag::droppedByKey(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Down || (key.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    const int row = source.currentRow();
    if (!dragging && row >= 0 && !source.isAddNewRow(row) && !key.isAutoRepeat())
        emit dropped(row);
    return true;
}

bool GridDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return droppedByKey(static_cast<const QKeyEvent&>(*event));
    const auto* viewport = qobject_cast<QWidget*>(watched);
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!viewport || !mouse || qobject_cast<const QAbstractItemView*>(viewport))
        return QObject::eventFilter(watched, event);
    const QPoint global = mouse->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton)
            pressed(source.mapFromGlobal(global));
        break;
    case QEvent::MouseMove:
        moved(global, mouse->buttons());
        // The view would otherwise select cells while the row is carried.
        return dragging;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton && dragging) {
            released(global);
            return true;
        }
        pressRow = -1;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool GridDrag::pressed(const QPoint& sourcePoint)
{
    pressPoint = sourcePoint;
    pressRow = source.rowAt(sourcePoint);
    pressColumn = source.columnAt(sourcePoint);
    if (source.isAddNewRow(pressRow))
        pressRow = -1;
    return pressRow >= 0 && pressColumn >= 0;
}

void GridDrag::moved(const QPoint& globalPoint, Qt::MouseButtons buttons)
{
    if (buttons == Qt::NoButton) {
        if (!dragging)
            resetFeedback();
        return;
    }
    if (!dragging) {
        const QPoint travelled = source.mapFromGlobal(globalPoint) - pressPoint;
        if (!(buttons & Qt::LeftButton) || pressRow < 0 ||
            travelled.manhattanLength() < QApplication::startDragDistance())
            return;
        source.setCurrentCell(pressRow, pressColumn);
        source.setMarqueeStyle(MarqueeStyle::HighlightCell);
        dragging = true;
        inTarget = false;
        QApplication::setOverrideCursor(Qt::DragCopyCursor);
    }
    const bool over = overTarget(globalPoint);
    if (over != inTarget)
        setTargetEntered(over);
    if (over)
        pointTargetAt(globalPoint);
}

void GridDrag::released(const QPoint& globalPoint)
{
    dragging = false;
    QApplication::restoreOverrideCursor();
    const int row = pressRow;
    pressRow = -1;
    if (overTarget(globalPoint))
        emit dropped(row);
}

bool GridDrag::overTarget(const QPoint& globalPoint) const
{
    return target.isVisible() && target.rect().contains(target.mapFromGlobal(globalPoint));
}

void GridDrag::setTargetEntered(bool entered)
{
    inTarget = entered;
    target.setMarqueeStyle(entered ? MarqueeStyle::NoMarquee : MarqueeStyle::HighlightCell);
}

void GridDrag::pointTargetAt(const QPoint& globalPoint)
{
    const QPoint point = target.mapFromGlobal(globalPoint);
    const int row = target.rowAt(point);
    const int column = target.columnAt(point);
    if (row < 0 && column < 0)
        return;
    target.setCurrentCell(row >= 0 ? row : target.currentRow(),
                          column >= 0 ? column : target.currentColumn());
}

bool GridDrag::resetFeedback()
{
    if (source.marqueeStyle() == MarqueeStyle::SolidCellBorder)
        return false;
    source.setMarqueeStyle(MarqueeStyle::SolidCellBorder);
    target.setMarqueeStyle(MarqueeStyle::SolidCellBorder);
    emit feedbackReset();
    return true;
}

} // namespace platform::grid

#include "moc_GridDrag.cpp"
