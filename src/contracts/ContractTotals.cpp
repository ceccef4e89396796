/*
 * Turns contract column values and figures into the totals and panel texts shown under the
 * contract grids. Sums go through MoneySum's addToTheCent, so the column totals and the balance
 * are built the same way, and the texts come from platform::formatNumber with fixed patterns.
 */
#include "contracts/ContractTotals.h"

#include "platform/database/Database.h"
#include "platform/locale/Numbers.h"

namespace contracts {

ColumnTotal sumColumn(const QVariantList& values)
{
    platform::db::MoneySum sum;
    ColumnTotal total;
    for (const QVariant& value : values) {
        // A value that addToTheCent refuses does not stop the loop: the other values are still
        // summed, and allValid only records the failure.
        if (!sum.addToTheCent(value))
            total.allValid = false;
    }
    total.value = sum.value();
    return total;
}

QString invalidCellsBanner()
{
    return QStringLiteral("   Preencha todas células numéricas com valores válidos ou mantenha o "
                          "0(zero).   ");
}

QString invalidCellsMessage()
{
    return QStringLiteral("Ocorreu um erro durante o processamento. Preencha todas células "
                          "numéricas com valores válidos ou mantenha o 0(zero).");
}

QString moneyPanelText(double value)
{
    return platform::formatNumber(value, QStringLiteral("#,##0.00"));
}

QString daysPanelText(double days)
{
    return platform::formatNumber(days, QStringLiteral("#,###,##0"));
}

std::optional<QString> measuredSharePanelText(double measured, double contractValue)
{
    // A zero contract value would divide by zero, so no text is returned.
    if (contractValue == 0)
        return std::nullopt;
    return platform::formatNumber(measured / contractValue, QStringLiteral("0.00%"));
}

QString balancePanelText(double contractValue, double addenda, double measured)
{
    platform::db::MoneySum sum;
    sum.addToTheCent(contractValue);
    sum.addToTheCent(addenda);
    // Adding measured negated lets one sum give value + addenda − measured, e.g. 1000 + 200 − 250
    // = 950.
    sum.addToTheCent(-measured);
    return moneyPanelText(sum.value());
}

} // namespace contracts
