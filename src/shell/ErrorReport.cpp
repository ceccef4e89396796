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
    switch (error.failure) {
    case OpenFailure::Missing:
        return {QStringLiteral("Arquivo não encontrado: ") + path, 3024};
    case OpenFailure::NotADatabase:
        return {QStringLiteral("Formato de banco de dados não reconhecido: ") + path, 3343};
    case OpenFailure::Locked:
        return {QStringLiteral("O arquivo já está em uso: ") + path, 3045};
    case OpenFailure::MissingTable:
        return {QStringLiteral("Tabela não encontrada: ") + error.detail, 3078};
    case OpenFailure::MissingField:
        return {QStringLiteral("Item não encontrado nesta coleção: ") + error.detail, 3265};
    case OpenFailure::Damaged:
        return {QStringLiteral("O arquivo %1 está danificado.").arg(path), 3049};
    case OpenFailure::ReadOnly:
        return {error.detail, 3027};
    case OpenFailure::None:
        break;
    }
    return {error.detail, 0};
}

void ShowErrorReport(const QString& message, const QString& procedureName, const ErrorInfo& error,
                     const QString& title)
{
    platform::showMessage(errorReportText(message, procedureName, error), title,
                          platform::PromptIcon::Exclamation, platform::PromptButtons::Ok);
}

} // namespace shell
