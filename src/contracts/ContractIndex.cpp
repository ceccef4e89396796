#include "contracts/ContractIndex.h"

#include "platform/database/DataControl.h"

#include <algorithm>

namespace contracts {

namespace {

// Calls `take` with each code point of the text folded on its own, as the file's text
// matching folds it (an unpaired surrogate reads as the replacement character).
template <typename Take> void eachFoldedPoint(QStringView text, Take take)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t point = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            point = QChar::surrogateToUcs4(c, text[++i]);
        else if (c.isSurrogate())
            point = QChar::ReplacementCharacter;
        take(QChar::toCaseFolded(point));
    }
}

// Company and number folded and kept apart, hashed without copying either text.
size_t keyHash(QStringView company, QStringView number)
{
    size_t hash = 14695981039346656037ULL; // 64-bit FNV-1a
    const auto take = [&hash](char32_t point) { hash = (hash ^ point) * 1099511628211ULL; };
    eachFoldedPoint(company, take);
    take(0x110000); // past every code point: the end of the company
    eachFoldedPoint(number, take);
    return hash;
}

bool sameFolded(QStringView a, QStringView b)
{
    QList<char32_t> folded;
    eachFoldedPoint(a, [&folded](char32_t point) { folded.append(point); });
    qsizetype at = 0;
    bool same = true;
    eachFoldedPoint(b, [&](char32_t point) {
        same = same && at < folded.size() && folded[at] == point;
        ++at;
    });
    return same && at == folded.size();
}

} // namespace

ContractIndex::ContractIndex(const platform::db::DataControl& rows)
    : control(&rows), companyColumn(rows.fieldIndex(QStringLiteral("empresa"))),
      numberColumn(rows.fieldIndex(QStringLiteral("nrcontr")))
{
    if (companyColumn < 0 || numberColumn < 0)
        return;
    rowsByKey.reserve(size_t(rows.recordCount()));
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (rows.isAddingNew() && row == rows.position())
            continue;
        const QVariant company = rows.valueAt(row, companyColumn);
        const QVariant number = rows.valueAt(row, numberColumn);
        if (!company.isNull() && !number.isNull())
            rowsByKey.emplace_back(keyHash(company.toString(), number.toString()), row);
    }
    std::sort(rowsByKey.begin(), rowsByKey.end());
}

QList<int> ContractIndex::rowsOf(const QString& company, const QString& number) const
{
    QList<int> found;
    const size_t hash = keyHash(company, number);
    auto entry = std::lower_bound(rowsByKey.begin(), rowsByKey.end(), std::pair{hash, 0});
    for (; entry != rowsByKey.end() && entry->first == hash; ++entry) {
        if (belongsTo(entry->second, company, number))
            found.append(entry->second);
    }
    return found;
}

// Two keys may share a hash: each row found by it is checked against the key itself.
bool ContractIndex::belongsTo(int row, QStringView company, QStringView number) const
{
    return sameFolded(control->valueAt(row, companyColumn).toString(), company) &&
           sameFolded(control->valueAt(row, numberColumn).toString(), number);
}

} // namespace contracts
