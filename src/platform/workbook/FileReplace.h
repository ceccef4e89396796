#pragma once

#include <QString>
#include <functional>

namespace platform::workbook {

// Writes `target` through a temporary file in its folder that `write` fills by path, then
// renames it over the target; when anything fails the target is as it was and `error` says
// why in the user's words. An existing target is refused, untouched, when it is read-only or
// another program holds it open; a file that is replaced keeps its permissions, and loses the
// lock file a program that is gone left beside it. Internal to the workbook layer.
bool writeThroughTemporary(const QString& target,
                           const std::function<bool(const QString& temporaryPath)>& write,
                           QString* error);

// Why a workbook can't be written over now (read-only, open in another program); empty when it
// can.
QString replaceRefusal(const QString& target);

} // namespace platform::workbook
