#include "platform/grid/ValueLines.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace platform::grid {

void fillValueLines(QComboBox& list, const QList<ValueLine>& lines)
{
    auto* model = new QStandardItemModel(int(lines.size()), 2, &list);
    for (int line = 0; line < lines.size(); ++line) {
        model->setItem(line, 0, new QStandardItem(lines.at(line).value));
        model->setItem(line, 1, new QStandardItem(lines.at(line).beside));
    }
    auto* view = new QTableView(&list);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setShowGrid(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setWordWrap(false);
    list.setModel(model);
    list.setView(view);
    list.setModelColumn(0);
    view->resizeColumnsToContents();
    view->resizeRowsToContents();
    view->horizontalHeader()->setStretchLastSection(true);
    // The popup is as wide as both columns, however narrow the cell.
    const int wanted = view->columnWidth(0) + view->columnWidth(1) +
                       view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth();
    view->setMinimumWidth(wanted);
}

} // namespace platform::grid
