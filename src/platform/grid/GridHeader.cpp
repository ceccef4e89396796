#include "platform/grid/GridHeader.h"

#include "platform/grid/DataGrid.h"

#include <QPainter>
#include <QPainterPath>

namespace platform::grid {

namespace {

constexpr int selectorWidth = 14;
constexpr int headingPadding = 6;

} // namespace

GridHeader::GridHeader(Qt::Orientation orientation, DataGrid* grid, int section, QWidget* parent)
    : QHeaderView(orientation, parent), grid(grid), section(section)
{
    setSectionsClickable(orientation == Qt::Horizontal);
    setHighlightSections(false);
}

QSize GridHeader::sizeHint() const
{
    const QSize size = QHeaderView::sizeHint();
    if (orientation() == Qt::Vertical)
        return QSize(selectorWidth, size.height());
    return QSize(size.width(), grid->headingLines() * fontMetrics().lineSpacing() + headingPadding);
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    if (orientation() == Qt::Horizontal)
        paintHeading(painter, rect, logicalIndex);
    else
        paintRecordSelector(painter, rect, logicalIndex);
    painter->setPen(grid->theme().gridLineColor);
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

void GridHeader::paintHeading(QPainter* painter, const QRect& rect, int column) const
{
    const QColor own = grid->columnHeadingBackColor(column, section);
    painter->fillRect(rect, own.isValid() ? own : grid->theme().headBackColor);
    painter->setPen(grid->theme().headForeColor);
    painter->setClipRect(rect.adjusted(2, 0, -2, 0));
    painter->drawText(rect.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap,
                      model()->headerData(column, Qt::Horizontal).toString());
}

void GridHeader::paintRecordSelector(QPainter* painter, const QRect& rect, int row) const
{
    painter->fillRect(rect, grid->theme().headBackColor);
    painter->setPen(grid->theme().headForeColor);
    if (grid->isAddNewRow(row)) {
        painter->drawText(rect, Qt::AlignCenter, QStringLiteral("*"));
    } else if (row == grid->currentRow()) {
        const QPointF centre = QRectF(rect).center();
        QPainterPath mark;
        mark.moveTo(centre.x() - 2, centre.y() - 4);
        mark.lineTo(centre.x() + 3, centre.y());
        mark.lineTo(centre.x() - 2, centre.y() + 4);
        mark.closeSubpath();
        painter->fillPath(mark, grid->theme().headForeColor);
    }
}

} // namespace platform::grid
