#include "sheets/TitleRows.h"

#include "platform/grid/DataGrid.h"

namespace sheets {

void styleTitleRow(const platform::grid::DataGrid& grid, int row, platform::grid::CellStyle& style,
                   const TitleTest& isTitle)
{
    if (!isTitle(grid, row))
        return;
    style.bold = true;
    style.backColor = titleRowColour;
    style.foreColor = titleRowColour;
}

QString titleValuesMessage(bool hiddenFromNowOn)
{
    return QStringLiteral("Os quantitativos e valores das anotações título (caracterizados pelos "
                          "sinais '-' ou '_' na Unidade) serão %1.")
        .arg(hiddenFromNowOn ? QStringLiteral("ocultos") : QStringLiteral("exibidos"));
}

} // namespace sheets
