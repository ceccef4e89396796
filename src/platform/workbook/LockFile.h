#pragma once

#include <QString>

namespace platform::workbook {

// The lock file a spreadsheet program keeps beside a workbook while it has it open.
QString lockFileOf(const QString& path);

// Whether a spreadsheet program may hold the workbook at `path` open: its lock file lies beside
// the workbook, and the program that wrote it may still run. A program that ended without
// closing the workbook (a crash, a kill) leaves its lock behind; such a lock holds nothing.
bool heldByAnotherProgram(const QString& path);

} // namespace platform::workbook
