#include "platform/locale/Numbers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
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

SignificantDigits significantDigits(double magnitude)
{
    const QString scientific = QString::number(magnitude, 'e', 14); // d.dddddddddddddde+XX
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    return {scientific.left(e).remove(QLatin1Char('.')), scientific.mid(e + 1).toInt()};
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
FixedDigits fixedDigits(double magnitude, int decimals)
{
    const SignificantDigits significant = significantDigits(magnitude);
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

struct Pattern {
    QString prefix;
    QString suffix;
    bool grouping = false;
    bool percent = false;
    int wholeDigitsShown = 0; // the '0's before the decimal point
    int decimalsShown = 0;    // the '0's after it
    int decimals = 0;         // the '0's and '#'s after it
};

Pattern parsePattern(const QString& text)
{
    static const QString numberChars = QStringLiteral("#0.,");
    qsizetype first = 0;
    while (first < text.size() && !numberChars.contains(text[first]))
        ++first;
    qsizetype last = text.size() - 1;
    while (last >= first && !numberChars.contains(text[last]))
        --last;
    Pattern pattern;
    pattern.prefix = text.left(first);
    pattern.suffix = text.mid(last + 1);
    pattern.percent =
        pattern.prefix.contains(QLatin1Char('%')) || pattern.suffix.contains(QLatin1Char('%'));
    bool afterPoint = false;
    for (const QChar c : text.mid(first, last + 1 - first)) {
        if (c == QLatin1Char('.'))
            afterPoint = true;
        else if (c == QLatin1Char(','))
            pattern.grouping = true;
        else if (afterPoint) {
            ++pattern.decimals;
            if (c == QLatin1Char('0') && pattern.decimalsShown == pattern.decimals - 1)
                ++pattern.decimalsShown;
        } else if (c == QLatin1Char('0'))
            ++pattern.wholeDigitsShown;
    }
    return pattern;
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

QString formatNumber(double value, const QString& patternText)
{
    const QLocale locale;
    if (!std::isfinite(value))
        return locale.toString(value);
    const Pattern pattern = parsePattern(patternText);
    const double scaled = pattern.percent ? value * 100 : value;
    FixedDigits digits = fixedDigits(std::fabs(scaled), pattern.decimals);
    dropTrailingZeros(digits.fraction, pattern.decimalsShown);
    if (digits.whole.size() < pattern.wholeDigitsShown)
        digits.whole.prepend(
            QString(pattern.wholeDigitsShown - digits.whole.size(), QLatin1Char('0')));
    const QString whole =
        pattern.grouping ? grouped(digits.whole, locale.groupSeparator()) : digits.whole;
    return signedText(scaled, digits,
                      pattern.prefix + whole + decimalPart(digits.fraction, locale) +
                          pattern.suffix);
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

QString formatFooter(double value)
{
    const QLocale locale;
    if (!std::isfinite(value))
        return locale.toString(value);
    const double magnitude = std::fabs(value);
    const int decimals = std::max(0, 14 - significantDigits(magnitude).exponent);
    FixedDigits digits = fixedDigits(magnitude, decimals);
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
