#pragma once

#include "platform/workbook/ReadLimits.h"

#include <QString>

// What the workbook layer tells the user when a workbook can't be read or written. Internal
// to the workbook layer; callers show the text as it comes.
namespace platform::workbook::messages {

QString missingFile(const QString& path);
QString notAWorkbook(const QString& path);
QString missingSheet(const QString& path, const QString& sheet);
QString sheetTooLarge(const QString& path, const QString& sheet, Excess excess);
QString cannotRead(const QString& path);
QString folderNotFile(const QString& path);
QString cannotWrite(const QString& path);
QString readOnly(const QString& path);
QString openElsewhere();
QString missingFolder(const QString& folder);
QString unwritableFolder(const QString& folder);
QString invalidSheetName(const QString& sheet);

// Gives `message` to a caller that asked for it (`error` not null); false, for the caller to
// return.
inline bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace platform::workbook::messages
