#pragma once

#include <optional>

// Where the control sheet's controls go when its window changes size, in twips. Each size or
// place is worked out on its own: one that comes out negative is left out and its control keeps
// what it had, the others still apply.
namespace measurement_control {

enum class WindowState { Normal, Maximised, Minimised };

struct ResizeInput {
    int height;
    int width;
    WindowState state;
    int toolbarHeight; // Toolbar1
    int headerHeight;  // Frame3
    int notesHeight;   // Text5
    int entryHeight;   // Frame1
    int totalsHeight;  // TDBGrid2
    int rowsGridWidth; // TDBGrid1, which the period layout sets
    // The scrolling area SSScroll1 as it stands, the width of what it moves (both grids) and the
    // height of the scroll bar it shows under them when that is wider than the area.
    int scrollHeight;
    int scrollWidth;
    int scrollExtent;
    int scrollBarHeight;
};

struct ControlResize {
    std::optional<int> scrollHeight; // SSScroll1
    std::optional<int> rowsGridHeight;
    std::optional<int> totalsTop;
    std::optional<int> notesTop;
    std::optional<int> entryTop;   // Frame1
    std::optional<int> optionsTop; // Frame2
    // Only in the normal and maximised states.
    std::optional<int> headerWidth; // Frame3
    std::optional<int> notesWidth;
    std::optional<int> optionsWidth;
    std::optional<int> totalsWidth;
    std::optional<int> scrollWidth;
    // The sheet is wider than the area: the area shows its scroll bar under the grids.
    bool scrollsSideways = false;
};

// The gap between the rows grid and the totals grid under it.
inline constexpr int totalsGap = 50;

// The scrolling area ends above the notes box; the totals grid stands at the foot of what the
// area shows, right over its scroll bar, and the rows grid fills the room above it, in every
// window state.
ControlResize resizeFor(const ResizeInput& input);

} // namespace measurement_control
