#pragma once

namespace platform::db {
class RowValues;
}

namespace measurement_control {

// Before a row of the control sheet is written. Each period's quantity is read the Brazilian way
// ("3,5"): one that reads as a number is kept as that number, any other text (the "." mark of a
// period without a value) stays as typed and counts 0. A unit price that is no number becomes 0.
// Each period's value is the price times its quantity to the cent, hidden periods included;
// "Quant.Total" is the sum of the quantities and "Valor Total" the sum of the values, so that it
// is the total of the values printed beside it. A row kind of exactly "p" or "r" is stored
// upper-cased.
void RecomputeControlRow(platform::db::RowValues& row);

} // namespace measurement_control
