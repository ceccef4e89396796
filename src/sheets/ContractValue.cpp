/*
 * Puts contract values in the money form the header boxes show; text that reads as no number
 * passes through, and a stored null shows as empty.
 */
#include "sheets/ContractValue.h"

#include "platform/locale/Numbers.h"

namespace sheets {

QString contractValueForm(const QString& text)
{
    if (const std::optional<double> number = platform::readNumber(text))
        return platform::formatNumber(*number, QStringLiteral("R$ #,##0.00"));
    return text;
}

QString contractValueShown(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    // A stored number becomes text through formatFooter first, then is read back and put in money
    // form.
    return contractValueForm(platform::holdsNumber(stored)
                                 ? platform::formatFooter(stored.toDouble())
                                 : stored.toString());
}

} // namespace sheets
