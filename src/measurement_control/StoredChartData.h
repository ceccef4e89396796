#pragma once

#include "measurement_control/ChartGeneration.h"

#include <QList>
#include <QString>

#include <variant>

namespace measurement_control {

// The shipped chart data file, under the program's folder.
inline const QString storedChartDataFile = QStringLiteral("Bancos_Dados/Prodinfo.mdb");

// The rows the chart window starts with: those of the first order of the chart data file, each
// a product (the period's place), its price (planned) and its units (realized), with the
// running sums of price times units and of units.
struct StoredChartData {
    QList<ChartRow> rows;
    double plannedSum = 0;
    double realizedSum = 0;
};

// Why the chart data could not be read: a number, the reason and the data control that failed.
struct ChartLoadFailure {
    qint64 number;
    QString description;
    QString component;
};

// "<number> : <description> : <component>"
QString chartLoadMessage(const ChartLoadFailure& failure);

// Reads the chart data file at `path`; the file is never written.
std::variant<StoredChartData, ChartLoadFailure> readStoredChartData(const QString& path);

// The number at the start of `text` as the chart data's units are read: digits with an optional
// sign and decimal point, blanks skipped; 0 when the text does not start with a number.
double leadingNumber(const QString& text);

} // namespace measurement_control
