/*
 * Builds the test's copy of the program folder and points process-wide state at it. The
 * constructor copies the shipped tree into a temporary directory and makes that copy the program
 * folder. It also moves the user-scope INI settings there, sets the default locale and sets the
 * pace to 0. The destructor clears the program folder again.
 */
#include "ProgramFolderFixture.h"

#include "platform/process/ProgramFolder.h"
#include "platform/window/Pace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

namespace {
const QString programFolderName = QStringLiteral("Serventa2");
}

bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString target = QDir(to).filePath(source.relativeFilePath(entry.filePath()));
        if (entry.isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!entry.isExecutable() || entry.suffix() == QLatin1String("exe")) {
            if (!QFile::copy(entry.filePath(), target))
                return false;
            // The copy is given owner write permission, so a test can change it even when its
            // source was read-only.
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
    }
    return true;
}

QString shippedProgramFolder()
{
    return QStringLiteral(SHIPPED_PROGRAM_FOLDER);
}

ProgramFolderFixture::ProgramFolderFixture()
{
    // The folder is set even when the copy failed; callers check isValid.
    valid = dir.isValid() && copyFolder(shippedProgramFolder(), folder());
    platform::setProgramFolder(folder());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       dir.filePath(QStringLiteral("settings")));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    platform::setPace(0);
}

ProgramFolderFixture::~ProgramFolderFixture()
{
    platform::setProgramFolder({});
}

QString ProgramFolderFixture::folder() const
{
    return dir.filePath(programFolderName);
}

QString ProgramFolderFixture::path(const QString& relative) const
{
    return QDir(folder()).filePath(relative);
}
