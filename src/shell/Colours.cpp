/*
 * Reads a colour number from settings text and splits it into red, green and blue bytes.
 */
#include "shell/Colours.h"

namespace shell {

namespace {

QColor colourFromNumber(quint32 number)
{
    // The low byte is red: 0x0080FF gives red 255, green 128, blue 0, and the top byte is ignored.
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

} // namespace

std::optional<QColor> colourFromNumberText(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    qint64 number = 0;
    if (trimmed.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        QString digits = trimmed.mid(2);
        // "&HFF&" and "&HFF" both read as 0xFF, pure red.
        if (digits.endsWith(QLatin1Char('&')))
            digits.chop(1);
        number = digits.toLongLong(&ok, 16);
    } else {
        number = trimmed.toLongLong(&ok, 10);
    }
    // "-1", a bare "&H" and 4294967296 all give no colour.
    if (!ok || number < 0 || number > 0xFFFFFFFFLL)
        return std::nullopt;
    return colourFromNumber(static_cast<quint32>(number));
}

} // namespace shell
