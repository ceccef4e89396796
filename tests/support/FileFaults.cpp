/*
 * Puts a fault on a data file for a test. The constructor makes the fault on disk, then records
 * whether a file stands at the path and its bytes, so that isUnchanged can compare them later.
 * Permission and lock faults are held by optional members and end with the object.
 */
#include "FileFaults.h"

#include "SqlFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The table whose rows stand last in the file, whatever the file's kind.
QString lastTableOf(const QString& path)
{
    // The table with the highest root page number.
    return querySingle(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                            "ORDER BY rootpage DESC LIMIT 1"))
        .toString();
}

} // namespace

FaultyFile::FaultyFile(const QString& path, FileFault fault, const QString& table) : path(path)
{
    switch (fault) {
    case FileFault::Missing:
        // Made when nothing was there or the removal succeeded.
        made = !QFileInfo::exists(path) || QFile::remove(path);
        break;
    case FileFault::Folder:
        // A file in the way is removed first, since mkpath fails on a file.
        made = (!QFileInfo::exists(path) || QFile::remove(path)) && QDir().mkpath(path);
        break;
    case FileFault::NotOurs:
        made = writeBytes(path, "Lista de compras\n");
        break;
    case FileFault::Empty:
        made = writeBytes(path, {});
        break;
    case FileFault::Damaged:
        made = blankTablePage(path, table.isEmpty() ? lastTableOf(path) : table);
        break;
    case FileFault::Unreadable:
    case FileFault::ReadOnly:
    case FileFault::Locked:
        // These three only need a file to be there; the members set below put the fault on it.
        made = QFileInfo(path).isFile();
        break;
    }
    existed = QFileInfo(path).isFile();
    bytes = bytesOf(path);
    if (fault == FileFault::Unreadable)
        unreadable.emplace(path);
    if (fault == FileFault::ReadOnly)
        readOnly.emplace(path);
    if (fault == FileFault::Locked) {
        lock.emplace(path);
        // Locked counts as made only when the other connection truly holds the lock.
        made = made && lock->isHeld();
    }
}

bool FaultyFile::isUnchanged() const
{
    // Where no file stood (Missing, Folder), unchanged means there is still no file.
    if (!existed)
        return !QFileInfo(path).isFile();
    // Read through a permission of the test's own: the file's own stays as the fault made it.
    if (unreadable) {
        const QFile::Permissions now = QFile::permissions(path);
        QFile::setPermissions(path, now | QFileDevice::ReadOwner);
        const bool same = bytesOf(path) == bytes;
        QFile::setPermissions(path, now);
        return same;
    }
    return bytesOf(path) == bytes;
}
