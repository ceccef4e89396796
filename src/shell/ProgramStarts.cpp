#include "shell/ProgramStarts.h"

#include "platform/process/ProgramFolder.h"
#include "platform/process/ProgramStart.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

QStringList defaultCalculatorPaths()
{
    return {QStringLiteral("/usr/bin/gnome-calculator"), QStringLiteral("/usr/bin/kcalc"),
            QStringLiteral("/usr/bin/galculator"), QStringLiteral("/usr/bin/xcalc")};
}

void LaunchCalculator(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (QFileInfo(path).isFile()) {
            platform::startProgram(path, platform::StartWindowState::Normal);
            return;
        }
    }
}

void StartSiteDiary()
{
    platform::startProgram(
        QDir(platform::programImageFolder()).filePath(siteDiaryFolder + QStringLiteral("/zefira")),
        platform::StartWindowState::MinimisedWithFocus);
}

QString siblingProgramPath()
{
    return QDir::cleanPath(platform::programImageFolder() +
                           QStringLiteral("/../Quintara_Dravena.exe"));
}

bool StartSiblingProgram()
{
    const QFileInfo sibling(siblingProgramPath());
    if (!sibling.isFile() || !sibling.isExecutable())
        return false;
    return platform::startProgram(sibling.filePath(),
                                  platform::StartWindowState::MinimisedWithoutFocus);
}

} // namespace shell
