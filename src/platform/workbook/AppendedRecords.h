#pragma once

#include <QList>
#include <QVariantList>

namespace platform::workbook {

// Records appended below a sheet's last value, kept as they were given until the sheet is
// written: record i goes into row firstRow + i (counted from 0), each value under the column
// of its position, and an empty value leaves no cell. Every record holds a value.
struct AppendedRecords {
    int firstRow = 0;
    QList<QVariantList> records;

    int endRow() const { return firstRow + int(records.size()); }
    const QVariantList* recordOf(int row) const
    {
        return row >= firstRow && row < endRow() ? &records[row - firstRow] : nullptr;
    }
};

} // namespace platform::workbook
