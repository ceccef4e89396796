#include "diary/PasswordStore.h"

#include "diary/DiaryFiles.h"
#include "platform/database/Database.h"

#include <utility>

namespace diary {

namespace {

using platform::db::quoted;

platform::db::Database openStore(const QString& path, bool readOnly, platform::db::OpenError* error)
{
    platform::db::OpenOptions options;
    options.requirements = {{files::PasswordTable, {files::PasswordField}}};
    options.readOnly = readOnly;
    // Checked whole like the diary: a damaged page is refused here, before the gate trusts
    // anything the file holds.
    options.checkWhole = true;
    return platform::db::Database::open(path, options, error);
}

QString firstRowQuery()
{
    return QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid LIMIT 1")
        .arg(quoted(files::PasswordField), quoted(files::PasswordTable));
}

} // namespace

PasswordStore::PasswordStore(QString modelsPath) : path(std::move(modelsPath))
{
}

std::optional<QString> PasswordStore::stored(platform::db::OpenError* fileError) const
{
    platform::db::Database database = openStore(path, true, fileError);
    if (!database.isOpen())
        return std::nullopt;
    const auto rows = database.select(firstRowQuery(), {}, true);
    if (!database.lastError().isEmpty() || rows.empty())
        return std::nullopt;
    return rows.front().values.value(0).toString();
}

bool PasswordStore::store(const QString& hash, QString* readOnlyReason) const
{
    platform::db::OpenError error;
    platform::db::Database database = openStore(path, false, &error);
    if (!database.isOpen()) {
        if (readOnlyReason && error.failure == platform::db::OpenFailure::ReadOnly)
            *readOnlyReason = error.detail;
        return false;
    }
    const auto rows = database.select(firstRowQuery(), {}, true);
    if (!database.lastError().isEmpty() || rows.empty())
        return false;
    return database.updateRow(files::PasswordTable, rows.front().rowid,
                              {{files::PasswordField, hash}});
}

} // namespace diary
