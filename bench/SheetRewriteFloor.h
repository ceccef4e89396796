#pragma once

#include "BenchRun.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <vector>

namespace bench {

// The floor of a row appended to a workbook sheet and saved, by minizip and zlib alone, once per
// row: the sheet's part cut where its rows go in, the text before and after them packed apart
// (its dimension naming the new last row), the rows already packed copied as the last append
// left them, packed, and only the new row's cells (text inline, numbers and dates as numbers)
// packed after them; every other entry copied packed as it is, and the new file renamed over
// the workbook. The first append reads the part as the workbook holds it, unpacked, and finds
// its last row holding a value by one pass of Qt's XML reader. Row i appends
// rows[i % rows.size()]. Each append's times; a failure ends the program.
std::vector<Timing> sheetAppendsAlone(const QString& workbook, const QByteArray& sheetPart,
                                      const QList<QVariantList>& rows, int appends);

} // namespace bench
