/*
 * Works out how wide a grid column must be to show its values whole. widestOf picks a sample value
 * for the kind of data the column holds, with a shorter one when contractFigures is set;
 * widestValue shows it in the column's number format; widthForText measures any text and adds the
 * cell's margins and, where there is one, the cell button. widthWanted and widthToHold build on
 * these two.
 */
#include "platform/grid/ColumnFit.h"

#include "platform/grid/CellText.h"
#include "platform/grid/GridDelegate.h"
#include "platform/locale/DisplayFormat.h"

#include <QDate>
#include <QFontMetrics>
#include <QLocale>

namespace platform::grid {

namespace {

QVariant widestOf(GridColumn::Holds holds, bool contractFigures)
{
    switch (holds) {
    case GridColumn::Holds::Money:
        return contractFigures ? 9999999.99 : 99999999.99;
    case GridColumn::Holds::Price:
        return contractFigures ? 99999.9999 : 9999999.9999;
    case GridColumn::Holds::Quantity:
        return contractFigures ? 99999.999 : 9999999.999;
    case GridColumn::Holds::Share:
        return 1.0;
    case GridColumn::Holds::Date:
        return QDate(2000, 12, 28);
    case GridColumn::Holds::Figures:
        return QLocale().toString(9999.999, 'f', 3);
    case GridColumn::Holds::Anything:
        break;
    }
    // Anything, and any kind not listed, gives an invalid value to format.
    return {};
}

} // namespace

QString widestValue(const GridColumn& column)
{
    return DisplayFormat(column.numberFormat)
        .display(widestOf(column.holds, column.contractFigures));
}

int widthForText(const GridColumn& column, const QFontMetrics& metrics, const QString& text)
{
    // Adds both margins, plus the button and one pixel more. For a text 60 pixels wide, a plain
    // cell needs 60 + 2 × 3 = 66.
    const bool button = column.button || column.presentation == GridColumn::Presentation::ValueList;
    return metrics.horizontalAdvance(text) + 2 * textMargin + (button ? cellButtonWidth + 1 : 0);
}

int widthWanted(const GridColumn& column, const QFontMetrics& metrics)
{
    const QString widest = widestValue(column);
    // No sample text means no wanted width: 0 rather than bare margins.
    return widest.isEmpty() ? 0 : widthForText(column, metrics, widest);
}

int widthToHold(const GridColumn& column, const QFontMetrics& metrics)
{
    // Typed figures are measured by widthWanted, yet ask for no width to hold.
    return column.holds == GridColumn::Holds::Figures ? 0 : widthWanted(column, metrics);
}

} // namespace platform::grid
