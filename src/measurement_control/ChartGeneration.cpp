/*
 * Turns what the control sheet gives into chart rows. Periods not in use are skipped, and each
 * period's totals become non-negative numbers.
 */
#include "measurement_control/ChartGeneration.h"

#include "platform/locale/Numbers.h"

#include <cmath>

namespace measurement_control {

namespace {

double chartedAmount(const QString& text)
{
    return std::fabs(platform::readNumber(text).value_or(0.0));
}

} // namespace

GeneratedChart generateChart(const ChartSource& source)
{
    GeneratedChart chart{{}, source.plannedTotalText, source.realizedTotalText, source.title};
    for (const PeriodColumn& period : source.periods)
        if (period.inUse)
            chart.rows.append({period.caption, chartedAmount(period.plannedText),
                               chartedAmount(period.realizedText)});
    return chart;
}

} // namespace measurement_control
