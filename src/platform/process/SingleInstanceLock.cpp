#include "platform/process/SingleInstanceLock.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {

QString lockFolder(const QString& folder)
{
    if (!folder.isEmpty())
        return folder;
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return runtime;
}

} // namespace

SingleInstanceLock::SingleInstanceLock(const QString& programName, const QString& folder)
{
    const QString where = lockFolder(folder);
    QDir().mkpath(where);
    lock = std::make_unique<QLockFile>(QDir(where).filePath(programName + QStringLiteral(".lock")));
    lock->setStaleLockTime(0);
    held = lock->tryLock(0);
}

} // namespace platform
