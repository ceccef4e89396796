#include "platform/workbook/FileReplace.h"

#include "platform/workbook/LockFile.h"
#include "platform/workbook/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace platform::workbook {

namespace {

// A file or folder that its owner may not write is read-only even for a user, such as the
// administrator, whom the system would let write it all the same.
bool writable(const QString& path)
{
    const QFileInfo info(path);
    return info.isWritable() && (info.permissions() & QFileDevice::WriteOwner);
}

} // namespace

QString replaceRefusal(const QString& target)
{
    const QFileInfo info(target);
    if (!info.exists())
        return {};
    if (!writable(target))
        return messages::readOnly(target);
    if (heldByAnotherProgram(target))
        return messages::openElsewhere();
    return {};
}

bool writeThroughTemporary(const QString& target,
                           const std::function<bool(const QString& temporaryPath)>& write,
                           QString* error)
{
    const QFileInfo targetInfo(target);
    if (const QString refusal = replaceRefusal(target); !refusal.isEmpty())
        return messages::fail(error, refusal);
    // A lock still there holds nothing: it was left by a program that ended with the workbook
    // open, and goes with the workbook it described.
    const QString leftLock = lockFileOf(target);
    const bool lockLeft = QFileInfo::exists(leftLock);
    const QString folder = targetInfo.absolutePath();
    if (!QFileInfo(folder).isDir())
        return messages::fail(error, messages::missingFolder(folder));
    if (!writable(folder))
        return messages::fail(error, messages::unwritableFolder(folder));
    QTemporaryFile temporary(targetInfo.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return messages::fail(error, messages::unwritableFolder(folder));
    temporary.close();
    if (!write(temporary.fileName()))
        return messages::fail(error, messages::cannotWrite(target));
    const auto permissions = targetInfo.exists()
                                 ? QFile::permissions(target)
                                 : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                       QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(temporary.fileName(), permissions);
    // rename() replaces the target in one step; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(targetInfo.absoluteFilePath()).constData()) != 0)
        return messages::fail(error, messages::cannotWrite(target));
    temporary.setAutoRemove(false);
    if (lockLeft)
        QFile::remove(leftLock);
    return true;
}

} // namespace platform::workbook
