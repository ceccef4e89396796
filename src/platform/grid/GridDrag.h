#pragma once

#include "platform/grid/GridTheme.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class QKeyEvent;

namespace platform::grid {

class DataGrid;

// A manual drag of a row from one grid onto another, with the grids' marquees as its feedback.
// Pressing a cell of the source grid and moving past the drag distance starts it: the cell
// becomes the source's current cell, highlighted alone (MarqueeStyle::HighlightCell). While the
// button is held, the pointer over the target grid takes its marquee away and moves its current
// cell to the cell under the pointer, only as a pointer (a gap keeps the row or column it had);
// leaving the target highlights its cell. Releasing over the target drops the dragged row;
// releasing anywhere else drops nothing. The feedback stays until resetFeedback(), which the
// next movement over the source grid without a button runs too. By keys, Ctrl+Down in the
// source grid drops its current row as a drag onto the target does.
class GridDrag : public QObject {
    Q_OBJECT
  public:
    GridDrag(DataGrid& source, DataGrid& target, QObject* parent = nullptr);

    bool isDragging() const { return dragging; }
    // Both marquees back to the resting border; false, changing nothing, when the source rests.
    bool resetFeedback();

  signals:
    void dropped(int sourceRow); // released over the target
    void feedbackReset();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watchSource();
    bool droppedByKey(const QKeyEvent& key);
    bool pressed(const QPoint& sourcePoint);
    void moved(const QPoint& globalPoint, Qt::MouseButtons buttons);
    void released(const QPoint& globalPoint);
    bool overTarget(const QPoint& globalPoint) const;
    void pointTargetAt(const QPoint& globalPoint);
    void setTargetEntered(bool entered);

    DataGrid& source;
    DataGrid& target;
    QPoint pressPoint; // in the source's coordinates
    int pressRow = -1;
    int pressColumn = -1;
    bool dragging = false;
    bool inTarget = false;
};

} // namespace platform::grid
