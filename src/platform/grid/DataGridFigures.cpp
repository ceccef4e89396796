#include "platform/grid/DataGrid.h"

#include "platform/grid/CellText.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/GridModel.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStyle>

#include <algorithm>
#include <array>
#include <numeric>

// Every grid fits its figures: each number column as wide as the widest figure it shows, so
// that none shows smaller or as the mark where the window has room for it.

namespace platform::grid {

void DataGrid::watchFigures()
{
    // Only what a change brings is measured: a reset that put the rows in another order or left
    // some out (a sort, a filter, rows added put in their places) measures nothing, rows added
    // or written their own; a column keeps the width of a figure that went.
    connect(gridModel, &QAbstractItemModel::modelReset, this, [this] {
        const std::optional<std::vector<int>>& newRows = gridModel->rowsNewAtReset();
        if (newRows && !changingColumns) {
            measureFigures(*newRows);
            return;
        }
        forgetFigures();
        widenToFigures();
    });
    connect(gridModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                measureFigures(topLeft.row(), bottomRight.row());
            });
    connect(gridModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { measureFigures(first, last); });
}

void DataGrid::measureFigures(int firstRow, int lastRow)
{
    std::vector<int> rows(size_t(std::max(lastRow - firstRow + 1, 0)));
    std::iota(rows.begin(), rows.end(), firstRow);
    measureFigures(rows);
}

void DataGrid::measureFigures(const std::vector<int>& rows)
{
    if (!rows.empty()) {
        for (int column = 0; column < int(rowFigureWidths.size()); ++column) {
            if (rowFigureWidths[column] >= 0)
                rowFigureWidths[column] =
                    std::max(rowFigureWidths[column], widestFigureIn(column, rows));
        }
    }
    widenToFigures();
}

void DataGrid::forgetFigures()
{
    rowFigureWidths.clear();
}

int DataGrid::widestFigureIn(int column, const std::vector<int>& rows) const
{
    if (!gridModel->showsFigures(column))
        return 0;
    const GridColumn& shown = this->column(column);
    // Shaping a text costs many times what adding its characters' advances does: only a text
    // whose characters add to more than those of every figure shaped before it is read as a
    // number and shaped; one that adds to no more is taken to be no wider.
    const QFontMetrics metrics = fontMetrics();
    const QFontMetricsF characters(font());
    std::array<qreal, 128> asciiAdvances{};
    asciiAdvances.fill(-1);
    const auto advanceOf = [&](QChar character) {
        const char16_t code = character.unicode();
        if (code >= asciiAdvances.size())
            return characters.horizontalAdvance(character);
        qreal& advance = asciiAdvances[code];
        if (advance < 0)
            advance = characters.horizontalAdvance(character);
        return advance;
    };
    qreal longest = -1;
    int widest = 0;
    for (const int row : rows) {
        if (row < 0 || row >= rowCount())
            continue;
        const QString text = cellText(row, column);
        qreal length = 0;
        for (const QChar character : text)
            length += advanceOf(character);
        if (text.isEmpty() || length <= longest || !readsAsNumber(text))
            continue;
        longest = length;
        widest = std::max(widest, widthForText(shown, metrics, text));
    }
    measuredFigureCells += qint64(rows.size());
    return widest;
}

int DataGrid::figureWidth(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    if (int(rowFigureWidths.size()) != columnCount())
        rowFigureWidths.assign(columnCount(), -1);
    if (rowFigureWidths[column] < 0) {
        std::vector<int> rows(static_cast<size_t>(rowCount()));
        std::iota(rows.begin(), rows.end(), 0);
        rowFigureWidths[column] = widestFigureIn(column, rows);
    }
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
    widenToFigures(0, columnCount() - 1);
}

void DataGrid::widenToFigures(int firstColumn, int lastColumn)
{
    if (changingColumns)
        return;
    bool widened = false;
    for (int column = std::max(firstColumn, 0); column <= lastColumn && column < columnCount();
         ++column) {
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
