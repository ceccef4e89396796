#pragma once

#include "measurement_control/AmountFormats.h"
#include "platform/database/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

namespace measurement_control {

inline constexpr int periodCount = 18;
// Column 6 of the totals grid (under "Valor Total") holds the grand totals, column 2 (under
// "Serviços") the "Totais P" and "Totais R" captions, and column 2k+7 the totals of period k.
inline constexpr int grandTotalColumn = 6;
inline constexpr int captionColumn = 2;
inline constexpr int totalsGridColumns = 46;
constexpr int periodValueColumn(int period)
{
    return 2 * period + 7;
}

// The fields of a row that the totals read, by their place in this list: the row kind `Un`,
// then the values `v1` to `v18` of periods 1 to 18.
QStringList totalledFields();

// A field of a row as the record source holds it, by row and by place in totalledFields().
using RowField = std::function<QVariant(int row, int field)>;

// The planned ("P") and realized ("R") totals of each period, added exactly, each value to the
// cent as the sheet shows it.
struct PeriodTotals {
    std::array<platform::db::MoneySum, periodCount> planned;
    std::array<platform::db::MoneySum, periodCount> realized;
    platform::db::MoneySum plannedTotal;
    platform::db::MoneySum realizedTotal;
};

// A field that the record source keeps as a whole number of ten-thousandths (most money), read
// as that number without a QVariant (DataControl::tenThousandthsAt()); nothing for any other.
using RowFieldTenThousandths = std::function<std::optional<qint64>(int row, int field)>;

// Sums the rows: a row counts as planned when `Un` is exactly "P" and as realized when it is
// exactly "R" (no other case, no blanks); other rows, and values that are empty or not
// numbers, add nothing. Values keep their sign. `tenThousandths`, when given, is asked first
// for a period's value, and `value` only where it gives nothing.
PeriodTotals sumPeriods(int rowCount, const RowField& value,
                        const RowFieldTenThousandths& tenThousandths = {});

// One column of the totals grid: its header and its footer text.
struct TotalsCell {
    int column;
    QString header;
    QString footer;
};

// A column's display format, as the rows grid has it ("#,##0.00").
using ColumnFormat = std::function<QString(int column)>;

// What a totals run writes: the planned and realized totals of periods 1 to 18 in their value
// columns, then the grand totals in column 6, each as its column shows its cells
// ("1.848.761,90", "0,00" for nothing).
QList<TotalsCell> totalsCells(const PeriodTotals& totals, const ColumnFormat& formatOf);

// The totals grid before any run, and after a change of file: "Totais P" over "Totais R" in
// column 2 and every other cell of the 46 columns empty.
QList<TotalsCell> clearedTotalsCells();

} // namespace measurement_control
