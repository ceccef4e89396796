#pragma once

#include "shell/ErrorReport.h"

namespace diary {

// The diary's error report: the shell's report under the diary's title.
void reportError(const QString& message, const QString& procedureName,
                 const shell::ErrorInfo& error);

} // namespace diary
