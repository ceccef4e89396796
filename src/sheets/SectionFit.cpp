#include "sheets/SectionFit.h"

#include <algorithm>
#include <cstddef>

namespace sheets {

namespace {

// A section as the width is shared out: the columns it shows whole so far and their width.
struct Filling {
    std::size_t taken = 0;
    int width = 0;
    bool full = false;
};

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
            if (next == sections.size() || filling.width < fillings[next].width)
                next = section;
        }
        if (next == sections.size())
            break;
        Filling& filling = fillings[next];
        const SectionRoom& section = sections[next];
        const bool stretching = int(filling.taken) == section.stretching;
        const int width = stretching ? 0 : section.columns[filling.taken];
        const int widening =
            sectionWidth(section, filling.width + width) - sectionWidth(section, filling.width);
        if (filling.taken > 0 && used + widening > room) {
            filling.full = true;
            continue;
        }
        used += widening;
        filling.width += width;
        ++filling.taken;
    }
    SharedWidths shared;
    const int left = std::max(room - used, 0);
    for (std::size_t section = 0; section < sections.size(); ++section) {
        int width = sectionWidth(sections[section], fillings[section].width);
        if (sections[section].stretching >= 0) {
            shared.stretched = leastStretch + left;
            width += shared.stretched;
        }
        shared.sections.push_back(width);
    }
    return shared;
}

} // namespace sheets
