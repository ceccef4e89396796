#include "platform/grid/DataGrid.h"

#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridFooter.h"
#include "platform/grid/GridHeader.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/SectionView.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

// Where the grid's parts are, in the grid's own coordinates: for windows that place panels
// under columns or act on the cell under the pointer.

namespace platform::grid {

int DataGrid::sectionShowing(int column) const
{
    for (int section = 0; section < sectionCount(); ++section) {
        if (sections[section].weight > 0 && isColumnVisible(column, section))
            return section;
    }
    return -1;
}

QRect DataGrid::columnGeometry(int column, int section) const
{
    if (section < 0)
        section = sectionShowing(column);
    if (!isColumnVisible(column, section) || sections[section].weight <= 0)
        return QRect();
    const QTableView* table = views[section]->table();
    const QHeaderView* header = table->horizontalHeader();
    const QPoint left =
        table->viewport()->mapTo(this, QPoint(header->sectionViewportPosition(column), 0));
    const int top = header->isVisible() ? header->mapTo(this, QPoint(0, 0)).y() : left.y();
    const int bottom = left.y() + table->viewport()->height();
    return QRect(left.x(), top, header->sectionSize(column), bottom - top);
}

int DataGrid::columnRoom(int section) const
{
    return hasSection(section) ? views[section]->table()->viewport()->width() : 0;
}

int DataGrid::sectionFrame(int section) const
{
    if (!hasSection(section))
        return 0;
    const QTableView* table = views[section]->tableAsBuilt();
    int frame = recordSelectors() ? table->verticalHeader()->sizeHint().width() : 0;
    if (section == scrollBarSection && table->verticalScrollBar()->isVisibleTo(table))
        frame += table->verticalScrollBar()->sizeHint().width();
    return frame;
}

int DataGrid::sectionCaptionWidth(int section) const
{
    if (!hasSection(section) || views[section]->caption()->isHidden())
        return 0;
    return views[section]->caption()->sizeHint().width();
}

QRect DataGrid::cellRect(int row, int column, int section) const
{
    if (section < 0)
        section = sectionShowing(column);
    if (!hasSection(section))
        return QRect();
    const QTableView* table = views[section]->table();
    const QRect cell = table->visualRect(gridModel->index(row, column));
    if (!cell.isValid())
        return QRect();
    return cell.translated(table->viewport()->mapTo(this, QPoint(0, 0)));
}

QModelIndex DataGrid::indexAt(const QPoint& pos, int* sectionFound) const
{
    for (int section = 0; section < sectionCount(); ++section) {
        if (!views[section]->isVisible())
            continue;
        const QTableView* table = views[section]->tableWithColumns();
        const QPoint local = table->viewport()->mapFrom(this, pos);
        const QHeaderView* header = table->horizontalHeader();
        const int headingTop = header->isVisible() ? -header->height() : 0;
        if (local.x() < 0 || local.x() >= table->viewport()->width() || local.y() < headingTop ||
            local.y() >= table->viewport()->height())
            continue;
        table = views[section]->table();
        if (sectionFound)
            *sectionFound = section;
        const int column = header->logicalIndexAt(local.x());
        const int row = local.y() >= 0 ? table->rowAt(local.y()) : -1;
        return gridModel->index(std::max(row, 0), column).siblingAtRow(row);
    }
    if (sectionFound)
        *sectionFound = -1;
    return QModelIndex();
}

int DataGrid::sectionAt(const QPoint& pos) const
{
    int section = -1;
    indexAt(pos, &section);
    return section;
}

int DataGrid::columnAt(const QPoint& pos) const
{
    int section = -1;
    indexAt(pos, &section);
    if (section < 0)
        return -1;
    const QTableView* table = views[section]->table();
    return table->horizontalHeader()->logicalIndexAt(table->viewport()->mapFrom(this, pos).x());
}

int DataGrid::rowAt(const QPoint& pos) const
{
    return indexAt(pos).row();
}

QString DataGrid::shownTextAt(const QPoint& pos) const
{
    return fittedTextAt(pos).shown();
}

QString DataGrid::cellTipAt(const QPoint& pos) const
{
    return fittedTextAt(pos).tip(cellTips());
}

FittedText DataGrid::fittedTextAt(const QPoint& pos) const
{
    for (const SectionView* view : views) {
        const GridFooter* footer = view->footerAsBuilt();
        if (footer->isVisible() && footer->rect().contains(footer->mapFrom(this, pos)))
            return view->footer()->fitAt(footer->mapFrom(this, pos));
        const auto* heading = static_cast<GridHeader*>(view->tableAsBuilt()->horizontalHeader());
        const QPoint inHeading = heading->viewport()->mapFrom(this, pos);
        if (heading->isVisible() && heading->viewport()->rect().contains(inHeading))
            return view->heading()->fitAt(inHeading);
    }
    int section = -1;
    const QModelIndex index = indexAt(pos, &section);
    if (!index.isValid())
        return {};
    const QTableView* table = views[section]->table();
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.rect = table->visualRect(index);
    option.font = table->font();
    option.widget = table;
    return views[section]->delegate()->fitOf(option, index);
}

} // namespace platform::grid
