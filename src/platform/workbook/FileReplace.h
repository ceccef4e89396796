#pragma once

#include <QString>
#include <functional>

namespace platform::workbook {

// Writes `target` through a temporary file in its folder that `write` fills by path, then
// renames it over the target; when `write` fails or the rename does, the target is as it was.
// A file that is replaced keeps its permissions. Internal to the workbook layer.
bool writeThroughTemporary(const QString& target,
                           const std::function<bool(const QString& temporaryPath)>& write);

} // namespace platform::workbook
