#include "measurement_control/ControlResize.h"

namespace measurement_control {

namespace {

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
    out.scrollHeight = size(h - fixedHeights - 1350);
    out.rowsGridHeight = size(h - fixedHeights - in.totalsHeight - 1000);
    out.totalsTop = size(h - in.entryHeight - in.notesHeight - 2850);
    out.notesTop = size(h - 2800);
    out.entryTop = size(h - 2250);
    out.optionsTop = out.entryTop;
    if (in.state == WindowState::Minimised)
        return out;
    out.headerWidth = size(in.width - 350);
    out.notesWidth = out.headerWidth;
    out.optionsWidth = size(in.width - 10800);
    out.totalsWidth = in.rowsGridWidth;
    out.scrollWidth = out.headerWidth;
    if (in.state == WindowState::Maximised) {
        if (const auto height = size(h - fixedHeights - in.totalsHeight - 1750))
            out.rowsGridHeight = height;
        if (const auto top = size(h - in.entryHeight - in.notesHeight - 3700))
            out.totalsTop = top;
    }
    return out;
}

} // namespace measurement_control
