// Times the main window's load (construction and its load steps) on a copy of the program folder,
// after one uncounted load that pays Qt's one-time costs. It has no floor: its data work is the
// first row of each of two settings files, a sliver of the load, which is otherwise building
// menus, bars and pictures; the SQLite C library reading those two rows (once beside it, at a
// ratio near 70) timed the files, not the window, and nothing but the window itself builds the
// same widgets. The load is held to what a start may take instead: it runs behind the splash,
// which stays up 2,150 ms whatever the load takes.
#include "BenchRun.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "platform/window/WindowRegistry.h"
#include "shell/MainWindow.h"

#include <QApplication>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bench::Sizes noSizes(argc, argv, {}); // none: any argument prints the usage
    QApplication app(argc, argv);
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    platform::WindowRegistry windows;
    shell::MainWindowOptions options;
    options.endProgram = [] {};

    std::unique_ptr<shell::MainWindow> window;
    const auto load = [&] {
        window = std::make_unique<shell::MainWindow>(windows, options);
        window->start();
    };
    const auto close = [&] {
        prompt.answer(platform::PromptAnswer::Yes);
        window->close();
        window.reset();
    };
    load();
    QCoreApplication::processEvents();
    close();
    const bench::Timing loading = bench::medianOf(load, {{}, close});
    std::printf("main window, median of %d loads\n", bench::runs);
    bench::printStep("main window load", loading,
                     QStringLiteral("(no floor; aim well inside the splash's 2,150 ms)"));
    return 0;
}
