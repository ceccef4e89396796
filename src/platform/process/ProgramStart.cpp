#include "platform/process/ProgramStart.h"

#include "platform/process/ProgramFolder.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {

ProgramStarter installedStarter;
DesktopOpener installedOpener;

bool startDetached(const QString& path)
{
    const QFileInfo program(path);
    if (!program.isFile() || !program.isExecutable())
        return false;
    QProcess process;
    process.setProgram(program.absoluteFilePath());
    // The started program works where the user's files are, never in the program's image.
    process.setWorkingDirectory(programFolder());
    return process.startDetached();
}

bool openUrl(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace

bool startProgram(const QString& path, StartWindowState state)
{
    // A detached X11/Wayland client chooses its own first state: the request is advisory.
    return installedStarter ? installedStarter(path, state) : startDetached(path);
}

bool openWithDesktop(const QString& address)
{
    return installedOpener ? installedOpener(address) : openUrl(address);
}

void installProgramStarter(ProgramStarter starter)
{
    installedStarter = std::move(starter);
}

void installDesktopOpener(DesktopOpener opener)
{
    installedOpener = std::move(opener);
}

} // namespace platform
