#include "platform/locale/Numbers.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

bool takePrefix(QString& text, const QString& prefix)
{
    if (prefix.isEmpty() || !text.startsWith(prefix))
        return false;
    text.remove(0, prefix.size());
    return true;
}

// Takes a leading sign off the text; true when there was one.
bool takeSign(QString& text, const QLocale& locale, bool& negative)
{
    if (takePrefix(text, locale.negativeSign())) {
        negative = true;
        return true;
    }
    return takePrefix(text, locale.positiveSign());
}

bool onlyDigitsAndSeparators(QString text, const QLocale& locale)
{
    text.remove(locale.groupSeparator()).remove(locale.decimalPoint());
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

struct FixedDigits {
    QString whole;    // no leading zeros, empty for a value below 1
    QString fraction; // exactly the decimals asked for
};

struct SignificantDigits {
    QString digits; // 15 digits
    int exponent;   // the value is 0.digits x 10^(exponent + 1)
};

// The value's 15 significant digits rounded to the nearest, a value exactly halfway rounded up,
// as QString::number(value, 'e', 14) gives them. std::to_chars gives the nearest far faster but
// takes an exact half to the even digit, so a value that may lie halfway is left to Qt.
SignificantDigits significantDigits(double magnitude)
{
    char wide[48]; // d.(24 decimals)e+XXX: its 16th to 25th digits tell a possible half
    std::to_chars(wide, wide + sizeof wide, magnitude, std::chars_format::scientific, 24);
    if (std::memcmp(wide + 16, "5000000000", 10) == 0) {
        const QString scientific = QString::number(magnitude, 'e', 14); // d.dddddddddddddde+XX
        const qsizetype e = scientific.indexOf(QLatin1Char('e'));
        return {scientific.left(e).remove(QLatin1Char('.')), scientific.mid(e + 1).toInt()};
    }
    char text[32]; // d.dddddddddddddde+XX
    const char* end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 14).ptr;
    char digits[15];
    digits[0] = text[0];
    std::memcpy(digits + 1, text + 2, 14);
    const bool negativeExponent = text[17] == '-';
    int exponent = 0;
    std::from_chars(text + 18, end, exponent);
    return {QString::fromLatin1(digits, 15), negativeExponent ? -exponent : exponent};
}

// Adds one in the last place; true when it carries out of the first digit.
bool incrementDigits(QString& digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
        digits[i] = QLatin1Char('0');
    }
    return true;
}

// The digits of a non-negative value rounded half away from zero to a number of decimals,
// worked on its 15 significant decimal digits rather than on its binary value, so that what
// reads as 2.675 rounds as 2.675.
FixedDigits fixedDigits(const SignificantDigits& significant, int decimals)
{
    QString digits = significant.digits;
    qsizetype wholeCount = significant.exponent + 1;
    if (wholeCount < 0) {
        digits.prepend(QString(-wholeCount, QLatin1Char('0')));
        wholeCount = 0;
    }
    const qsizetype kept = wholeCount + decimals;
    if (digits.size() <= kept)
        digits.append(QString(kept + 1 - digits.size(), QLatin1Char('0')));
    const bool roundUp = digits[kept] >= QLatin1Char('5');
    digits.truncate(kept);
    if (roundUp && incrementDigits(digits)) {
        digits.prepend(QLatin1Char('1'));
        ++wholeCount;
    }
    QString whole = digits.left(wholeCount);
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    return {whole, digits.mid(wholeCount)};
}

QString grouped(const QString& whole, const QString& separator)
{
    QString result = whole;
    for (qsizetype at = result.size() - 3; at > 0; at -= 3)
        result.insert(at, separator);
    return result;
}

void dropTrailingZeros(QString& fraction, int keep)
{
    while (fraction.size() > keep && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
}

QString decimalPart(const QString& fraction, const QLocale& locale)
{
    return fraction.isEmpty() ? QString() : locale.decimalPoint() + fraction;
}

bool showsZero(const FixedDigits& digits)
{
    for (const QChar c : digits.whole + digits.fraction) {
        if (c != QLatin1Char('0'))
            return false;
    }
    return true;
}

// The minus goes ahead of everything, prefix included, and never on what shows as zero.
QString signedText(double value, const FixedDigits& digits, const QString& unsignedText)
{
    return value < 0 && !showsZero(digits) ? QLocale().negativeSign() + unsignedText : unsignedText;
}

} // namespace

