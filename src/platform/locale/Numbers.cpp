#include "platform/locale/Numbers.h"

#include <QLocale>
#include <QVarLengthArray>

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

// Users type amounts with the other decimal point too ("1234.5" where the locale writes
// "1234,5"). A text without the locale's decimal point whose one group separator is followed by
// other than exactly three digits cannot be a grouped number, so that separator is its decimal
// point: "1234.5" and "1.50" are 1234,5 and 1,5, while "1.234" stays one thousand two hundred and
// thirty-four and "1.234.5" is no number.
void readLoneSeparatorAsPoint(QString& text, const QLocale& locale)
{
    const QString group = locale.groupSeparator();
    const qsizetype at = text.indexOf(group);
    if (at < 0 || text.contains(locale.decimalPoint()) || text.indexOf(group, at + 1) >= 0)
        return;
    if (text.size() - (at + group.size()) != 3)
        text.replace(at, group.size(), locale.decimalPoint());
}

// A number's decimal digits as ASCII characters, on the stack for any usual number: a text is
// made of them once, at the end.
using Digits = QVarLengthArray<char, 400>;

void appendZeros(Digits& digits, qsizetype count)
{
    const qsizetype at = digits.size();
    digits.resize(at + count);
    std::memset(digits.data() + at, '0', size_t(count));
}

struct SignificantDigits {
    Digits digits; // 15 digits
    int exponent;  // the value is 0.digits x 10^(exponent + 1)
};

// Adds one in the last place; true when it carries out of the first digit.
bool incrementDigits(Digits& digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

// The exponent of a number written in the scientific form, its mark at `mark`: "e+XX", "e-XXX".
int scientificExponent(const char* mark, const char* end)
{
    int exponent = 0;
    std::from_chars(mark + 2, end, exponent);
    return mark[1] == '-' ? -exponent : exponent;
}

// The value's 15 significant digits rounded to the nearest, a value exactly halfway rounded up,
// as QString::number(value, 'e', 14) gives them, read off the shortest text that reads back as
// the value (std::to_chars, far faster than Qt). Up to 15 digits that text is the value's 15
// digits: any text of 15 digits reads back as a double that gives it again. Of 16 or 17 digits,
// it rounds as the value does, as no text halfway at 15 digits lies between them: one would be a
// shorter or nearer text reading back as the value. A double halfway at 15 digits is exactly a
// 16-digit number ending in 5, and that text is that number: std::to_chars would take the half
// to the even digit, so it is left to Qt. Below the least normal double, where fewer digits read
// back, std::to_chars rounds to 15 digits itself.
SignificantDigits significantDigits(double magnitude)
{
    SignificantDigits significant;
    char shortest[32]; // d.(up to 16 decimals)e+XXX
    const char* shortestEnd = std::to_chars(shortest, shortest + sizeof shortest, magnitude,
                                            std::chars_format::scientific)
                                  .ptr;
    const char* exponentMark = std::find(static_cast<const char*>(shortest), shortestEnd, 'e');
    const qsizetype digitCount = exponentMark - shortest == 1 ? 1 : exponentMark - shortest - 1;
    if (digitCount == 16 && exponentMark[-1] == '5') {
        const QString scientific = QString::number(magnitude, 'e', 14); // d.dddddddddddddde+XX
        const qsizetype e = scientific.indexOf(QLatin1Char('e'));
        const QByteArray digits = scientific.left(e).remove(QLatin1Char('.')).toLatin1();
        significant.digits.append(digits.constData(), digits.size());
        significant.exponent = scientific.mid(e + 1).toInt();
        return significant;
    }
    if (magnitude != 0 && magnitude < std::numeric_limits<double>::min()) {
        char text[32]; // d.dddddddddddddde-XXX
        const char* end =
            std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 14)
                .ptr;
        significant.digits.append(text[0]);
        significant.digits.append(text + 2, 14);
        significant.exponent = scientificExponent(text + 16, end);
        return significant;
    }
    significant.exponent = scientificExponent(exponentMark, shortestEnd);
    significant.digits.append(shortest[0]);
    if (digitCount > 1)
        significant.digits.append(shortest + 2, std::min<qsizetype>(digitCount - 1, 14));
    appendZeros(significant.digits, 15 - significant.digits.size());
    if (digitCount > 15 && shortest[16] >= '5' && incrementDigits(significant.digits)) {
        significant.digits[0] = '1';
        ++significant.exponent;
    }
    return significant;
}

// The digits of a number to show: the whole part, without leading zeros (none for a value below
// 1), from wholeStart to wholeEnd, then the fraction to the end.
struct FixedDigits {
    Digits digits;
    qsizetype wholeStart = 0;
    qsizetype wholeEnd = 0;

    qsizetype wholeSize() const { return wholeEnd - wholeStart; }
    qsizetype fractionSize() const { return digits.size() - wholeEnd; }
    void dropTrailingZeros(qsizetype keep)
    {
        while (fractionSize() > keep && digits.back() == '0')
            digits.removeLast();
    }
    bool showsZero() const
    {
        return std::all_of(digits.cbegin() + wholeStart, digits.cend(),
                           [](char digit) { return digit == '0'; });
    }
};

// The digits of a non-negative value rounded half away from zero to a number of decimals,
// worked on its 15 significant decimal digits rather than on its binary value, so that what
// reads as 2.675 rounds as 2.675.
FixedDigits fixedDigits(const SignificantDigits& significant, int decimals)
{
    FixedDigits fixed;
    Digits& digits = fixed.digits;
    qsizetype wholeCount = significant.exponent + 1;
    if (wholeCount < 0) {
        appendZeros(digits, -wholeCount);
        wholeCount = 0;
    }
    digits.append(significant.digits.constData(), significant.digits.size());
    const qsizetype kept = wholeCount + decimals;
    if (digits.size() <= kept)
        appendZeros(digits, kept + 1 - digits.size());
    const bool roundUp = digits[kept] >= '5';
    digits.resize(kept);
    if (roundUp && incrementDigits(digits)) {
        digits.insert(digits.cbegin(), '1');
        ++wholeCount;
    }
    fixed.wholeEnd = wholeCount;
    while (fixed.wholeStart < wholeCount && digits[fixed.wholeStart] == '0')
        ++fixed.wholeStart;
    return fixed;
}

