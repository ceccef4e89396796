#pragma once

#include <vector>

namespace sheets {

// A section of a sheet's grid as the grid's width is shared: the pixels it takes besides its
// columns (its record selectors, and the rows' scroll bar beside the last section), and the widths
// of its columns in the order shown. One column of one section may stretch: the services' text,
// which takes whatever the others leave.
struct SectionRoom {
    int least = 0; // the width it takes however few columns it shows: its caption's
    int frame = 0;
    std::vector<int> columns;
    int stretching = -1; // the index in `columns` of the column that stretches; -1: none
};

// The width that shows every column of the section whole, each as wide as it is now.
int wholeWidth(const SectionRoom& section);

struct SharedWidths {
    std::vector<int> sections; // each section's width, in the order given
    int stretched = 0;         // the stretching column's width
    // For each section, the index in its `columns` of its last column shown whole and the pixels
    // that column takes beyond its width, where the section's caption holds it wider than its
    // whole columns: the room would otherwise show a sliver of the column after it (-1 and 0:
    // none).
    std::vector<int> filledColumn;
    std::vector<int> filling;
};

// Shares `room` pixels among the sections so that each shows whole columns, the figures before
// the text: the section whose columns are narrowest so far takes its next column while the
// section so widened fits beside the stretching column at `leastStretch`; a section stops at its
// first column that does not fit, the columns past it reached by scrolling the section. Each
// section shows at least its first column and is never narrower than its least, its last whole
// column taking the room its least leaves beyond its whole columns; the stretching column takes
// what is left.
SharedWidths shareByWholeColumns(const std::vector<SectionRoom>& sections, int room,
                                 int leastStretch);

// The widths of the section's columns once the room left, when every column shows whole beside
// the stretching column at `leastStretch`, goes to the columns whose `wanted` width is more than
// their own, evenly and none past what it wants: the columns as they are when they do not all
// show whole.
std::vector<int> widenIntoRoom(const SectionRoom& section, const std::vector<int>& wanted, int room,
                               int leastStretch);

// The widths of the section's columns once it fits the room beside the stretching column at
// `leastStretch`: the columns wider than their `least` give what it takes beyond the room, evenly
// and none under its least; the others as they are.
std::vector<int> narrowIntoRoom(const SectionRoom& section, const std::vector<int>& least, int room,
                                int leastStretch);

} // namespace sheets
