#include "shell/ErrorReport.h"

#include "prompt/Prompt.h"

namespace shell {

QString errorReportText(const QString& message, const QString& procedureName, const ErrorInfo& error)
{
    const QString lineBreak = QStringLiteral("\r\n");
    return message + lineBreak + QStringLiteral("Error : ") + error.description + lineBreak +
           QStringLiteral("Error No. : ") + QString::number(error.number) + lineBreak +
           QStringLiteral("Procedure : ") + procedureName;
}

void ShowErrorReport(const QString& message, const QString& procedureName, const ErrorInfo& error)
{
    platform::showMessage(errorReportText(message, procedureName, error), {},
                          platform::PromptIcon::Exclamation, platform::PromptButtons::Ok);
}

} // namespace shell
