#pragma once

namespace platform::db {
class RowValues;
}

namespace programming {

// Before a row of the programming sheet is written: "Soma" (QuantTotal) becomes the sum of the
// fourteen days, each read as a number the Brazilian way ("1,5") and any other text ("x", ".")
// counting 0 while staying in its cell; a "Total dos serviços" (totss) that is no number becomes
// 0; a row kind of exactly "p" or "r" is stored upper-cased.
void RowRecompute(platform::db::RowValues& row);

} // namespace programming
