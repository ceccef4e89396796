#pragma once

#include <QHeaderView>

namespace platform::grid {

class DataGrid;

// The column headings of one section in the grid's colours (a column may have its own), or,
// upright, the record selectors: a mark at the current row and a star at the new-row line.
class GridHeader : public QHeaderView {
    Q_OBJECT
  public:
    GridHeader(Qt::Orientation orientation, DataGrid* grid, int section, QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

  private:
    void paintHeading(QPainter* painter, const QRect& rect, int column) const;
    void paintRecordSelector(QPainter* painter, const QRect& rect, int row) const;

    DataGrid* grid;
    int section;
};

} // namespace platform::grid
