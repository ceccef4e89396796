/*
 * Carries out the section items' clicks on a sheet's grid: a weight of zero hides a section, and
 * its shown size brings it back.
 */
#include "sheets/SectionToggles.h"

#include "platform/grid/DataGrid.h"

#include <QAction>

namespace sheets {

bool markBeforeClick(QAction& item)
{
    item.setChecked(!item.isChecked());
    return item.isChecked();
}

void toggleSection(platform::grid::DataGrid& grid, QAction& item, const SectionItem& section)
{
    const bool shown = item.isChecked();
    grid.setSectionWeight(section.section, shown ? 0 : section.shownSize);
    item.setChecked(!shown);
}

} // namespace sheets
