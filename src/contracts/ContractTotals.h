#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

namespace contracts {

// The total of one column of a data control, as the panels under the contract grids show it.
struct ColumnTotal {
    double value = 0;     // the exact sum of the values, each to the cent as the lists show it
    bool allValid = true; // false when a value was empty, Null or not a number (counted as 0)
};

// The money sum of the values; a value that is not a number counts as 0 and is
// reported through allValid, so the caller warns once and still shows the total.
ColumnTotal sumColumn(const QVariantList& values);

// The banner and the message shown when a column holds a value that is not a number.
QString invalidCellsBanner();
QString invalidCellsMessage();

// Panel texts, by the user's locale.
QString moneyPanelText(double value); // "1.244,50"
QString daysPanelText(double days);   // "30"
// The measured share of the contract value ("25,00%"); nothing when the value is 0.
std::optional<QString> measuredSharePanelText(double measured, double contractValue);
// The balance: value + addenda − measured, each to the cent as its panel shows it, "#,##0.00".
QString balancePanelText(double contractValue, double addenda, double measured);

} // namespace contracts
