#include "platform/grid/ColumnFit.h"

#include "platform/grid/CellText.h"
#include "platform/grid/GridDelegate.h"
#include "platform/locale/DisplayFormat.h"

#include <QDate>
#include <QFontMetrics>

namespace platform::grid {

namespace {

QVariant widestOf(GridColumn::Holds holds, bool contractFigures)
{
    switch (holds) {
    case GridColumn::Holds::Money:
        return contractFigures ? 9999999.99 : 99999999.99;
    case GridColumn::Holds::Quantity:
        return contractFigures ? 99999.999 : 9999999.999;
    case GridColumn::Holds::Share:
        return 1.0;
    case GridColumn::Holds::Date:
        return QDate(2000, 12, 28);
    case GridColumn::Holds::Anything:
        break;
    }
    return {};
}

} // namespace

QString widestValue(const GridColumn& column)
{
    return DisplayFormat(column.numberFormat)
        .display(widestOf(column.holds, column.contractFigures));
}

int widthToHold(const GridColumn& column, const QFontMetrics& metrics)
{
    const QString widest = widestValue(column);
    if (widest.isEmpty())
        return 0;
    const bool button = column.button || column.presentation == GridColumn::Presentation::ValueList;
    return metrics.horizontalAdvance(widest) + 2 * textMargin + (button ? cellButtonWidth + 1 : 0);
}

} // namespace platform::grid
