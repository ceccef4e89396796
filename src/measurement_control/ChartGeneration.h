#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace measurement_control {

// One period of the control sheet as the chart reads it: the caption and size of its column
// group in the rows grid, and the texts its totals run left in the totals grid.
struct PeriodColumn {
    QString caption;
    bool inUse = true; // the group has a size
    QString plannedText;
    QString realizedText;
};

// What the chart generation reads of the control sheet: periods 1 to 18 in order, the grand
// totals as the totals grid shows them, and the control's title.
struct ChartSource {
    QList<PeriodColumn> periods;
    QString plannedTotalText;
    QString realizedTotalText;
    QString title;
};

// Reads the control sheet now; nothing when the sheet is no longer open.
using ChartSourceReader = std::function<std::optional<ChartSource>()>;

// One row of the chart data: a period's caption and its planned and realized amounts.
struct ChartRow {
    QString period;
    double planned = 0;
    double realized = 0;
};

struct GeneratedChart {
    QList<ChartRow> rows;
    QString plannedTotal;
    QString realizedTotal;
    QString heading;
};

// One row per period in use, in period order, each total as the absolute value of its text
// (0 when the text is not a number); the grand totals and the title pass as they stand.
GeneratedChart generateChart(const ChartSource& source);

} // namespace measurement_control
