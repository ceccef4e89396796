#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace bench {

// One period of a chart: its caption and its planned and realized amounts.
struct ChartPeriod {
    QString name;
    double planned = 0;
    double realized = 0;
};

// The floor of the chart window's open and of a "Gerar" after it, as a user makes them: the
// SQLite C library reading what the window reads of the stored chart data file; a window of the
// chart window's size built bare with the window's controls (its heading, the two frames, the
// total labels and boxes with the stored sums, the chart-type box holding `chartTypes`, the
// three buttons), a plain table of the stored rows and an empty one under them and, by Qt
// Charts alone, their two amounts as bars over their names with a value axis, shown and drawn
// into a picture; then the generated periods written into the table from the empty row on and
// the chart made anew from every row, as the window builds it again, and drawn once more.
void drawChartFloor(const QString& storedDataPath, const QList<ChartPeriod>& generated,
                    const QStringList& chartTypes);

} // namespace bench
