#pragma once

#include <QString>
#include <optional>

namespace platform::workbook {

// The largest sheet the workbook format allows: columns A to XFD, rows 1 to 1,048,576.
inline constexpr int maxColumns = 16384;
inline constexpr int maxRows = 1048576;

// A cell of a sheet, counted from 0: "A1" is {0, 0}, "C12" is {11, 2}.
struct CellAddress {
    int row = 0;
    int column = 0;
    friend bool operator==(const CellAddress&, const CellAddress&) = default;
};

// "A" for 0, "Z" for 25, "AA" for 26, "XFD" for the last column.
QString columnLetters(int column);

// "C12" for {11, 2}.
QString cellName(CellAddress address);

// The address of an A1-style text ("C12", "aa3", "$B$2"); nothing for text that names no cell
// of a sheet (no letters, no row, row 0, past XFD or past the last row).
std::optional<CellAddress> parseCellName(QStringView name);

} // namespace platform::workbook
