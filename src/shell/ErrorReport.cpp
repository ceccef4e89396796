#include "shell/ErrorReport.h"

#include "platform/database/Database.h"
#include "platform/prompt/Prompt.h"

namespace shell {

namespace {

QString errorReportText(const QString& message, const QString& procedureName,
                        const ErrorInfo& error)
{
    const QString lineBreak = QStringLiteral("\r\n");
    return message + lineBreak + QStringLiteral("Error : ") + error.description + lineBreak +
           QStringLiteral("Error No. : ") + QString::number(error.number) + lineBreak +
           QStringLiteral("Procedure : ") + procedureName;
}

} // namespace

ErrorInfo errorInfoOf(const platform::db::OpenError& error, const QString& path)
{
    using platform::db::OpenFailure;
    const auto numberOf = [](OpenFailure failure) {
        switch (failure) {
        case OpenFailure::Missing:
            return 3024;
        case OpenFailure::NotAFile:
            return 3044;
        case OpenFailure::Unreadable:
            return 3051;
        case OpenFailure::NotADatabase:
            return 3343;
        case OpenFailure::Locked:
            return 3045;
        case OpenFailure::MissingTable:
            return 3078;
        case OpenFailure::MissingField:
            return 3265;
        case OpenFailure::Damaged:
            return 3049;
        case OpenFailure::ReadOnly:
            return 3027;
        case OpenFailure::None:
            break;
        }
        return 0;
    };
    return {platform::db::openRefusal(error, path), numberOf(error.failure)};
}

void ShowErrorReport(const QString& message, const QString& procedureName, const ErrorInfo& error,
                     const QString& title)
{
    platform::showMessage(errorReportText(message, procedureName, error), title,
                          platform::PromptIcon::Exclamation, platform::PromptButtons::Ok);
}

} // namespace shell
