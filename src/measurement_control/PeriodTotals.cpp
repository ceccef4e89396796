/*
 * Adds the sheet's planned and realized rows per period and turns the sums into the heading and
 * footer texts of the totals grid. totalledFields fixes the order of the fields that sumPeriods
 * reads by place, and totalsCells formats each sum with its column's format.
 */
#include "measurement_control/PeriodTotals.h"

#include "platform/locale/DisplayFormat.h"

namespace measurement_control {

namespace {

// Place 0 in totalledFields is "Un", the row kind; period k's value is at place k.
constexpr int kindField = 0;

} // namespace

QStringList totalledFields()
{
    QStringList fields{QStringLiteral("Un")};
    for (int period = 1; period <= periodCount; ++period)
        fields.append(QStringLiteral("v%1").arg(period));
    return fields;
}

PeriodTotals sumPeriods(int rowCount, const RowField& value,
                        const RowFieldTenThousandths& tenThousandths)
{
    const QVariant planned = QStringLiteral("P");
    const QVariant realized = QStringLiteral("R");
    PeriodTotals totals;
    for (int row = 0; row < rowCount; ++row) {
        const QVariant kind = value(row, kindField);
        std::array<platform::db::MoneySum, periodCount>* sums = nullptr;
        platform::db::MoneySum* grand = nullptr;
        // QVariant equality against the strings: "p", " P" or an empty kind match neither, and the
        // row is skipped.
        if (kind == planned) {
            sums = &totals.planned;
            grand = &totals.plannedTotal;
        } else if (kind == realized) {
            sums = &totals.realized;
            grand = &totals.realizedTotal;
        } else {
            continue;
        }
        for (int period = 1; period <= periodCount; ++period) {
            // The whole-number reader comes first; moneyOf reads the QVariant only when that
            // reader gives nothing.
            std::optional<qint64> amount =
                tenThousandths ? tenThousandths(row, period) : std::nullopt;
            if (!amount)
                amount = platform::db::moneyOf(value(row, period));
            if (amount) {
                // Each value as the sheet shows it, to the cent: a total adds its lines.
                const qint64 shown = platform::db::toTheCent(*amount);
                (*sums)[period - 1].addTenThousandths(shown);
                // The grand total adds the same rounded values, so it equals the sum of the shown
                // period totals.
                grand->addTenThousandths(shown);
            }
        }
    }
    return totals;
}

QList<TotalsCell> totalsCells(const PeriodTotals& totals, const ColumnFormat& formatOf)
{
    const auto cell = [&formatOf](int column, const platform::db::MoneySum& planned,
                                  const platform::db::MoneySum& realized) {
        const platform::DisplayFormat format(formatOf(column));
        return TotalsCell{column, format.display(planned.value()),
                          format.display(realized.value())};
    };
    QList<TotalsCell> cells;
    for (int period = 1; period <= periodCount; ++period)
        cells.append(cell(periodValueColumn(period), totals.planned[period - 1],
                          totals.realized[period - 1]));
    cells.append(cell(grandTotalColumn, totals.plannedTotal, totals.realizedTotal));
    return cells;
}

QList<TotalsCell> clearedTotalsCells()
{
    QList<TotalsCell> cells;
    for (int column = 0; column < totalsGridColumns; ++column)
        cells.append({column, {}, {}});
    // The loop appends column n at index n, so this replaces the caption column's cell.
    cells[captionColumn] = {captionColumn, QStringLiteral("Totais P"), QStringLiteral("Totais R")};
    return cells;
}

} // namespace measurement_control
