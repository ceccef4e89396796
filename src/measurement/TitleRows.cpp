/*
 * Styles title rows by their unit, words the message of the title-values toggle, and turns merging
 * of the item column on or off.
 */
#include "measurement/TitleRows.h"

#include "files/MeasurementFile.h"
#include "platform/grid/DataGrid.h"

namespace measurement {

namespace file = files::measurementFile;

void styleTitleRow(const platform::grid::DataGrid& grid, int row, platform::grid::CellStyle& style)
{
    // Any other row keeps the style it came with, untouched.
    if (!file::isTitleUnit(grid.cellText(row, file::un)))
        return;
    style.bold = true;
    style.backColor = titleRowColour;
    style.foreColor = titleRowColour;
}

QString titleValuesMessage(bool hiddenFromNowOn)
{
    // True gives "ocultos" and false gives "exibidos".
    return QStringLiteral("Os quantitativos e valores das anotações título (caracterizados pelos "
                          "sinais '-' ou '_' na Unidade) serão %1.")
        .arg(hiddenFromNowOn ? QStringLiteral("ocultos") : QStringLiteral("exibidos"));
}

void setItemMerging(platform::grid::DataGrid& grid, bool merged)
{
    grid.setColumnMerged(file::item, merged, file::description);
}

} // namespace measurement
