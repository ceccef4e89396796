#include "diary/ErrorReports.h"

#include "diary/DiaryState.h"

namespace diary {

void reportError(const QString& message, const QString& procedureName,
                 const shell::ErrorInfo& error)
{
    shell::ShowErrorReport(message, procedureName, error, DiaryTitle);
}

} // namespace diary
