/*
 * Shares a window's width between grid sections so that each shows whole columns, and stretches or
 * shrinks one section's columns to fit a given room. A section's width is its frame plus its
 * columns, never less than its least width. shareByWholeColumns hands out columns one at a time to
 * the narrowest section, then gives the room left over to stretching sections. widenIntoRoom and
 * narrowIntoRoom spread a surplus or shortfall evenly over the non-stretching columns through
 * moveEvenly.
 */
#include "sheets/SectionFit.h"

#include <algorithm>
#include <cstddef>

namespace sheets {

namespace {

// A section as the width is shared out: the columns it shows whole so far and their width.
struct Filling {
    std::size_t taken = 0;
    int width = 0;
    // This is set when the section's next column would overflow the room; the section then takes
    // no more columns, even if a later, narrower one would fit.
    bool full = false;
};

// For example, least 100 and frame 10 give 100 for 40 pixels of columns and 130 for 120.
int sectionWidth(const SectionRoom& section, int columns)
{
    return std::max(section.least, section.frame + columns);
}

} // namespace

int wholeWidth(const SectionRoom& section)
{
    int columns = 0;
    for (const int width : section.columns)
        columns += width;
    return sectionWidth(section, columns);
}

SharedWidths shareByWholeColumns(const std::vector<SectionRoom>& sections, int room,
                                 int leastStretch)
{
    std::vector<Filling> fillings(sections.size());
    int used = 0;
    // Every section starts at its empty width, and a stretching section adds its least stretch on
    // top.
    for (const SectionRoom& section : sections)
        used += sectionWidth(section, 0) + (section.stretching >= 0 ? leastStretch : 0);
    // The narrowest section so far takes its next column, so that each shows its first figures
    // before any shows its last; the stretching column is already counted at its least.
    while (true) {
        std::size_t next = sections.size();
        for (std::size_t section = 0; section < sections.size(); ++section) {
            const Filling& filling = fillings[section];
            if (filling.full || filling.taken >= sections[section].columns.size())
                continue;
            // Ties go to the lowest index, because only a strictly narrower section replaces the
            // current pick.
            if (next == sections.size() || filling.width < fillings[next].width)
                next = section;
        }
        if (next == sections.size())
            break;
        Filling& filling = fillings[next];
        const SectionRoom& section = sections[next];
        // The stretching column adds no width here, since its least width was counted at the
        // start.
        const bool stretching = int(filling.taken) == section.stretching;
        const int width = stretching ? 0 : section.columns[filling.taken];
        const int widening =
            sectionWidth(section, filling.width + width) - sectionWidth(section, filling.width);
        // A section's first column is always taken, even past the room, so every section with
        // columns shows at least one.
        if (filling.taken > 0 && used + widening > room) {
            filling.full = true;
            continue;
        }
        used += widening;
        filling.width += width;
        ++filling.taken;
    }
    SharedWidths shared;
    // This is the room left after the whole columns, never negative; it all goes to the stretching
    // width.
    const int left = std::max(room - used, 0);
    for (std::size_t section = 0; section < sections.size(); ++section) {
        const SectionRoom& room = sections[section];
        const Filling& filling = fillings[section];
        int width = sectionWidth(room, filling.width);
        const int last = int(filling.taken) - 1;
        // Beyond is the part of the least width that the whole columns leave empty. For example,
        // least 100, frame 10 and one column of 40 taken out of two give 50, which the last column
        // fills unless it is the stretching one or every column was taken.
        const int beyond = width - room.frame - filling.width;
        const bool slivers = beyond > 0 && filling.taken < room.columns.size();
        shared.filledColumn.push_back(slivers && last != room.stretching ? last : -1);
        shared.filling.push_back(shared.filledColumn.back() >= 0 ? beyond : 0);
        if (room.stretching >= 0) {
            // Each stretching section gets leastStretch plus the whole leftover; stretched keeps
            // that value for the caller.
            shared.stretched = leastStretch + left;
            width += shared.stretched;
        }
        shared.sections.push_back(width);
    }
    return shared;
}

namespace {

// The width of the section's columns but the stretching one.
int fixedColumnsWidth(const SectionRoom& section)
{
    int width = 0;
    for (std::size_t column = 0; column < section.columns.size(); ++column) {
        if (int(column) != section.stretching)
            width += section.columns[column];
    }
    return width;
}

// The columns' widths once `amount` pixels went evenly into (direction 1) or out of (-1) the
// columns that may still move towards their `limit`, none past it, the stretching column aside.
std::vector<int> moveEvenly(const SectionRoom& section, const std::vector<int>& limits, int amount,
                            int direction)
{
    std::vector<int> widths = section.columns;
    // With a zero or negative amount, the widths come back unchanged.
    while (amount > 0) {
        std::vector<std::size_t> moving;
        for (std::size_t column = 0; column < widths.size() && column < limits.size(); ++column) {
            if (int(column) != section.stretching &&
                direction * (limits[column] - widths[column]) > 0)
                moving.push_back(column);
        }
        // The loop stops with some amount left over once every column has reached its limit.
        if (moving.empty())
            break;
        // Each column moves at least one pixel, so a remainder smaller than the column count is
        // still spent: 7 over three columns moves 2, 2 and 2, then 1 into the first.
        const int share = std::max(amount / int(moving.size()), 1);
        for (const std::size_t column : moving) {
            // No column passes its limit, and no step exceeds what is still left to move.
            const int step =
                std::min({share, direction * (limits[column] - widths[column]), amount});
            widths[column] += direction * step;
            amount -= step;
        }
    }
    return widths;
}

} // namespace

std::vector<int> widenIntoRoom(const SectionRoom& section, const std::vector<int>& wanted, int room,
                               int leastStretch)
{
    const int least = section.stretching >= 0 ? leastStretch : 0;
    // The amount is the room beyond the section at its fixed columns' widths plus least stretch;
    // columns grow towards wanted.
    return moveEvenly(section, wanted,
                      room - sectionWidth(section, fixedColumnsWidth(section)) - least, 1);
}

std::vector<int> narrowIntoRoom(const SectionRoom& section, const std::vector<int>& least, int room,
                                int leastStretch)
{
    const int stretch = section.stretching >= 0 ? leastStretch : 0;
    // The amount is how far the section at its current widths exceeds the room; columns shrink
    // towards least.
    return moveEvenly(section, least,
                      sectionWidth(section, fixedColumnsWidth(section)) + stretch - room, -1);
}

} // namespace sheets
