/*
 * Binds each of the window's four date-picker codes to a grid column of the contracts window, so a
 * picked date lands in that grid's current row.
 */
#include "contracts/ContractDateTargets.h"

#include "files/ContractDatabase.h"
#include "shell/DateTargets.h"
#include "shell/WindowKinds.h"

namespace contracts {

void registerContractDateTargets(shell::DateTargets& targets)
{
    using files::contractDatabase::completionField;
    using files::contractDatabase::dateField;
    using shell::gridDate;
    using shell::kinds::Contracts;
    // The contract date and the completion date both go to TDBGrid1, in different fields.
    targets.add(dateCodes::contractDate,
                gridDate(Contracts, QStringLiteral("TDBGrid1"), dateField));
    targets.add(dateCodes::completionDate,
                gridDate(Contracts, QStringLiteral("TDBGrid1"), completionField));
    targets.add(dateCodes::addendumDate,
                gridDate(Contracts, QStringLiteral("TDBGrid6"), dateField));
    targets.add(dateCodes::measurementDate,
                gridDate(Contracts, QStringLiteral("TDBGrid2"), dateField));
}

} // namespace contracts
