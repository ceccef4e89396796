#include "platform/workbook/LockFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace platform::workbook {

namespace {

// The fields of the lock's entry as the spreadsheet program writes them: the user's name as
// shown, the system's user name, the machine, the time and the program's profile, separated
// by commas, a comma, semicolon or backslash inside a field escaped by a backslash, the entry
// ended by a semicolon.
QStringList lockEntry(const QString& text)
{
    QStringList fields(1);
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (character == u';')
            break;
        if (character == u',')
            fields.append(QString());
        else if (character == u'\\' && at + 1 < text.size())
            fields.last() += text[++at];
        else
            fields.last() += character;
    }
    return fields;
}

QString userName()
{
    const passwd* user = ::getpwuid(::geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString();
}

// A machine is named in full or by the first part of its name alone.
bool thisMachine(const QString& host)
{
    const QString own = QSysInfo::machineHostName();
    const auto firstPart = [](const QString& name) { return name.section(u'.', 0, 0); };
    return !host.isEmpty() && !own.isEmpty() &&
           (host.compare(own, Qt::CaseInsensitive) == 0 ||
            firstPart(host).compare(firstPart(own), Qt::CaseInsensitive) == 0);
}

bool sameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether one of the open files of the process at `folder` ("/proc/<pid>/fd") is `file`; the
// folder of another user's process cannot be read.
bool processHasOpen(const std::string& folder, const struct stat& file)
{
    DIR* descriptors = ::opendir(folder.c_str());
    if (!descriptors)
        return false;
    bool found = false;
    while (!found) {
        const dirent* descriptor = ::readdir(descriptors);
        if (!descriptor)
            break;
        struct stat opened {};
        found = ::stat((folder + '/' + descriptor->d_name).c_str(), &opened) == 0 &&
                sameFile(opened, file);
    }
    ::closedir(descriptors);
    return found;
}

// Whether another process of this user on this machine has the file open, read from the
// system's table of processes; where there is none to read, the file counts as open.
bool openInAnotherProcess(const QString& path)
{
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return true;
    DIR* processes = ::opendir("/proc");
    if (!processes)
        return true;
    const std::string own = std::to_string(::getpid());
    bool open = false;
    while (!open) {
        const dirent* process = ::readdir(processes);
        if (!process)
            break;
        const std::string pid = process->d_name;
        open = pid.find_first_not_of("0123456789") == std::string::npos && pid != own &&
               processHasOpen("/proc/" + pid + "/fd", file);
    }
    ::closedir(processes);
    return open;
}

} // namespace

QString lockFileOf(const QString& path)
{
    const QFileInfo workbook(path);
    return workbook.dir().filePath(QStringLiteral(".~lock.") + workbook.fileName() + u'#');
}

// The lock names no process; the program that holds a workbook keeps it open, so a lock of this
// user on this machine whose workbook no other process has open was left by a program that is
// gone. A lock of another user or machine, or one that cannot be read, is taken as it says.
bool heldByAnotherProgram(const QString& path)
{
    QFile lock(lockFileOf(path));
    if (!lock.exists())
        return false;
    if (!lock.open(QIODevice::ReadOnly))
        return true;
    const QStringList entry = lockEntry(QString::fromUtf8(lock.read(64 * 1024)));
    const bool ours = entry.size() > 2 && entry[1] == userName() && thisMachine(entry[2]);
    return !ours || openInAnotherProcess(path);
}

} // namespace platform::workbook
