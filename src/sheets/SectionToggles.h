#pragma once

class QAction;

namespace platform::grid {
class DataGrid;
}

// The section items of a sheet's "E&xibir" menu. They change only how the window shows the file:
// nothing is written and nothing is kept for the next load.
namespace sheets {

// An item of "&Seções", with its section and the size that showing it gives (a sheet's design
// size is not given back: shown again, the sections share the width unequally).
struct SectionItem {
    const char* name;
    int section;
    int shownSize;
};

// Qt ticks a checkable item before it reports the click. The view commands go by the mark the
// user saw and set it themselves, so this takes Qt's tick back and returns the mark as it was.
bool markBeforeClick(QAction& item);

// Hides the item's section when the item is checked, otherwise shows it with its size; the
// mark follows. The item's own mark decides, not the section's present size.
void toggleSection(platform::grid::DataGrid& grid, QAction& item, const SectionItem& section);

} // namespace sheets
