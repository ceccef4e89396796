#pragma once

#include "platform/grid/CellText.h"

#include <QHeaderView>

namespace platform::grid {

class DataGrid;

// The column headings of one section in the grid's colours (a column may have its own), or,
// upright, the record selectors: a mark at the current row and a star at the new-row line.
// A heading wraps between words over the heading lines. One that cannot show whole in the part
// of its column that shows (cut by the column's width, or by the edge of a section too narrow
// for its columns) is drawn from its start and has a tip with its whole text. A number heading
// is fitted to the part of its column in view as a cell's number is: one too wide for it shows
// whole in a smaller font, then as "###" or "#", with the whole number in its tip.
class GridHeader : public QHeaderView {
    Q_OBJECT
  public:
    GridHeader(Qt::Orientation orientation, DataGrid* grid, int section, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void reset() override;

    // The heading at a point of the header as it fits its column (a text the part of it that
    // shows) and the heading's height; nothing outside a column.
    FittedText fitAt(const QPoint& pos) const;

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;

  private:
    QString headingText(int column) const;
    QRect headingRoom(const QRect& section, bool number) const;
    bool textFits(const QString& text, const QRect& room) const;
    FittedText fitOf(int column, const QRect& section) const;
    void paintHeading(QPainter* painter, const QRect& rect, int column) const;
    void paintRecordSelector(QPainter* painter, const QRect& rect, int row) const;

    DataGrid* grid;
    int section;
};

} // namespace platform::grid