// The whole part appended with `zeros` zeros ahead of it, and the separator, when there is one,
// between each group of three digits counted from the last.
void appendWhole(QString& text, const FixedDigits& fixed, qsizetype zeros, const QString& separator)
{
    const qsizetype size = zeros + fixed.wholeSize();
    for (qsizetype i = 0; i < size; ++i) {
        if (!separator.isEmpty() && i > 0 && (size - i) % 3 == 0)
            text += separator;
        text += QLatin1Char(i < zeros ? '0' : fixed.digits[fixed.wholeStart + i - zeros]);
    }
}

void appendFraction(QString& text, const FixedDigits& fixed, const NumberSigns& signs)
{
    if (fixed.fractionSize() == 0)
        return;
    text += signs.decimalPoint;
    text += QLatin1StringView(fixed.digits.constData() + fixed.wholeEnd, fixed.fractionSize());
}

// The minus goes ahead of everything, prefix included, and never on what shows as zero.
void appendSign(QString& text, double value, const FixedDigits& fixed, const NumberSigns& signs)
{
    if (value < 0 && !fixed.showsZero())
        text += signs.negativeSign;
}

} // namespace

NumberSigns::NumberSigns()
{
    const QLocale locale;
    decimalPoint = locale.decimalPoint();
    groupSeparator = locale.groupSeparator();
    negativeSign = locale.negativeSign();
}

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
    readLoneSeparatorAsPoint(body, locale);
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
    if (!std::isfinite(value))
        return QLocale().toString(value);
    const double scaled = percent ? value * 100 : value;
    SignificantDigits significant;
    if (std::isfinite(scaled)) {
        significant = significantDigits(std::fabs(scaled));
    } else {
        // A percent of a value near the largest number is past it: the value's own digits, two
        // places further left.
        significant = significantDigits(std::fabs(value));
        significant.exponent += 2;
    }
    FixedDigits digits = fixedDigits(significant, decimals);
    digits.dropTrailingZeros(decimalsShown);
    QString text;
    text.reserve(prefix.size() + suffix.size() + 2 * digits.digits.size() + 4);
    appendSign(text, scaled, digits, signs);
    text += prefix;
    appendWhole(text, digits, qMax<qsizetype>(0, wholeDigitsShown - digits.wholeSize()),
                grouping ? signs.groupSeparator : QString());
    appendFraction(text, digits, signs);
    text += suffix;
    return text;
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

bool isBlank(const QVariant& value)
{
    return value.isNull() || (!holdsNumber(value) && value.toString().trimmed().isEmpty());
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
    return formatFooter(value, NumberSigns());
}

QString formatFooter(double value, const NumberSigns& signs)
{
    if (!std::isfinite(value))
        return QLocale().toString(value);
    const SignificantDigits significant = significantDigits(std::fabs(value));
    FixedDigits digits = fixedDigits(significant, std::max(0, 14 - significant.exponent));
    digits.dropTrailingZeros(0);
    QString text;
    text.reserve(digits.digits.size() + 3);
    appendSign(text, value, digits, signs);
    appendWhole(text, digits, digits.wholeSize() == 0 ? 1 : 0, QString());
    appendFraction(text, digits, signs);
    return text;
}

namespace {

// The nearest double to digits rounded half away from zero to a number of decimals, with the sign
// given.
double roundedValue(const SignificantDigits& magnitude, int decimals, bool negative)
{
    const FixedDigits fixed = fixedDigits(magnitude, decimals);
    Digits text;
    text.append(fixed.digits.constData(), fixed.wholeEnd);
    text.append('.');
    text.append(fixed.digits.constData() + fixed.wholeEnd, fixed.fractionSize());
    double rounded = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), rounded);
    return negative && rounded != 0 ? -rounded : rounded;
}

// The product of two numbers' 15 significant digits, every digit of it (up to 30).
SignificantDigits exactProduct(const SignificantDigits& a, const SignificantDigits& b)
{
    const auto wholeOf = [](const Digits& digits) {
        quint64 whole = 0;
        for (const char digit : digits)
            whole = whole * 10 + quint64(digit - '0');
        return whole;
    };
    unsigned __int128 product =
        static_cast<unsigned __int128>(wholeOf(a.digits)) * wholeOf(b.digits);
    char reversed[40];
    int count = 0;
    do {
        reversed[count++] = char('0' + int(product % 10));
        product /= 10;
    } while (product != 0);
    SignificantDigits result;
    for (int i = count - 1; i >= 0; --i)
        result.digits.append(reversed[i]);
    // a is 0.digits x 10^(a.exponent + 1) with 15 digits, b likewise: their product has `count`
    // digits after a point 30 places to the right of the one each factor's digits are read at.
    result.exponent = a.exponent + b.exponent + count - 29;
    return result;
}

} // namespace

double roundToDecimals(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    return roundedValue(significantDigits(std::fabs(value)), decimals, value < 0);
}

double roundedProduct(double a, double b, int decimals)
{
    if (!std::isfinite(a * b))
        return a * b;
    if (a == 0 || b == 0)
        return 0;
    return roundedValue(
        exactProduct(significantDigits(std::fabs(a)), significantDigits(std::fabs(b))), decimals,
        (a < 0) != (b < 0));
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
