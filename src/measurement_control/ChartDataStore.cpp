/*
 * A flat table model of three columns over an in-memory list of three-variant rows. data() formats
 * amounts only for display, while the edit role gives back what is stored. setData parses amounts
 * into doubles and keeps the period as text. Rows are added only through appendEmptyRow and
 * writeRows, each wrapped in begin/endInsertRows, so attached views learn of every new row.
 */
#include "measurement_control/ChartDataStore.h"

#include "measurement_control/AmountFormats.h"
#include "platform/locale/DisplayFormat.h"
#include "platform/locale/Numbers.h"

#include <algorithm>

namespace measurement_control {

ChartDataStore::ChartDataStore(QObject* parent) : QAbstractTableModel(parent)
{
}

int ChartDataStore::rowCount(const QModelIndex& parent) const
{
    // No valid index has children, so only the invisible root has rows.
    return parent.isValid() ? 0 : int(rows.size());
}

int ChartDataStore::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

// No index is a question any view may ask, answered with nothing; an index of another model or
// past the rows is a fault, which checkIndex() warns of.
bool ChartDataStore::holdsCell(const QModelIndex& index) const
{
    // ParentIsInvalid also requires the index to sit at the top level, within the rows and the
    // three columns.
    return index.isValid() && checkIndex(index, CheckIndexOption::ParentIsInvalid);
}

QVariant ChartDataStore::data(const QModelIndex& index, int role) const
{
    if (!holdsCell(index))
        return {};
    const QVariant& value = rows[index.row()][index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // An empty amount cell, an invalid variant, stays blank instead of showing a formatted
        // zero; the period is shown as stored.
        if (index.column() != PeriodColumn && value.isValid())
            return platform::DisplayFormat(moneyFormat).display(value);
        return value;
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        // The planned column is right-aligned; the period and realized columns are centred.
        return int((index.column() == PlannedColumn ? Qt::AlignRight : Qt::AlignHCenter) |
                   Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ChartDataStore::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, other roles and sections outside 0 to 2 fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 2)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const std::array<QString, 3> captions = {QStringLiteral("Período"), QStringLiteral("P"),
                                                    QStringLiteral("R")};
    return captions[section];
}

Qt::ItemFlags ChartDataStore::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QAbstractTableModel::flags(index);
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ChartDataStore::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !holdsCell(index))
        return false;
    QVariant stored = value;
    if (index.column() != PeriodColumn) {
        // Text is read in the user's number format and other types as stored numbers; a value that
        // reads as neither is refused, the cell keeps its value and false is returned.
        const std::optional<double> amount = value.typeId() == QMetaType::QString
                                                 ? platform::readNumber(value.toString())
                                                 : platform::storedNumber(value);
        if (!amount)
            return false;
        stored = *amount;
    } else {
        // The period is stored as text whatever type it is given in.
        stored = value.toString();
    }
    rows[index.row()][index.column()] = stored;
    emit dataChanged(index, index);
    return true;
}

int ChartDataStore::appendEmptyRow()
{
    const int row = int(rows.size());
    beginInsertRows({}, row, row);
    rows.append(Row{});
    endInsertRows();
    return row;
}

void ChartDataStore::writeRows(int first, const QList<ChartRow>& written)
{
    // Clamping to [0, size] turns a start past the end into an append: with 4 rows and first 10,
    // writing starts at row 4.
    first = std::clamp(first, 0, int(rows.size()));
    // With 4 rows, first 2 and 3 rows written: last is 4 and lastKept is 3, so rows 2 and 3 are
    // overwritten and row 4 is appended. An empty list gives last = first - 1, so nothing happens.
    const int last = first + int(written.size()) - 1;
    const int lastKept = std::min(last, int(rows.size()) - 1);
    const auto rowOf = [](const ChartRow& row) {
        return Row{row.period, row.planned, row.realized};
    };
    for (int row = first; row <= lastKept; ++row)
        rows[row] = rowOf(written[row - first]);
    if (lastKept >= first)
        emit dataChanged(index(first, 0), index(lastKept, 2));
    if (last > lastKept) {
        beginInsertRows({}, lastKept + 1, last);
        for (int row = lastKept + 1; row <= last; ++row)
            rows.append(rowOf(written[row - first]));
        endInsertRows();
    }
}

} // namespace measurement_control

#include "moc_ChartDataStore.cpp"
