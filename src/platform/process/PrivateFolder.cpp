#include "platform/process/PrivateFolder.h"

#include "platform/process/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// lstat() rather than stat(): a link is refused, whatever it points to.
bool enteredByTheUserAlone(const QString& folder)
{
    struct stat entry {};
    return ::lstat(QFile::encodeName(folder).constData(), &entry) == 0 && S_ISDIR(entry.st_mode) &&
           entry.st_uid == ::geteuid() && (entry.st_mode & 07777) == S_IRWXU;
}

// The user's folder, which other users may not write in, so that none of them can put a folder
// of theirs in the place of one made in it. Its group may, being the user's own on most systems.
bool keptFromOtherUsers(const QString& folder)
{
    struct stat entry {};
    return ::stat(QFile::encodeName(folder).constData(), &entry) == 0 && S_ISDIR(entry.st_mode) &&
           entry.st_uid == ::geteuid() && (entry.st_mode & S_IWOTH) == 0;
}

QString exportsFolder()
{
    const QString user = userProgramFolder(QProcessEnvironment::systemEnvironment());
    if (!QDir().mkpath(user) || !keptFromOtherUsers(user))
        return {};
    const QString folder = QDir(user).filePath(QStringLiteral("Exportações"));
    // An existing one is taken only as the check below finds it.
    ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU);
    return enteredByTheUserAlone(folder) ? folder : QString();
}

QString runFolder()
{
    static QString made;
    if (!enteredByTheUserAlone(made)) {
        // Mode 0700 under a random name. Kept when the program ends: the spreadsheet program
        // may still have its files open.
        QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("quintara-serventa-XXXXXX")));
        folder.setAutoRemove(false);
        made = folder.isValid() ? folder.path() : QString();
    }
    return enteredByTheUserAlone(made) ? made : QString();
}

} // namespace

QString privateFolder()
{
    const QString exports = exportsFolder();
    return exports.isEmpty() ? runFolder() : exports;
}

} // namespace platform
