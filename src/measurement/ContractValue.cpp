/*
 * Shows contract value text as money when it reads as a number and returns any other text
 * unchanged.
 */
#include "measurement/ContractValue.h"

#include "platform/locale/Numbers.h"

namespace measurement {

QString contractValueForm(const QString& text)
{
    if (const std::optional<double> number = platform::readNumber(text))
        return platform::formatNumber(*number, QStringLiteral("R$ #,###.00"));
    return text;
}

} // namespace measurement
