#pragma once

#include <QString>

class ProgramFolderFixture;

namespace bench {

// A documents register at `path`, a compacted copy of the shipped template holding
// `documentCount` entries over 50 sectors, 300 groups and 1000 dates, every other one with a
// file address. False when it cannot be made.
bool makeDocumentsRegister(const ProgramFolderFixture& folder, const QString& path,
                           int documentCount);

} // namespace bench
