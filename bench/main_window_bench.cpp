// Times the main window's load (construction and its load steps) on a copy of the program folder,
// beside its floor: reading its two settings files with the SQLite C library (bench/SqliteFloor.h).
// The load has no other data work; the rest is building widgets and pictures.
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SqliteFloor.h"
#include "platform/window/WindowRegistry.h"
#include "shell/MainWindow.h"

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

    const QString effectsFile = folder.path(QStringLiteral("sistema/prodinfo1.mdb"));
    const QString lookFile = folder.path(QStringLiteral("sistema/atalhos.mdb"));
    std::vector<double> runs, floors;
    for (int run = 0; run < 25; ++run) {
        QElapsedTimer clock;
        clock.start();
        auto window = std::make_unique<shell::MainWindow>(windows, options);
        window->start();
        QCoreApplication::processEvents();
        runs.push_back(clock.nsecsElapsed() / 1e6);
        prompt.answer(platform::PromptAnswer::Yes);
        window->close();

        int rows = 0;
        const double effects =
            sqliteFloor(effectsFile, "SELECT rowid, * FROM configura ORDER BY rowid", {}, &rows);
        const double look =
            sqliteFloor(lookFile, "SELECT rowid, * FROM ConfigDiversas ORDER BY rowid", {}, &rows);
        if (effects < 0 || look < 0)
            return 1;
        floors.push_back(effects + look);
    }
    std::sort(runs.begin(), runs.end());
    std::sort(floors.begin(), floors.end());
    const double window = runs[runs.size() / 2];
    const double floor = floors[floors.size() / 2];
    std::printf("main window load: median %.1f ms, best %.1f ms, worst %.1f ms over %zu runs\n",
                window, runs.front(), runs.back(), runs.size());
    std::printf("floor (its two settings files read with SQLite): median %.3f ms; ratio %.0f\n",
                floor, window / floor);
    return 0;
}
