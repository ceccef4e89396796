#include "platform/grid/GridFooter.h"

#include "platform/grid/CellText.h"
#include "platform/grid/DataGrid.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QTableView>
#include <QToolTip>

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

int GridFooter::viewportLeft() const
{
    return table->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
}

QRect GridFooter::cellRect(int column) const
{
    const QHeaderView* header = table->horizontalHeader();
    return QRect(viewportLeft() + header->sectionViewportPosition(column), 0,
                 header->sectionSize(column), height());
}

QRect GridFooter::textArea(int column, bool number) const
{
    const QRect area = cellRect(column).adjusted(textMargin, 0, -textMargin, 0);
    if (!number)
        return area;
    const QRect underRows(viewportLeft(), 0, table->viewport()->width(), height());
    const QRect shown = shownPart(*this) & underRows;
    return numberArea(area, shown.left(), shown.right());
}

FittedText GridFooter::fitOf(int column) const
{
    const QString text = grid->columnFooterText(column, section);
    const bool number = readsAsNumber(text);
    return fitText(text, number, font(), textArea(column, number).width());
}

FittedText GridFooter::fitAt(const QPoint& pos) const
{
    const int left = viewportLeft();
    if (pos.x() < left || pos.x() >= left + table->viewport()->width() || !rect().contains(pos))
        return {};
    const int column = table->horizontalHeader()->logicalIndexAt(pos.x() - left);
    return column >= 0 ? fitOf(column) : FittedText{};
}

bool GridFooter::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = fitAt(help->pos()).tip(grid->cellTips());
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

void GridFooter::paintEvent(QPaintEvent*)
{
    const GridTheme& theme = grid->theme();
    QPainter painter(this);
    painter.fillRect(rect(), theme.deadAreaBackColor);
    const int left = viewportLeft();
    painter.fillRect(QRect(0, 0, left, height()), theme.footerBackColor);
    const QRect underRows(left, 0, table->viewport()->width(), height());
    const QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QRect cell = cellRect(column);
        painter.setClipRect(cell.intersected(underRows)); // a cut text stays in its column
        painter.fillRect(cell, theme.footerBackColor);
        painter.setPen(theme.footerForeColor);
        const auto alignment =
            Qt::Alignment(table->model()->index(0, column).data(Qt::TextAlignmentRole).toInt());
        const FittedText fitted = fitOf(column);
        painter.setFont(fitted.smallerFont.value_or(font()));
        painter.drawText(textArea(column, fitted.number),
                         int((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                         fitted.shown());
        painter.setPen(theme.gridLineColor);
        painter.drawLine(cell.topRight(), cell.bottomRight());
    }
    painter.setClipping(false);
    painter.setPen(theme.gridLineColor);
    painter.drawLine(0, 0, width(), 0);
}

} // namespace platform::grid

#include "moc_GridFooter.cpp"
