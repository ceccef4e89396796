#pragma once

class QPagedPaintDevice;

namespace platform::grid {

class DataGrid;

// The grid prints itself as it shows: its caption, then its shown sections side by side with
// their captions and the columns each shows, the column headings, every row in the order the
// grid has them (not the new-row line), the footers under the last row. The headings start
// every page again; caption, section captions and footers appear once. Colours, fonts, merged
// runs and row styles are the grid's own; text in the colour of its cell is not written. Text
// is cut at its column's edge; a number too wide for its column is printed whole in a smaller
// font (CellText.h). The whole is scaled down to the page's width when it is wider. The busy
// pointer shows while it prints, and the pages printed once it runs long. False when the device
// failed.
bool printGrid(const DataGrid& grid, QPagedPaintDevice& device);

} // namespace platform::grid
