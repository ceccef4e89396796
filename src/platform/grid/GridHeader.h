#pragma once

#include <QHeaderView>

namespace platform::grid {

class DataGrid;

// The column headings of one section in the grid's colours (a column may have its own), or,
// upright, the record selectors: a mark at the current row and a star at the new-row line.
// A heading wraps between words over the heading lines; one the column cannot show whole has
// a tip with its whole text.
class GridHeader : public QHeaderView {
    Q_OBJECT
  public:
    GridHeader(Qt::Orientation orientation, DataGrid* grid, int section, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // Whether the column's heading shows whole in the column's width and the heading's height.
    bool headingFits(int column) const;

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;

  private:
    QString headingText(int column) const;
    QRect headingRoom(const QRect& section) const;
    void paintHeading(QPainter* painter, const QRect& rect, int column) const;
    void paintRecordSelector(QPainter* painter, const QRect& rect, int row) const;

    DataGrid* grid;
    int section;
};

} // namespace platform::grid
