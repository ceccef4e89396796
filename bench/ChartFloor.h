#pragma once

#include <QList>
#include <QString>

namespace bench {

// One period of a chart: its caption and its planned and realized amounts.
struct ChartPeriod {
    QString name;
    double planned = 0;
    double realized = 0;
};

// The floor of the chart window's open, generation and drawing: the SQLite C library reading
// what the window reads of the stored chart data file, then a window of the chart window's size
// built bare with a plain table of the periods and, by Qt Charts alone, their two amounts as
// bars over the periods with a value axis, shown and drawn once into a picture.
void drawChartFloor(const QString& storedDataPath, const QList<ChartPeriod>& periods);

} // namespace bench
