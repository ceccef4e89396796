#include "platform/grid/GridFooter.h"

#include "platform/grid/DataGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace platform::grid {

GridFooter::GridFooter(DataGrid* grid, int section, QTableView* table, QWidget* parent)
    : QWidget(parent), grid(grid), section(section), table(table)
{
    QHeaderView* header = table->horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
}

QSize GridFooter::sizeHint() const
{
    return QSize(100, fontMetrics().lineSpacing() + 6);
}

void GridFooter::paintEvent(QPaintEvent*)
{
    const GridTheme& theme = grid->theme();
    QPainter painter(this);
    painter.fillRect(rect(), theme.deadAreaBackColor);
    const QWidget* viewport = table->viewport();
    const int viewportLeft = viewport->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
    painter.fillRect(QRect(0, 0, viewportLeft, height()), theme.footerBackColor);
    painter.setClipRect(QRect(viewportLeft, 0, viewport->width(), height()));
    const QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QRect cell(viewportLeft + header->sectionViewportPosition(column), 0,
                         header->sectionSize(column), height());
        painter.fillRect(cell, theme.footerBackColor);
        painter.setPen(theme.footerForeColor);
        const auto alignment =
            Qt::Alignment(table->model()->index(0, column).data(Qt::TextAlignmentRole).toInt());
        painter.drawText(cell.adjusted(3, 0, -3, 0),
                         int((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                         grid->columnFooterText(column, section));
        painter.setPen(theme.gridLineColor);
        painter.drawLine(cell.topRight(), cell.bottomRight());
    }
    painter.setClipping(false);
    painter.setPen(theme.gridLineColor);
    painter.drawLine(0, 0, width(), 0);
}

} // namespace platform::grid
