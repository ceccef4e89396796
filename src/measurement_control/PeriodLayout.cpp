/*
 * Turns the count and unit box texts into group sizes and captions for the sheet's period groups,
 * or into nothing when the count cannot be used.
 */
#include "measurement_control/PeriodLayout.h"

#include "platform/locale/Numbers.h"

#include <cmath>
#include <limits>

namespace measurement_control {

QString tooManyPeriodsMessage()
{
    return QStringLiteral(" O Período máximo para o controle é de 18 meses. Faça novos controles "
                          "para períodos superiores.");
}

std::optional<PeriodLayout> periodLayoutFor(const QString& countText, const QString& unitText)
{
    const std::optional<double> count = platform::readNumber(countText);
    if (!count)
        return std::nullopt;
    const double whole = std::nearbyint(*count);
    if (whole < 0 || whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    PeriodLayout layout;
    int periods = int(whole);
    // A count of 20 sets countCapped and shows 18 periods; the flag is kept even when no unit
    // follows.
    if (periods > mostPeriods) {
        layout.countCapped = true;
        periods = mostPeriods;
    }
    if (unitText == noUnitChosen)
        return layout;
    // Count 3 with unit "Mês": groups 1 to 3 get shownPeriodSize and the captions "Mês 1" to "Mês
    // 3"; groups 4 to 18 get size 0 and no caption.
    for (int period = 1; period <= mostPeriods; ++period) {
        const bool shown = period <= periods;
        layout.periodSizes.insert(period, shown ? shownPeriodSize : 0);
        if (shown)
            layout.captions.insert(period,
                                   unitText + QStringLiteral(" ") + QString::number(period));
    }
    return layout;
}

} // namespace measurement_control
