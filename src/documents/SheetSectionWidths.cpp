#include "documents/SheetSectionWidths.h"

#include "platform/grid/DataGrid.h"
#include "sheets/SectionFit.h"

#include <QLayout>

#include <algorithm>
#include <vector>

namespace documents {

namespace {

// A shown section of the grid as its width is shared.
struct ShownSection {
    int section;
    sheets::SectionRoom room;
};

// The width a section takes showing its first column alone (none when that column stretches).
int firstColumnWidth(const sheets::SectionRoom& room)
{
    sheets::SectionRoom first = room;
    first.columns.resize(room.stretching == 0 ? 0 : std::min<std::size_t>(room.columns.size(), 1));
    return sheets::wholeWidth(first);
}

} // namespace

int shareSectionWidths(platform::grid::DataGrid& grid)
{
    std::vector<ShownSection> shown;
    int stretching = -1;
    int stretchingSection = -1;
    for (int section = 0; section < grid.sectionCount(); ++section) {
        if (grid.sectionWeight(section) <= 0)
            continue;
        ShownSection entry{section, {}};
        entry.room.least = grid.sectionCaptionWidth(section);
        entry.room.frame = grid.sectionFrame(section);
        for (int column = 0; column < grid.columnCount(); ++column) {
            if (!grid.isColumnVisible(column, section))
                continue;
            if (stretching < 0 && grid.column(column).memo) {
                stretching = column;
                stretchingSection = section;
                entry.room.stretching = int(entry.room.columns.size());
            }
            entry.room.columns.push_back(grid.columnWidth(column, section));
        }
        shown.push_back(std::move(entry));
    }
    if (shown.empty())
        return -1;
    const int room = grid.contentsRect().width();
    int leastStretch = 0;
    std::vector<sheets::SectionRoom> rooms;
    int firstColumns = 0;
    for (const ShownSection& entry : shown) {
        rooms.push_back(entry.room);
        firstColumns += firstColumnWidth(entry.room);
    }
    if (stretching >= 0) {
        const int snug = grid.snugWidth(stretching);
        const int design = std::max(grid.column(stretching).width, snug);
        leastStretch = std::clamp(room - firstColumns, snug, design);
    }
    const sheets::SharedWidths shared = sheets::shareByWholeColumns(rooms, room, leastStretch);
    if (stretching >= 0)
        grid.setColumnWidth(stretching, shared.stretched, stretchingSection);
    for (std::size_t index = 0; index < shown.size(); ++index) {
        const int section = shown[index].section;
        // The free text's section takes what the others leave, rounding and a scroll bar's
        // coming included.
        if (section == stretchingSection)
            grid.setSectionWeight(section, shared.sections[index]);
        else
            grid.setSectionExactWidth(section, shared.sections[index]);
    }
    // The sections side by side at once: an exact width takes effect as it is set, a share only
    // as the grid lays them out, and till then they would overlap.
    grid.layout()->activate();
    return stretching;
}

} // namespace documents
