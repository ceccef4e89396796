#pragma once

namespace platform::grid {
class DataGrid;
}

namespace documents {

// The documents sheet's sections share the grid's width by whole columns, as the other sheets'
// do: each section shown shows as many of its columns whole as the room holds, the narrowest
// section taking its next column first, never narrower than its caption, its other columns
// reached by scrolling it. The first free-text column shown (the document's title, unless the
// display options hide it) takes what they leave: its design width once every section shows its
// first column, less where the window has no room for that. Returns that column; -1 when no
// free-text column shows and the room the columns leave stays blank.
int shareSectionWidths(platform::grid::DataGrid& grid);

} // namespace documents
