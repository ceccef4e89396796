#pragma once

#include "platform/database/Database.h"

#include <QString>
#include <QVariant>

namespace measurement {

// The next period of a measurement: what the period just closed measured in all becomes what
// was measured before, and this period's quantity, value and share of the contract start from
// zero. Every other field keeps the closed period's value until the row is next edited.
platform::db::FieldValues nextPeriodValues(const QVariant& accumulatedQuantity);

// Rolls every row of the file's items over to the next period, title rows included, in one
// transaction: all rows or none. False with the reason when anything failed.
bool rollOverToNextPeriod(platform::db::Database copy, QString& why);

} // namespace measurement