std::optional<double> readNumber(const QString& text)
{
    const QLocale locale;
    QString body = text.trimmed();
    bool negative = false;
    const bool signTaken = takeSign(body, locale, negative);
    if (takePrefix(body, locale.currencySymbol())) {
        body = body.trimmed();
        if (!signTaken)
            takeSign(body, locale, negative);
    }
    if (!onlyDigitsAndSeparators(body, locale))
        return std::nullopt;
    bool ok = false;
    const double value = locale.toDouble(body, &ok);
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<int> readWholeNumber(const QString& text)
{
    const std::optional<double> value = readNumber(text);
    if (!value || std::trunc(*value) != *value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

NumberPattern::NumberPattern(const QString& text)
{
    static const QString numberChars = QStringLiteral("#0.,");
    qsizetype first = 0;
    while (first < text.size() && !numberChars.contains(text[first]))
        ++first;
    qsizetype last = text.size() - 1;
    while (last >= first && !numberChars.contains(text[last]))
        --last;
    prefix = text.left(first);
    suffix = text.mid(last + 1);
    percent = prefix.contains(QLatin1Char('%')) || suffix.contains(QLatin1Char('%'));
    bool afterPoint = false;
    for (const QChar c : text.mid(first, last + 1 - first)) {
        if (c == QLatin1Char('.'))
            afterPoint = true;
        else if (c == QLatin1Char(','))
            grouping = true;
        else if (afterPoint) {
            ++decimals;
            if (c == QLatin1Char('0') && decimalsShown == decimals - 1)
                ++decimalsShown;
        } else if (c == QLatin1Char('0'))
            ++wholeDigitsShown;
    }
}

QString NumberPattern::format(double value) const
{
    const QLocale locale;
    if (!std::isfinite(value))
        return locale.toString(value);
    const double scaled = percent ? value * 100 : value;
    FixedDigits digits = fixedDigits(significantDigits(std::fabs(scaled)), decimals);
    dropTrailingZeros(digits.fraction, decimalsShown);
    if (digits.whole.size() < wholeDigitsShown)
        digits.whole.prepend(QString(wholeDigitsShown - digits.whole.size(), QLatin1Char('0')));
    const QString whole = grouping ? grouped(digits.whole, locale.groupSeparator()) : digits.whole;
    return signedText(scaled, digits,
                      prefix + whole + decimalPart(digits.fraction, locale) + suffix);
}

QString formatNumber(double value, const QString& pattern)
{
    return NumberPattern(pattern).format(value);
}

bool holdsNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

std::optional<double> heldOrTypedNumber(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (holdsNumber(value))
        return value.toDouble();
    return readNumber(value.toString());
}

std::optional<double> storedNumber(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool isNumber = false;
    double number = 0.0;
    if (value.typeId() == QMetaType::Double) {
        // Read in place: a batch of writes asks this of every value it stores.
        number = *static_cast<const double*>(value.constData());
        isNumber = true;
    } else if (holdsNumber(value)) {
        number = value.toDouble(&isNumber);
    } else if (value.typeId() == QMetaType::QString) {
        number = static_cast<const QString*>(value.constData())->trimmed().toDouble(&isNumber);
    }
    if (!isNumber || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QString formatFooter(double value)
{
    const QLocale locale;
    if (!std::isfinite(value))
        return locale.toString(value);
    const SignificantDigits significant = significantDigits(std::fabs(value));
    FixedDigits digits = fixedDigits(significant, std::max(0, 14 - significant.exponent));
    dropTrailingZeros(digits.fraction, 0);
    const QString whole = digits.whole.isEmpty() ? QStringLiteral("0") : digits.whole;
    return signedText(value, digits, whole + decimalPart(digits.fraction, locale));
}

double roundHalfEven(double value)
{
    const double below = std::floor(value);
    const double excess = value - below;
    if (excess > 0.5)
        return below + 1;
    if (excess < 0.5)
        return below;
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

} // namespace platform
