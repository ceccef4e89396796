/*
 * Presents a data control as a RecordModel table: one model row per record, one column per field.
 * The constructor relays the control's signals: its reset, insert and remove announcements become
 * the model's matching begin/end calls, a changed row becomes dataChanged across that row, and
 * write and mend requests pass on as RecordModel signals. Reads and edits go through the control's
 * valueAt and setValueAt. The current record is the control's position, and the record operations
 * hand straight over to the control.
 */
#include "platform/grid/DataControlModel.h"

#include "platform/database/DataControl.h"

namespace platform::grid {

DataControlModel::DataControlModel(db::DataControl* control, QObject* parent)
    : RecordModel(parent), control(control)
{
    using db::DataControl;
    // Each about-to signal opens a begin call that its matching signal must close; the views
    // attached rely on every begin having its end.
    connect(control, &DataControl::rowsAboutToBeReset, this, [this] { beginResetModel(); });
    connect(control, &DataControl::rowsReset, this, [this] { endResetModel(); });
    connect(control, &DataControl::rowAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(control, &DataControl::rowInserted, this, [this] { endInsertRows(); });
    connect(control, &DataControl::rowAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(control, &DataControl::rowRemoved, this, [this] { endRemoveRows(); });
    connect(control, &DataControl::rowChanged, this, &DataControlModel::rowChanged);
    connect(control, &DataControl::aboutToWriteRow, this, &RecordModel::aboutToWriteRecord);
    connect(control, &DataControl::mendInCell, this, &RecordModel::mendRequested);
    // The lambda captures only this, so the control is reached through the member.
    connect(control, &DataControl::repositioned, this,
            [this] { emit currentRecordChanged(this->control->position()); });
}

bool DataControlModel::holds(const QModelIndex& index) const
{
    // Rejects indexes from other models and indexes past the control's present counts, so valueAt
    // and setValueAt only see cells that exist.
    return index.isValid() && index.model() == this && index.row() < rowCount() &&
           index.column() < columnCount();
}

int DataControlModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : control->recordCount();
}

int DataControlModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : control->fieldCount();
}

QVariant DataControlModel::data(const QModelIndex& index, int role) const
{
    if (!holds(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return control->valueAt(index.row(), index.column());
}

bool DataControlModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!holds(index) || role != Qt::EditRole)
        return false;
    control->setValueAt(index.row(), index.column(), value);
    // The edit counts only if the control now stands on the edited row. If it sits on row 2 and
    // cannot write it, an edit of row 5 leaves it at 2, and the view gets false.
    return control->position() == index.row(); // the control stays put when it cannot write
}

Qt::ItemFlags DataControlModel::flags(const QModelIndex& index) const
{
    if (!holds(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

QVariant DataControlModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    // Safe to index: section was checked against columnCount above.
    return control->fields().at(section);
}

std::optional<std::vector<int>> DataControlModel::rowsNewAtReset() const
{
    return control->rowsNewAtReset();
}

int DataControlModel::currentRecord() const
{
    return control->position();
}

void DataControlModel::moveToRecord(int row)
{
    // Moving to the row it already stands on would call moveTo for nothing.
    if (row != control->position())
        control->moveTo(row);
}

bool DataControlModel::writeRecord()
{
    return control->update();
}

bool DataControlModel::isRecordEdited() const
{
    return control->isEditing();
}

void DataControlModel::cancelRecord()
{
    control->cancelUpdate();
}

void DataControlModel::nameField(const QString& field, const QString& caption)
{
    control->setFieldCaption(field, caption);
}

bool DataControlModel::takeMend()
{
    return control->takeMend();
}

int DataControlModel::addRecord()
{
    control->addNew();
    // -1 when the control did not start a new record.
    return control->isAddingNew() ? control->position() : -1;
}

void DataControlModel::rowChanged(int row)
{
    // With no columns, index(row, -1) would be invalid, so nothing is signalled.
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace platform::grid

#include "moc_DataControlModel.cpp"
