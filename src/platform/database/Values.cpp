#include "platform/database/DatabaseShared.h"
#include "platform/database/TextMatch.h"
#include "platform/locale/Numbers.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

namespace platform::db {

namespace {

// The engine folds the case of ASCII letters only when it matches names.
QChar foldedAscii(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c;
}

} // namespace

QString quoted(const QString& identifier)
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString foldedName(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded)
        c = foldedAscii(c);
    return folded;
}

bool sameName(const QString& a, const QString& b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](QChar x, QChar y) { return foldedAscii(x) == foldedAscii(y); });
}

int nameIndex(const QStringList& names, const QString& name)
{
    const auto found = std::find_if(names.cbegin(), names.cend(),
                                    [&](const QString& each) { return sameName(each, name); });
    return found == names.cend() ? -1 : int(found - names.cbegin());
}

QString likePattern(const QString& pattern)
{
    // The literal pattern leaves "*" and "?" as they are, so each one left is the user's wildcard.
    return literalPattern(pattern)
        .replace(QLatin1Char('*'), QLatin1Char('%'))
        .replace(QLatin1Char('?'), QLatin1Char('_'));
}

QString likeCondition(const QString& field, MatchedText matched)
{
    const QString text = matched == MatchedText::ShortDate
                             ? QLatin1String(shortDateFunction) + u'(' + quoted(field) + u')'
                             : quoted(field);
    return text + QLatin1String(" LIKE ? ESCAPE '\\'");
}

QString orderTerm(const QString& field, bool descending)
{
    return quoted(field) + QLatin1String(" COLLATE ") + QLatin1String(portugueseCollation) +
           (descending ? QLatin1String(" DESC") : QLatin1String(""));
}

QString orderClause(const QStringList& fields)
{
    QStringList terms;
    for (const QString& field : fields)
        terms.append(orderTerm(field));
    return QLatin1String("ORDER BY ") + terms.join(QLatin1String(", "));
}

std::optional<QStringList> orderFieldsOf(const QString& clause)
{
    const QLatin1String start("ORDER BY ");
    const QString collation = QLatin1String(" COLLATE ") + QLatin1String(portugueseCollation);
    if (!clause.startsWith(start))
        return std::nullopt;
    QStringList fields;
    for (const QString& term : clause.mid(start.size()).split(QLatin1String(", "))) {
        if (!term.endsWith(collation))
            return std::nullopt;
        const QString name = term.chopped(collation.size());
        if (name.size() < 2 || !name.startsWith(u'"') || !name.endsWith(u'"'))
            return std::nullopt;
        fields.append(
            name.sliced(1, name.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\"")));
    }
    // Whatever the terms hold, only the clause orderClause() makes of them is taken.
    if (orderClause(fields) != clause)
        return std::nullopt;
    return fields;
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
    // significant digits it is the decimal the user meant, and a half there is exact. Those
    // digits move the value by less than 1e-14 of it, so one farther than that from a half
    // rounds the same without them; only values near a half are written out and read back.
    const double scaled = value * 10000.0;
    const double magnitude = std::fabs(scaled);
    if (magnitude < 1e13 && std::fabs(magnitude - std::floor(magnitude) - 0.5) > 1e-14 * magnitude)
        return std::llround(scaled);
    return std::llround(QByteArray::number(scaled, 'g', 15).toDouble());
}

double fromTenThousandths(qint64 value)
{
    return double(value) / 10000.0;
}

double roundMoney(double value)
{
    return fromTenThousandths(toTenThousandths(value));
}

namespace {

// Past what the money type holds (its ten-thousandths fit 64 bits) a value is kept at a bound
// beyond it, with its sign, for the write to refuse; sums and differences of two stay in range.
constexpr double centsBound = 1e17;

qint64 wholeCents(double roundedToTheCent)
{
    const double cents = roundedToTheCent * 100.0;
    if (std::isnan(cents))
        return 0;
    return std::llround(std::clamp(cents, -centsBound, centsBound));
}

} // namespace

qint64 centsOf(double value)
{
    return wholeCents(roundToDecimals(value, 2));
}

qint64 toTheCent(qint64 tenThousandths)
{
    // Exact already: the half away from zero in whole numbers.
    const qint64 cents =
        tenThousandths >= 0 ? (tenThousandths + 50) / 100 : -((50 - tenThousandths) / 100);
    return cents * 100;
}

qint64 valueInCents(double quantity, double price)
{
    return wholeCents(roundedProduct(quantity, price, 2));
}

double fromCents(qint64 cents)
{
    return double(cents) / 100.0;
}

std::optional<qint64> moneyOf(const QVariant& value)
{
    const std::optional<double> number = storedNumber(value);
    if (!number)
        return std::nullopt;
    return toTenThousandths(*number);
}

bool MoneySum::add(const QVariant& value)
{
    const std::optional<qint64> amount = moneyOf(value);
    if (!amount)
        return false;
    total += *amount;
    return true;
}

bool MoneySum::addToTheCent(const QVariant& value)
{
    const std::optional<qint64> amount = moneyOf(value);
    if (!amount)
        return false;
    total += toTheCent(*amount);
    return true;
}

} // namespace platform::db
