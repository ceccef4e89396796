#include "platform/grid/DataGridHeadings.h"

#include "platform/grid/GridModel.h"

namespace platform::grid {

DataGridHeadings::DataGridHeadings(const GridModel* rows, QObject* parent)
    : QAbstractTableModel(parent), rows(rows)
{
    // The grid's model changes its columns only by a reset.
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this,
            &DataGridHeadings::beginResetModel);
    connect(rows, &QAbstractItemModel::modelReset, this, &DataGridHeadings::endResetModel);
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
    return parent.isValid() ? 0 : rows->columnCount();
}

QVariant DataGridHeadings::data(const QModelIndex&, int) const
{
    return {};
}

QVariant DataGridHeadings::headerData(int column, Qt::Orientation orientation, int role) const
{
    return orientation == Qt::Horizontal ? rows->headerData(column, orientation, role) : QVariant();
}

} // namespace platform::grid

#include "moc_DataGridHeadings.cpp"
