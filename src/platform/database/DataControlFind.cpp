#include "platform/database/DataControl.h"

#include "platform/database/DataControlState.h"
#include "platform/database/TextMatch.h"

#include <algorithm>

// A data control's rows found in the rows it holds, without asking the file.
namespace platform::db {

// A record source of ours that holds the whole table has no condition, only an order.
bool DataControl::holdsWholeTable() const
{
    return state->clause.startsWith(QLatin1String("ORDER BY ")) && state->params.isEmpty() &&
           state->database.isOpen();
}

std::optional<QList<qint64>> DataControl::rowidsMatching(const QString& field,
                                                         const LikePattern& pattern) const
{
    const int column = fieldIndex(field);
    if (column < 0 || !holdsWholeTable())
        return std::nullopt;
    const auto matches = [&pattern](QByteArrayView text) {
        return pattern.matchesUtf8(text.data(), text.size());
    };
    // A number matches as the engine writes it, which is the engine's to say.
    const std::optional<std::vector<int>> rows =
        pattern.literalTag()
            ? state->rows.taggedTextRowsWhere(column, foldedTextTag, *pattern.literalTag(), matches)
            : state->rows.textRowsWhere(column, matches);
    if (!rows)
        return std::nullopt;
    QList<qint64> rowids;
    rowids.reserve(qsizetype(rows->size()));
    for (const int row : *rows)
        if (!(state->addingNew && row == state->current))
            rowids.append(state->rows.rowid(row));
    std::sort(rowids.begin(), rowids.end());
    return rowids;
}

} // namespace platform::db
