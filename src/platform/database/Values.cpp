#include "database/Database.h"

#include <QByteArray>
#include <cmath>

namespace platform::db {

QString quoted(const QString& identifier)
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

bool sameName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    const auto folded = [](QChar c) {
        return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c;
    };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (folded(a[i]) != folded(b[i]))
            return false;
    }
    return true;
}

QString likePattern(const QString& pattern)
{
    QString result;
    result.reserve(pattern.size());
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            result += QLatin1Char('%');
        else if (c == QLatin1Char('?'))
            result += QLatin1Char('_');
        else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            result += QLatin1Char('\\') + c;
        else
            result += c;
    }
    return result;
}

QString likeCondition(const QString& field)
{
    return quoted(field) + QLatin1String(" LIKE ? ESCAPE '\\'");
}

bool isYes(const QVariant& value)
{
    return value.toDouble() != 0.0;
}

QVariant yesNo(bool yes)
{
    return yes ? -1 : 0;
}

qint64 toTenThousandths(double value)
{
    // value * 10000 carries binary noise (2.00005 gives 20000.4999...); read back on its 15
    // significant digits it is the decimal the user meant, and a half there is exact.
    const double scaled = QByteArray::number(value * 10000.0, 'g', 15).toDouble();
    return std::llround(scaled);
}

double fromTenThousandths(qint64 value)
{
    return double(value) / 10000.0;
}

double roundMoney(double value)
{
    return fromTenThousandths(toTenThousandths(value));
}

std::optional<qint64> moneyOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool isNumber = false;
    double number = 0.0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        number = value.toDouble(&isNumber);
        break;
    case QMetaType::QString:
        number = value.toString().trimmed().toDouble(&isNumber);
        break;
    default:
        break;
    }
    if (!isNumber || !std::isfinite(number))
        return std::nullopt;
    return toTenThousandths(number);
}

bool MoneySum::add(const QVariant& value)
{
    const std::optional<qint64> amount = moneyOf(value);
    if (!amount)
        return false;
    total += *amount;
    return true;
}

} // namespace platform::db
