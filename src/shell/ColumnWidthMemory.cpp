/*
 * Keeps grid column widths in the program's user settings. Widths stored under the window and grid
 * names are set on the grids at once. Each grid then writes a width back whenever the user chooses
 * one.
 */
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
    // For window "Main", grid "DataGrid1", section 0 and column 2, the key is
    // "Main.DataGrid1.Section0.Column2Width".
    return QStringLiteral("%1.%2.Section%3.Column%4Width")
        .arg(windowName, grid)
        .arg(section)
        .arg(column);
}

} // namespace

void keepColumnWidths(platform::grid::DataGrid& grid, const QString& windowName)
{
    keepColumnWidths(QList<platform::grid::DataGrid*>{&grid}, windowName);
}

void keepColumnWidths(const QList<platform::grid::DataGrid*>& inStep, const QString& windowName)
{
    if (inStep.isEmpty())
        return;
    // Every grid in the list is read and written under the first grid's name, and the loops use
    // the first grid's section and column counts.
    const QString gridName = inStep.first()->objectName();
    const platform::UserSettingsStore store(programSettingsName);
    const platform::grid::DataGrid& first = *inStep.first();
    for (int section = 0; section < first.sectionCount(); ++section) {
        for (int column = 0; column < first.columnCount(); ++column) {
            bool kept = false;
            const int width =
                store.value(widthKey(windowName, gridName, section, column)).toInt(&kept);
            // A missing, non-numeric, zero or negative value leaves that column's width as it is.
            if (!kept || width <= 0)
                continue;
            for (platform::grid::DataGrid* grid : inStep)
                grid->setChosenColumnWidth(column, platform::twips(width), section);
        }
    }
    for (platform::grid::DataGrid* grid : inStep) {
        // With the grid as context, the connection ends when the grid is deleted. Each change
        // opens the store anew and writes that grid's width converted back to twips.
        QObject::connect(grid, &platform::grid::DataGrid::columnWidthChosen, grid,
                         [grid, gridName, windowName](int column, int section) {
                             platform::UserSettingsStore(programSettingsName)
                                 .setValue(widthKey(windowName, gridName, section, column),
                                           QString::number(platform::toTwips(
                                               grid->columnWidth(column, section))));
                         });
    }
}

} // namespace shell
