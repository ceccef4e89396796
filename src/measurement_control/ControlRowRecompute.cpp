/*
 * Recomputes a control row's derived fields in place. The price and the period quantities are
 * written back as numbers where they read as numbers, each period's value is worked out in cents,
 * and both totals are summed from those same figures.
 */
#include "measurement_control/ControlRowRecompute.h"

#include "files/ControlFile.h"
#include "platform/database/Database.h"
#include "platform/database/RowValues.h"
#include "platform/locale/Numbers.h"
#include "sheets/ActivityRows.h"

namespace measurement_control {

namespace file = files::controlFile;

void RecomputeControlRow(platform::db::RowValues& row)
{
    const QString priceField = file::field(file::unitPrice);
    const std::optional<double> readPrice = platform::heldOrTypedNumber(row.value(priceField));
    const double price = readPrice.value_or(0);
    // Text that is no price is computed as 0 but stays, for the file to refuse.
    if (readPrice || platform::isBlank(row.value(priceField)))
        row.setValue(priceField, price);
    double quantities = 0;
    // Values add up as whole cents, so "Valor Total" equals the sum of the rounded period values
    // exactly.
    qint64 values = 0;
    for (int period = 1; period <= file::periodCount; ++period) {
        const QString quantityField = file::field(file::quantityColumn(period));
        const std::optional<double> quantity =
            platform::heldOrTypedNumber(row.value(quantityField));
        // Only a quantity that reads as a number is rewritten. Other text, such as ".", stays as
        // typed and counts as 0.
        if (quantity)
            row.setValue(quantityField, *quantity);
        quantities += quantity.value_or(0);
        // Example: a quantity of 3.5 at a price of 2.5 gives 875 cents, which is stored as 8.75.
        const qint64 value = platform::db::valueInCents(quantity.value_or(0), price);
        values += value;
        row.setValue(file::field(file::valueColumn(period)), platform::db::fromCents(value));
    }
    row.setValue(file::field(file::quantityTotal), quantities);
    row.setValue(file::field(file::valueTotal), platform::db::fromCents(values));
    const QString kind = file::field(file::kind);
    // The kind is read as text and passed through storedKind before it is written back.
    row.setValue(kind, sheets::storedKind(row.value(kind).toString()));
}

} // namespace measurement_control
