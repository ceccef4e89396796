// Times the main window's load (construction and its load steps) on a copy of the program folder.
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "shell/MainWindow.h"
#include "platform/window/WindowRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    platform::WindowRegistry windows;
    shell::MainWindowOptions options;
    options.endProgram = [] {};

    std::vector<double> runs;
    for (int run = 0; run < 25; ++run) {
        QElapsedTimer clock;
        clock.start();
        auto window = std::make_unique<shell::frmMain>(windows, options);
        window->start();
        QCoreApplication::processEvents();
        runs.push_back(clock.nsecsElapsed() / 1e6);
        prompt.answer(platform::PromptAnswer::Yes);
        window->close();
    }
    std::sort(runs.begin(), runs.end());
    std::printf("main window load: median %.1f ms, best %.1f ms, worst %.1f ms over %zu runs\n",
                runs[runs.size() / 2], runs.front(), runs.back(), runs.size());
    return 0;
}
