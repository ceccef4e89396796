#include "platform/workbook/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace platform::workbook {

bool writeThroughTemporary(const QString& target,
                           const std::function<bool(const QString& temporaryPath)>& write)
{
    const QFileInfo targetInfo(target);
    QTemporaryFile temporary(targetInfo.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return false;
    temporary.close();
    if (!write(temporary.fileName()))
        return false;
    const auto permissions = targetInfo.exists()
                                 ? QFile::permissions(target)
                                 : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                       QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(temporary.fileName(), permissions);
    // rename() replaces the target in one step; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(targetInfo.absoluteFilePath()).constData()) != 0)
        return false;
    temporary.setAutoRemove(false);
    return true;
}

} // namespace platform::workbook
