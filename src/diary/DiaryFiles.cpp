/*
 * Describes and opens the diary's files: the table every diary must hold, an open that falls back
 * to read-only when writing is refused, and names of files in the program's folder or proposed for
 * a new work.
 */
#include "diary/DiaryFiles.h"

#include "platform/process/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace diary::files {

QList<platform::db::TableRequirement> diaryRequirements()
{
    return {{DiaryTable, {DayField, PageField}}};
}

platform::db::Database openFile(const QString& path, platform::db::OpenOptions options,
                                platform::db::OpenError* error, QString* readOnlyReason)
{
    readOnlyReason->clear();
    platform::db::OpenError refusal;
    // The first try is to write. Only a ReadOnly refusal leads to a second, read-only try.
    platform::db::Database opened = platform::db::Database::open(path, options, &refusal);
    if (refusal.failure == platform::db::OpenFailure::ReadOnly) {
        // Kept apart because the second open overwrites `refusal`.
        const QString why = refusal.detail;
        options.readOnly = true;
        opened = platform::db::Database::open(path, options, &refusal);
        // The reason is given only when the read-only open succeeds.
        if (opened.isOpen())
            *readOnlyReason = why;
    }
    // After a retry this is the second attempt's result, not the first refusal.
    if (error)
        *error = refusal;
    return opened;
}

QString programFile(const QString& name)
{
    return QDir(platform::programFolder()).filePath(name);
}

QString newWorkProposal(const QString& folder)
{
    constexpr int lastProposal = 20;
    const QDir dir(folder);
    // Tries n = 1 to 19. For example, if diario1 to diario3 exist, the proposal is diario4.dat.
    for (int n = 1; n < lastProposal; ++n) {
        const QString proposal = dir.filePath(QStringLiteral("diario%1.dat").arg(n));
        if (!QFileInfo::exists(proposal))
            return proposal;
    }
    return dir.filePath(QStringLiteral("diario%1.dat").arg(lastProposal));
}

} // namespace diary::files
