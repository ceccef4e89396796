/*
 * Holds the register's field names, the lists its boxes offer, the first value of a new entry, and
 * helpers for digit masks. In a mask, "#" is a digit place and every other character stands for
 * itself. inputMaskOf turns a mask into a line edit's mask. maskFill, maskedValue, fitsMask and
 * firstBlank judge shown or stored text against the same mask.
 */
#include "contracts/RegisterRules.h"

#include "platform/locale/Dates.h"

#include <algorithm>

namespace contracts::entries {

namespace {

constexpr QChar digitPlace = QLatin1Char('#');

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QStringList fields()
{
    QStringList names;
    for (int number = 1; number <= 19; ++number)
        names.append(QStringLiteral("C%1").arg(number));
    return names;
}

QList<platform::db::TableRequirement> requirements()
{
    // A single requirement: the register table with all nineteen fields.
    return {{table, fields()}};
}

QStringList kinds()
{
    return {QStringLiteral("Cliente"), QStringLiteral("Fornecedor"), QStringLiteral("Parceiro"),
            QStringLiteral("Particular"), QStringLiteral("Outros")};
}

QStringList stateCodes()
{
    return {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
            QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
            QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
            QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
            QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
            QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
            QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
}

QString dateText(const QDate& date)
{
    return platform::formatShortDate(date);
}

platform::db::FieldValues newEntryValues(const QDate& today)
{
    return {{dateField, dateText(today)}};
}

QString inputMaskOf(const QString& mask)
{
    // Every character a line edit's mask would read as a rule is escaped to stand as itself.
    static const QString rules = QStringLiteral("AaNnXx90Dd#HhBb><![]{};\\");
    QString input;
    for (const QChar c : mask) {
        if (c == digitPlace) {
            input.append(QLatin1Char('9'));
            continue;
        }
        if (rules.contains(c))
            input.append(QLatin1Char('\\'));
        input.append(c);
    }
    return input + QLatin1Char(';') + maskBlank;
}

MaskFill maskFill(const QString& mask, const QString& shown)
{
    int places = 0;
    int typed = 0;
    // A shaped text has the mask's length, its literals unchanged and the blank in every untyped
    // place.
    bool shaped = shown.size() == mask.size();
    for (int at = 0; at < mask.size(); ++at) {
        if (mask[at] != digitPlace) {
            shaped = shaped && shown[at] == mask[at];
            continue;
        }
        ++places;
        if (at < shown.size() && isDigit(shown[at]))
            ++typed;
        else
            shaped = shaped && shown[at] == maskBlank;
    }
    // Empty needs no digit anywhere in the text. For the postcode mask, "_____-___" is Empty,
    // "12345-___" is Partial (5 of 8 places), and "12345-678" is Complete.
    if (typed == 0 && std::none_of(shown.begin(), shown.end(), isDigit))
        return MaskFill::Empty;
    return shaped && typed == places ? MaskFill::Complete : MaskFill::Partial;
}

QString maskedValue(const QString& mask, const QString& shown)
{
    return maskFill(mask, shown) == MaskFill::Empty ? QString() : shown;
}

bool fitsMask(const QString& mask, const QString& stored)
{
    if (stored.isEmpty())
        return true;
    const qsizetype places = mask.count(digitPlace);
    // For the postcode mask, "12345678" fits as bare digits; "1234-5678" fails because a digit
    // place holds "-".
    if (stored.size() == places && std::all_of(stored.begin(), stored.end(), isDigit))
        return true;
    if (stored.size() != mask.size())
        return false;
    for (int at = 0; at < mask.size(); ++at) {
        const bool fits = mask[at] == digitPlace ? isDigit(stored[at]) || stored[at] == maskBlank
                                                 : stored[at] == mask[at];
        if (!fits)
            return false;
    }
    return true;
}

int firstBlank(const QString& mask, const QString& shown)
{
    // "123__-___" gives 3; a fully typed text gives its length.
    for (int at = 0; at < mask.size() && at < shown.size(); ++at) {
        if (mask[at] == digitPlace && !isDigit(shown[at]))
            return at;
    }
    return int(shown.size());
}

} // namespace contracts::entries
