/*
 * Narrows an activity sheet's rows by kind, and falls back to all rows when a narrowed view comes
 * up empty. rowKindQuery builds the clause and its bound parameters; read hands them to the rows'
 * control and refreshes the grid; showRowKind checks the count afterwards.
 */
#include "sheets/RowKindFilter.h"

#include "platform/database/DataControl.h"
#include "platform/database/TextMatch.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"

namespace sheets {

namespace {

// Every view ends with this clause, filtered or not, so each view keeps the same row order.
const QString storedOrder = QStringLiteral("ORDER BY rowid");

bool read(const RowKindFilterSetup& setup, RowKindView view)
{
    const RowKindQuery query = rowKindQuery(view, setup.kindField);
    // The grid is refreshed even when the read fails; the read's result is returned only after the
    // refresh.
    const bool read = setup.rows->setQuery(setup.table, query.clause, query.params);
    setup.grid->refresh();
    return read;
}

} // namespace

RowKindQuery rowKindQuery(RowKindView view, const QString& kindField)
{
    if (view == RowKindView::All)
        return {storedOrder, {}};
    const QString kind = view == RowKindView::Planned ? QStringLiteral("P") : QStringLiteral("R");
    RowKindQuery query;
    QStringList conditions;
    // Five LIKE conditions joined by OR, each with its own bound pattern: Planned gives five
    // conditions on kindField with the patterns of "P", "_", "-", "T" and "G", then the order
    // clause.
    for (const QString& matching : {kind, QStringLiteral("_"), QStringLiteral("-"),
                                    QStringLiteral("T"), QStringLiteral("G")}) {
        conditions.append(platform::db::likeCondition(kindField));
        query.params.append(platform::db::literalPattern(matching));
    }
    query.clause =
        QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" OR ")) + u' ' + storedOrder;
    return query;
}

void showRowKind(const RowKindFilterSetup& setup, RowKindView view)
{
    // A failed read has been said by the rows' control; what it shows stays.
    if (!read(setup, view) || setup.rows->recordCount() > 0)
        return;
    platform::showMessage(noRowsMessage, setup.messageTitle, platform::PromptIcon::Question);
    // The all view is not read again, because it already shows every row; the message appears
    // before the fallback read.
    if (view != RowKindView::All)
        read(setup, RowKindView::All);
}

} // namespace sheets
