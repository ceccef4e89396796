#include "platform/grid/DataGrid.h"

#include "platform/grid/CellText.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/GridModel.h"

#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

// Every grid fits its figures: each number column as wide as the widest figure it shows, so
// that none shows smaller or as the mark where the window has room for it.

namespace platform::grid {

void DataGrid::watchFigures()
{
    connect(gridModel, &QAbstractItemModel::modelReset, this, [this] {
        forgetFigures();
        widenToFigures();
    });
    connect(gridModel, &QAbstractItemModel::rowsRemoved, this, &DataGrid::forgetFigures);
    const auto measureRows = [this](int first, int last) {
        for (int column = 0; column < int(rowFigureWidths.size()); ++column) {
            if (rowFigureWidths[column] >= 0)
                rowFigureWidths[column] =
                    std::max(rowFigureWidths[column], widestFigureIn(column, first, last));
        }
        widenToFigures();
    };
    connect(gridModel, &QAbstractItemModel::dataChanged, this,
            [measureRows](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                measureRows(topLeft.row(), bottomRight.row());
            });
    connect(gridModel, &QAbstractItemModel::rowsInserted, this,
            [measureRows](const QModelIndex&, int first, int last) { measureRows(first, last); });
}

void DataGrid::forgetFigures()
{
    rowFigureWidths.clear();
}

int DataGrid::widestFigureIn(int column, int firstRow, int lastRow) const
{
    if (!gridModel->showsFigures(column))
        return 0;
    const GridColumn& shown = this->column(column);
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (int row = std::max(firstRow, 0); row <= lastRow && row < rowCount(); ++row) {
        const QString text = cellText(row, column);
        if (!text.isEmpty() && readsAsNumber(text))
            widest = std::max(widest, widthForText(shown, metrics, text));
    }
    return widest;
}

int DataGrid::figureWidth(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    if (int(rowFigureWidths.size()) != columnCount())
        rowFigureWidths.assign(columnCount(), -1);
    if (rowFigureWidths[column] < 0)
        rowFigureWidths[column] = widestFigureIn(column, 0, rowCount() - 1);
    int widest = rowFigureWidths[column];
    if (!gridModel->showsFigures(column))
        return widest;
    // A heading may show a figure too: a totals grid's planned totals.
    if (const QString& heading = this->column(column).caption; readsAsNumber(heading)) {
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
        widest = std::max(widest,
                          QFontMetrics(headingFont()).horizontalAdvance(heading) + 2 * margin + 1);
    }
    for (const GridSection& section : sections) {
        if (column >= int(section.columns.size()))
            continue;
        const QString& footer = section.columns[column].footerText;
        if (!footer.isEmpty() && readsAsNumber(footer))
            widest = std::max(widest, fontMetrics().horizontalAdvance(footer) + 2 * textMargin);
    }
    return widest;
}

int DataGrid::wantedWidth(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    return std::max(
        {snugWidth(column), figureWidth(column), widthWanted(this->column(column), fontMetrics())});
}

int DataGrid::columnFloor(int column) const
{
    return std::max(widthToHold(this->column(column), fontMetrics()), figureWidth(column));
}

void DataGrid::widenToFigures()
{
    if (changingColumns)
        return;
    bool widened = false;
    for (int column = 0; column < columnCount(); ++column) {
        const int figures = figureWidth(column);
        for (GridSection& section : sections) {
            if (column >= int(section.columns.size()))
                continue;
            SectionColumn& shown = section.columns[column];
            if (!shown.chosen && shown.width < figures) {
                shown.width = figures;
                widened = true;
            }
        }
    }
    if (!widened)
        return;
    applyAllSections();
    emit figuresWidened();
}

} // namespace platform::grid
