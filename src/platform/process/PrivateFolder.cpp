#include "platform/process/PrivateFolder.h"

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

QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!QDir::isAbsolutePath(runtime) || !enteredByTheUserAlone(runtime))
        return {};
    const QString folder = QDir(runtime).filePath(QStringLiteral("quintara-serventa"));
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
    const QString runtime = runtimeFolder();
    return runtime.isEmpty() ? runFolder() : runtime;
}

} // namespace platform
