/*
 * Opens a shipped data file on a data control in three checked steps: opening the database with
 * the table requirement, handing it to the control, then picking the table. The first step that
 * fails is reported in an exclamation message, and the result is false. openPages adds the two
 * field bindings and settles the control on its first row.
 */
#include "shell/DataFileOpening.h"

#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "platform/prompt/Prompt.h"

#include <QDir>
#include <tuple>

namespace shell {

namespace {

void report(const QString& text)
{
    platform::showMessage(text, {}, platform::PromptIcon::Exclamation);
}

} // namespace

bool openShippedTable(platform::db::DataControl& control, const QString& path,
                      const platform::db::TableRequirement& table, const QString& rowsName)
{
    // Native separators are used only for the messages; the database opens with the path as given.
    const QString file = QDir::toNativeSeparators(path);
    platform::db::OpenError error;
    const auto database = platform::db::Database::open(path, {{table}, false}, &error);
    if (!database.isOpen()) {
        report(platform::db::openRefusal(error, path));
        return false;
    }
    // A control that cannot take the new database has a change to its current row that could not
    // be written, and it keeps its old file.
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
    // A table with no rows is reported but still counts as opened.
    if (control.recordCount() == 0)
        report(QStringLiteral("O arquivo %1 não contém %2.").arg(file, rowsName));
    return true;
}

bool openPages(platform::db::DataControl& control, const QString& path, const PagesTable& pages,
               QLineEdit& titleBox, QTextEdit& pageBox)
{
    // The requirement names the title and text fields, so a file lacking either is refused before
    // any box is bound.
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
