#include "shell/ColumnWidthMemory.h"

#include "platform/grid/DataGrid.h"
#include "platform/settings/UserSettingsStore.h"
#include "platform/window/Twips.h"
#include "shell/ProgramTitle.h"

namespace shell {

namespace {

// In twips, as the window's place is kept.
QString widthKey(const QString& windowName, const QString& grid, int section, int column)
{
    return QStringLiteral("%1.%2.Section%3.Column%4Width")
        .arg(windowName, grid)
        .arg(section)
        .arg(column);
}

} // namespace

void keepColumnWidths(platform::grid::DataGrid& grid, const QString& windowName)
{
    const platform::UserSettingsStore store(programSettingsName);
    for (int section = 0; section < grid.sectionCount(); ++section) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            bool kept = false;
            const int width =
                store.value(widthKey(windowName, grid.objectName(), section, column)).toInt(&kept);
            if (kept && width > 0)
                grid.setColumnWidth(column, platform::twips(width), section);
        }
    }
    QObject::connect(
        &grid, &platform::grid::DataGrid::columnWidthChosen, &grid,
        [&grid, windowName](int column, int section) {
            platform::UserSettingsStore(programSettingsName)
                .setValue(widthKey(windowName, grid.objectName(), section, column),
                          QString::number(platform::toTwips(grid.columnWidth(column, section))));
        });
}

} // namespace shell
