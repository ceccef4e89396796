#pragma once

#include <QString>

// How the control sheet and its chart show amounts.
namespace measurement_control {

inline const QString moneyFormat = QStringLiteral("#,##0.00");
// Grouped as the money is, with every decimal the quantity has.
inline const QString quantityFormat = QStringLiteral("#,##0.##########");

} // namespace measurement_control
