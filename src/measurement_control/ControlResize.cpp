/*
 * Works out each new height, top and width of the control sheet from the window size and the
 * current control sizes. Each result goes through size(), which drops negative results.
 */
#include "measurement_control/ControlResize.h"

namespace measurement_control {

namespace {

// A negative figure means the window is too small for that control; nullopt tells the caller to
// leave the control as it is. A result of exactly 0 is still applied.
std::optional<int> size(int twips)
{
    return twips >= 0 ? std::optional<int>(twips) : std::nullopt;
}

} // namespace

ControlResize resizeFor(const ResizeInput& in)
{
    ControlResize out;
    const int h = in.height;
    const int fixedHeights = in.toolbarHeight + in.headerHeight + in.notesHeight + in.entryHeight;
    // Example: a 10000-twip window with 5000 twips of fixed heights gives a scrolling area 10000 -
    // 5000 - 1350 = 3650 twips high.
    out.scrollHeight = size(h - fixedHeights - 1350);
    out.notesTop = size(h - 2800);
    out.entryTop = size(h - 2250);
    out.optionsTop = out.entryTop;
    if (in.state != WindowState::Minimised) {
        out.headerWidth = size(in.width - 350);
        out.notesWidth = out.headerWidth;
        out.optionsWidth = size(in.width - 10800);
        out.totalsWidth = in.rowsGridWidth;
        out.scrollWidth = out.headerWidth;
    }
    // A width or height left out falls back to the area's current one. The shown height loses the
    // bar's height so that the totals sit above the bar.
    out.scrollsSideways = out.scrollWidth.value_or(in.scrollWidth) < in.scrollExtent;
    const int shownHeight =
        out.scrollHeight.value_or(in.scrollHeight) - (out.scrollsSideways ? in.scrollBarHeight : 0);
    out.totalsTop = size(shownHeight - in.totalsHeight);
    out.rowsGridHeight = size(shownHeight - in.totalsHeight - totalsGap);
    return out;
}

} // namespace measurement_control
