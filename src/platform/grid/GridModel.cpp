#include "platform/grid/GridModel.h"

#include "platform/database/Database.h"
#include "platform/grid/RecordModel.h"
#include "platform/grid/ShownValues.h"
#include "platform/locale/Numbers.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace platform::grid {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent)
{
}

bool GridModel::holds(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.row() < rowCount() &&
           index.column() < columnCount();
}

void GridModel::setSource(QAbstractItemModel* source)
{
    beginResetModel();
    if (sourceModel)
        sourceModel->disconnect(this);
    sourceModel = source;
    edited = -1;
    connectSource();
    mapFields();
    newAtReset.reset();
    endResetModel();
}

RecordModel* GridModel::records() const
{
    return qobject_cast<RecordModel*>(sourceModel.data());
}

void GridModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    gridColumns = std::move(columns);
    formats.clear();
    for (const GridColumn& column : gridColumns)
        formats.emplace_back(column.numberFormat);
    mappedFields.reset();
    mapFields();
    newAtReset.reset();
    endResetModel();
}

bool GridModel::showsFigures(int column) const
{
    return gridColumns.at(column).holds != GridColumn::Holds::Anything ||
           formats.at(column).kind() == ValueKind::Number;
}

bool GridModel::setColumnCaptions(const QMap<int, QString>& captions)
{
    if (captions.isEmpty())
        return true;
    if (captions.firstKey() < 0 || captions.lastKey() >= columnCount())
        return false;
    for (auto caption = captions.cbegin(); caption != captions.cend(); ++caption)
        gridColumns[caption.key()].caption = caption.value();
    emit headerDataChanged(Qt::Horizontal, captions.firstKey(), captions.lastKey());
    return true;
}

void GridModel::setAllowAddNew(bool allow)
{
    if (allow == addNewLine)
        return;
    const int row = recordCount();
    if (allow) {
        beginInsertRows({}, row, row);
        addNewLine = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        addNewLine = false;
        endRemoveRows();
    }
}

