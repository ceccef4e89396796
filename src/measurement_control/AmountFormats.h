#pragma once

#include <QString>

// How the control sheet and its chart show amounts: money grouped with two decimals
// ("1.234,50") in the rows, the totals and the chart's grid and total boxes.
namespace measurement_control {

inline const QString moneyFormat = QStringLiteral("#,##0.00");
// A unit price with every decimal it has, up to the four the file keeps ("95,4467", "10,50").
inline const QString priceFormat = QStringLiteral("#,##0.00##");
// Grouped as the money is, with every decimal the quantity has.
inline const QString quantityFormat = QStringLiteral("#,##0.##########");

} // namespace measurement_control
