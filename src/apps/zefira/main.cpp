#include "diary/DiaryProgram.h"
#include "platform/process/ProgramFolder.h"
#include "platform/process/SingleInstanceLock.h"
#include "platform/prompt/Prompt.h"
#include "platform/prompt/QtPrompt.h"
#include "shell/PortugueseLocale.h"
#include "shell/ProgramStarts.h"
#include "shell/UserFolder.h"

#include <QApplication>
#include <QDir>
#include <QProcessEnvironment>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    shell::runInPortuguese();
    platform::QtPrompt dialogs;
    platform::installPrompt(&dialogs);
    platform::setProgramTitle(QStringLiteral("Zefira"));

    // One diary program at a time: a second start ends at once, leaving the first as it is.
    const platform::SingleInstanceLock instance(QStringLiteral("zefira"));
    if (instance.anotherInstanceRuns())
        return 0;
    // The program lives in its folder of the suite's image; its files are those of the same
    // folder in the user's own, which it lays out as the suite does when it starts first.
    const QString image =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    if (!shell::openUserFolder(
            image, platform::userProgramFolder(QProcessEnvironment::systemEnvironment()),
            shell::siteDiaryFolder))
        return 1;

    // The program ends with its main window or its gate, not with its last window: the help
    // and notes windows may still be open.
    QApplication::setQuitOnLastWindowClosed(false);
    bool ended = false;
    diary::DiaryProgram program([&ended] {
        ended = true;
        QCoreApplication::exit(0);
    });
    program.start();
    // The gate may end the program before the event loop runs, which an exit cannot reach.
    return ended ? 0 : QApplication::exec();
}