int GridModel::recordCount() const
{
    return sourceModel ? sourceModel->rowCount() : 0;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : recordCount() + (addNewLine ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(gridColumns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!holds(index))
        return QVariant();
    const int row = index.row();
    const GridColumn& column = gridColumns[index.column()];
    const DisplayFormat& format = formats[index.column()];
    const bool checkBox = column.presentation == GridColumn::Presentation::CheckBox;
    // The new-row line reads as a row of empty values, as the row it becomes starts. The value
    // is read only for the roles that show it: a view asks for many others each time it paints.
    const auto shown = [&] { return valueAsShown(column, storedValue(row, index.column())); };
    switch (role) {
    case Qt::TextAlignmentRole: {
        if (column.alignment)
            return QVariant::fromValue(column.alignment);
        if (checkBox)
            return QVariant::fromValue(Qt::AlignCenter);
        const bool numeric =
            format.kind() == ValueKind::Number || holdsNumber(storedValue(row, index.column()));
        return QVariant::fromValue((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    case Qt::DisplayRole:
        return checkBox ? QVariant() : QVariant(format.display(shown()));
    case Qt::EditRole:
        return format.edit(shown());
    case Qt::CheckStateRole:
        if (!checkBox || isAddNewRow(row))
            return QVariant();
        return isYes(shown()) ? Qt::Checked : Qt::Unchecked;
    case ValueRole:
        return storedValue(row, index.column());
    default:
        return QVariant();
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!holds(index) || !sourceModel ||
        (role != Qt::EditRole && role != Qt::CheckStateRole && role != ValueRole))
        return false;
    const int column = index.column();
    if (sourceColumns[column] < 0)
        return false;
    int row = index.row();
    if (isAddNewRow(row)) {
        if (role == Qt::EditRole && value.toString().isEmpty())
            return false; // leaving the new-row line untouched makes no row
        row = startRow();
        if (row < 0)
            return false;
    }
    const QVariant stored = valueToStore(
        row, column, role == Qt::EditRole ? valueAsStored(gridColumns[column], value) : value,
        role);
    if (!sourceModel->setData(sourceModel->index(row, sourceColumns[column]), stored))
        return false;
    edited = row;
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!holds(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (sourceColumns[index.column()] >= 0)
        flags |= Qt::ItemIsEditable;
    if (gridColumns[index.column()].presentation == GridColumn::Presentation::CheckBox)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columnCount())
        return gridColumns[section].caption;
    return QVariant();
}

void GridModel::mapFields()
{
    // Each field's name read once: the rows are reset at every read, mostly with the same fields.
    QStringList names;
    for (int field = 0; sourceModel && field < sourceModel->columnCount(); ++field)
        names.append(sourceModel->headerData(field, Qt::Horizontal).toString());
    if (mappedFields == names)
        return;
    mappedFields = names;
    sourceColumns.assign(gridColumns.size(), -1);
    for (size_t i = 0; i < gridColumns.size(); ++i) {
        const QString& wanted = gridColumns[i].dataField;
        const auto found = std::find_if(names.cbegin(), names.cend(), [&](const QString& name) {
            return name.compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (!wanted.isEmpty() && found != names.cend())
            sourceColumns[i] = int(found - names.cbegin());
    }
}

QVariant GridModel::storedValue(int row, int column) const
{
    if (!sourceModel || sourceColumns[column] < 0 || row >= recordCount())
        return QVariant();
    return sourceModel->index(row, sourceColumns[column]).data(Qt::EditRole);
}

QVariant GridModel::valueToStore(int row, int column, const QVariant& value, int role) const
{
    if (role == Qt::CheckStateRole)
        return db::yesNo(value.toInt() == Qt::Checked);
    if (value.typeId() == QMetaType::Bool &&
        gridColumns[column].presentation == GridColumn::Presentation::CheckBox)
        return db::yesNo(value.toBool());
    if (role == ValueRole || value.typeId() != QMetaType::QString)
        return value;
    ValueKind kind = formats[column].kind();
    if (kind == ValueKind::Text && holdsNumber(storedValue(row, column)))
        kind = ValueKind::Number;
    return entryValue(value.toString(), kind);
}

int GridModel::startRow()
{
    int row = recordCount();
    const QScopedValueRollback starting(startingRow, true);
    if (RecordModel* recordModel = records())
        row = recordModel->addRecord();
    else if (!sourceModel->insertRows(row, 1))
        return -1;
    if (row < 0)
        return -1;
    emit rowStarted(row);
    return row;
}

void GridModel::connectSource()
{
    if (!sourceModel)
        return;
    QAbstractItemModel* source = sourceModel;
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (columnCount() > 0)
                    emit dataChanged(index(topLeft.row(), 0),
                                     index(bottomRight.row(), columnCount() - 1));
            });
    connect(source, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation) {
                if (orientation != Qt::Horizontal)
                    return;
                beginSourceReset(); // the field names may bind the columns differently now
                endSourceReset();
            });
    // The row the user starts in the new-row line goes under the line's old place, so that it
    // stays the current row: the line it replaces shows the empty row it starts as. Rows the
    // source adds with their values (an export into the sheet shown) go where they are.
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) {
                appendShifted = addNewLine && startingRow && first == recordCount();
                const int shift = appendShifted ? 1 : 0;
                changingRows = true;
                beginInsertRows({}, first + shift, last + shift);
            });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first) {
        endInsertRows();
        changingRows = false;
        if (appendShifted && columnCount() > 0)
            emit dataChanged(index(first, 0), index(first, columnCount() - 1));
    });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                changingRows = true;
                beginRemoveRows({}, first, last);
                if (edited >= first)
                    edited = edited > last ? edited - (last - first + 1) : -1;
            });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this] {
        endRemoveRows();
        changingRows = false;
    });
    // Any other change of shape is taken as a reset.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &GridModel::beginSourceReset);
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        const RecordModel* records = this->records();
        endSourceReset(records ? records->rowsNewAtReset() : std::nullopt);
    });
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
            &GridModel::beginSourceReset);
    connect(source, &QAbstractItemModel::layoutChanged, this, [this] { endSourceReset(); });
    connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this,
            &GridModel::beginSourceReset);
    connect(source, &QAbstractItemModel::columnsInserted, this, [this] { endSourceReset(); });
    connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            &GridModel::beginSourceReset);
    connect(source, &QAbstractItemModel::columnsRemoved, this, [this] { endSourceReset(); });
    connect(source, &QAbstractItemModel::columnsAboutToBeMoved, this, &GridModel::beginSourceReset);
    connect(source, &QAbstractItemModel::columnsMoved, this, [this] { endSourceReset(); });
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, &GridModel::beginSourceReset);
    connect(source, &QAbstractItemModel::rowsMoved, this, [this] { endSourceReset(); });
    connect(source, &QObject::destroyed, this, [this] { setSource(nullptr); });
}

void GridModel::beginSourceReset()
{
    beginResetModel();
}

void GridModel::endSourceReset(std::optional<std::vector<int>> newRows)
{
    edited = -1;
    const std::vector<int> columnsBefore = sourceColumns;
    mapFields();
    newAtReset = sourceColumns == columnsBefore ? std::move(newRows) : std::nullopt;
    endResetModel();
}

} // namespace platform::grid

#include "moc_GridModel.cpp"
#include "moc_RecordModel.cpp"
