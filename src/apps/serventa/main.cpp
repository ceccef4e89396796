/*
 * Starts the suite's desktop program. It sets the Portuguese locale and installs Qt dialogs as the
 * prompt. It then lays out the user's folder from the executable's folder, and builds the
 * single-instance lock, the window registry, the theme and the suite, with every window
 * registered. A splash window gets the job of creating and starting the main window; until that
 * callback runs, the theme and the effects switch see no main window. The Qt event loop then runs
 * the program.
 */
#include "apps/serventa/SuiteWindows.h"
#include "platform/process/ProgramFolder.h"
#include "platform/process/SingleInstanceLock.h"
#include "platform/prompt/Prompt.h"
#include "platform/prompt/QtPrompt.h"
#include "platform/window/WindowRegistry.h"
#include "shell/MainWindow.h"
#include "shell/PortugueseLocale.h"
#include "shell/SplashWindow.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/UserFolder.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    shell::runInPortuguese();
    platform::QtPrompt dialogs;
    platform::installPrompt(&dialogs);
    platform::setProgramTitle(QStringLiteral(" Quintara: Serventa"));
    // The executable's folder is the program's image; the user's files live in a folder of
    // their own, laid out from it.
    if (!shell::openUserFolder(
            QCoreApplication::applicationDirPath(),
            platform::userProgramFolder(QProcessEnvironment::systemEnvironment())))
        return 1;

    // A second instance is not stopped here. Its state only reaches the main window through
    // options.anotherInstanceRuns.
    const platform::SingleInstanceLock instance(QStringLiteral("Quintara_Serventa"));
    platform::WindowRegistry windows;
    std::unique_ptr<shell::MainWindow> mainWindow;
    // Until mainWindow is set, the theme reads default StyleSettings and effectsSwitch reports
    // false.
    shell::Theme theme(
        [&] { return mainWindow ? mainWindow->styleSettings() : shell::StyleSettings{}; });
    shell::Suite suite{windows, theme, [&] { return mainWindow.get(); }};
    suite.effectsSwitch = [&] { return mainWindow && mainWindow->effectsFlag(); };
    serventa::registerSuiteWindows(suite);

    // The callback captures main's locals by reference. That holds because they live until exec()
    // returns.
    auto* splash = new shell::SplashWindow([&] {
        shell::MainWindowOptions options;
        options.anotherInstanceRuns = instance.anotherInstanceRuns();
        options.clock = suite.clock;
        mainWindow = std::make_unique<shell::MainWindow>(windows, options);
        mainWindow->start();
    });
    splash->show();
    return QApplication::exec();
}
