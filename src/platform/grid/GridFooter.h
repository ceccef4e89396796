#pragma once

#include "platform/grid/CellText.h"

#include <QWidget>

class QTableView;

namespace platform::grid {

class DataGrid;

// The column footers of one section, kept under their columns as they move and scroll.
class GridFooter : public QWidget {
    Q_OBJECT
  public:
    GridFooter(DataGrid* grid, int section, QTableView* table, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // The footer text at a point of the footer as it fits its column; nothing outside a column.
    FittedText fitAt(const QPoint& pos) const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    int viewportLeft() const;
    QRect cellRect(int column) const;
    // Where a footer's text is drawn: a number in the part of its cell in view.
    QRect textArea(int column, bool number) const;
    FittedText fitOf(int column) const;

    DataGrid* grid;
    int section;
    QTableView* table;
};

} // namespace platform::grid
