#pragma once

#include <QString>

namespace shell {
class DateTargets;
}

namespace contracts {

// The date picker's codes of the contracts window.
namespace dateCodes {
inline const QString contractDate = QStringLiteral("demo1");
inline const QString completionDate = QStringLiteral("demo2");
inline const QString addendumDate = QStringLiteral("demo3");
inline const QString measurementDate = QStringLiteral("demo4");
} // namespace dateCodes

// Registers the codes with the picker: the contract sheet's "Data" and "Data Término", the
// addenda grid's and the measurements grid's "Data", each written into the grid's current row.
void registerContractDateTargets(shell::DateTargets& targets);

} // namespace contracts
