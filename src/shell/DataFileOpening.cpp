#include "shell/DataFileOpening.h"

#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "platform/prompt/Prompt.h"

#include <QDir>
#include <tuple>

namespace shell {

namespace {

QString failureText(const platform::db::OpenError& error, const QString& file, const QString& table)
{
    using platform::db::OpenFailure;
    switch (error.failure) {
    case OpenFailure::Missing:
        return QStringLiteral("O arquivo %1 não foi encontrado.").arg(file);
    case OpenFailure::NotADatabase:
        return QStringLiteral("O arquivo %1 não é um banco de dados válido.").arg(file);
    case OpenFailure::Locked:
        return QStringLiteral("O arquivo %1 está em uso e não pôde ser aberto.").arg(file);
    case OpenFailure::MissingTable:
        return QStringLiteral("O arquivo %1 não contém a tabela %2.").arg(file, table);
    case OpenFailure::MissingField:
        return QStringLiteral("A tabela %1 do arquivo %2 não contém o campo %3.")
            .arg(table, file, error.detail);
    case OpenFailure::Damaged:
        return QStringLiteral("O arquivo %1 está danificado.").arg(file);
    case OpenFailure::ReadOnly:
        return error.detail;
    case OpenFailure::None:
        break;
    }
    return QStringLiteral("O arquivo %1 não pôde ser aberto.").arg(file);
}

void report(const QString& text)
{
    platform::showMessage(text, {}, platform::PromptIcon::Exclamation);
}

} // namespace

bool openShippedTable(platform::db::DataControl& control, const QString& path,
                      const platform::db::TableRequirement& table, const QString& rowsName)
{
    const QString file = QDir::toNativeSeparators(path);
    platform::db::OpenError error;
    const auto database = platform::db::Database::open(path, {{table}, false}, &error);
    if (!database.isOpen()) {
        report(failureText(error, file, table.table));
        return false;
    }
    if (!control.setDatabase(database)) {
        report(QStringLiteral("O arquivo %1 não foi aberto: a alteração do registro atual não pôde "
                              "ser gravada.\r\n%2")
                   .arg(file, control.lastError()));
        return false;
    }
    if (!control.setTable(table.table)) {
        // A control that read nothing holds no edit: it lets go of the file.
        std::ignore = control.setDatabase({});
        report(
            QStringLiteral("O arquivo %1 não pôde ser lido:\r\n%2").arg(file, control.lastError()));
        return false;
    }
    if (control.recordCount() == 0)
        report(QStringLiteral("O arquivo %1 não contém %2.").arg(file, rowsName));
    return true;
}

bool openPages(platform::db::DataControl& control, const QString& path, const PagesTable& pages,
               QLineEdit& titleBox, QTextEdit& pageBox)
{
    if (!openShippedTable(control, path, {pages.table, {pages.titleField, pages.textField}},
                          pages.rowsName))
        return false;
    platform::db::FieldBinding::bind(&titleBox, &control, pages.titleField);
    platform::rtf::RichTextBinding::bind(&pageBox, &control, pages.textField, pages.textFormat);
    // Going to the last page and back makes the page count known before the first shows.
    control.moveLast();
    control.moveFirst();
    return true;
}

} // namespace shell
