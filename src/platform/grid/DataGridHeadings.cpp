#include "platform/grid/DataGridHeadings.h"

#include "platform/grid/GridModel.h"

namespace platform::grid {

DataGridHeadings::DataGridHeadings(const GridModel* rows, QObject* parent)
    : QAbstractTableModel(parent), rows(rows), columns(rows->columnCount())
{
    // The grid's model changes its columns only by a reset, which is mostly one of its rows.
    connect(rows, &QAbstractItemModel::modelReset, this, &DataGridHeadings::followColumns);
    connect(rows, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation == Qt::Horizontal)
                    emit headerDataChanged(orientation, first, last);
            });
}

int DataGridHeadings::rowCount(const QModelIndex&) const
{
    return 0;
}

int DataGridHeadings::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns;
}

// A reset here would reset every section out of view, each a table and its two headers, at each
// read, sort or deletion of rows; with the columns as many as before, only their captions may
// have changed.
void DataGridHeadings::followColumns()
{
    const int now = rows->columnCount();
    if (now != columns) {
        beginResetModel();
        columns = now;
        endResetModel();
    } else if (columns > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
    }
}

QVariant DataGridHeadings::data(const QModelIndex&, int) const
{
    return {};
}

QVariant DataGridHeadings::headerData(int column, Qt::Orientation orientation, int role) const
{
    return orientation == Qt::Horizontal && column < columns
               ? rows->headerData(column, orientation, role)
               : QVariant();
}

} // namespace platform::grid

#include "moc_DataGridHeadings.cpp"
