#include "platform/process/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString overridden;
QString image;
} // namespace

QString programFolder()
{
    return overridden.isEmpty() ? QCoreApplication::applicationDirPath() : overridden;
}

void setProgramFolder(const QString& folder)
{
    overridden = QDir::cleanPath(folder);
}

QString programImageFolder()
{
    return image.isEmpty() ? programFolder() : image;
}

void setProgramImageFolder(const QString& folder)
{
    image = QDir::cleanPath(folder);
}

QString userProgramFolder(const QProcessEnvironment& environment)
{
    QString dataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (!QDir::isAbsolutePath(dataHome)) {
        const QString home = environment.value(QStringLiteral("HOME"), QDir::homePath());
        dataHome = QDir(home).filePath(QStringLiteral(".local/share"));
    }
    return QDir(dataHome).filePath(QStringLiteral("Quintara/Serventa2"));
}

QString programPath(const QString& relative)
{
    QString forward = relative;
    forward.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (forward.startsWith(QLatin1Char('/')))
        forward.remove(0, 1);
    return QDir(programFolder()).filePath(forward);
}

} // namespace platform
