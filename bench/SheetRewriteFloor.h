#pragma once

#include "BenchRun.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <vector>

namespace bench {

// The floor of a row appended to a workbook sheet and saved, by minizip and Qt's XML stream
// reader and writer alone, once per row: the sheet's part unpacked whole, its last row holding a
// value found by one pass of the reader, the new row's cells (text inline, numbers and dates as
// numbers) written before the sheet's closing tag, the part packed again, every other entry
// copied packed as it is, and the new file renamed over the workbook. Row i appends
// rows[i % rows.size()]. Each append's times; a failure ends the program.
std::vector<Timing> sheetAppendsAlone(const QString& workbook, const QByteArray& sheetPart,
                                      const QList<QVariantList>& rows, int appends);

} // namespace bench
