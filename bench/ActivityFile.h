#pragma once

#include "platform/database/Database.h"

#include <QString>

#include <functional>

class ProgramFolderFixture;

namespace bench {

// The activities of the small file a sheet opens once, uncounted, before the opens whose memory
// is counted: enough rows to fill the sheet's grid as the counted file does.
inline constexpr int firstOpenActivities = 20;

// Makes an activity sheet's file from its shipped template (a path under the program folder):
// `activityCount` activities, ten under each title row ("001", "002", ...), each as a planned
// ("P") and a realized ("R") row that `fill` completes with the sheet's own values.
bool makeActivityFile(const ProgramFolderFixture& folder, const QString& templatePath,
                      const QString& path, const QString& itemTable, int activityCount,
                      const std::function<void(platform::db::FieldValues&)>& fill);

// A control sheet's file of `activityCount` activities over 18 periods: each row with a unit
// price, totals and every period's quantity ("." in every fifth) and value; the header names
// a work and a company.
bool makeControlFile(const ProgramFolderFixture& folder, const QString& path, int activityCount);

} // namespace bench
