// Times the flow analysis and the file viewer on a register of 100,000 documents (--documents N):
// opening each window, and the analysis's clicks on an equal value and on a date, each beside its
// floor: the SQLite C library reading the same rows by the same bound query (bench/SqliteFloor.h).
// The ratios are of CPU times, the medians of five runs.
#include "BenchRun.h"
#include "DocumentsFile.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SqliteFloor.h"
#include "documents/DocumentKinds.h"
#include "documents/DocumentToolWindows.h"
#include "documents/FlowAnalysisWindow.h"
#include "platform/database/DataControl.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Suite.h"
#include "shell/Theme.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

bench::Timing timed(const std::function<void()>& work)
{
    return bench::measure([&] {
        work();
        QCoreApplication::processEvents();
    });
}

struct Step {
    const char* what;
    std::vector<bench::Timing> window;
    std::vector<bench::Timing> floor;
    int rows = 0;
    int floorRows = 0;
};

void report(const Step& step)
{
    bench::printStep(step.what, bench::median(step.window), bench::median(step.floor),
                     QStringLiteral("(%1 rows, floor %2)").arg(step.rows).arg(step.floorRows));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bench::Sizes sizes(argc, argv, {{"documents", 100000}});
    const int documentCount = sizes["documents"];
    QApplication app(argc, argv);
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    const QString path = folder.path(QStringLiteral("Morvik/Morvik1.mdb"));
    if (!bench::makeDocumentsRegister(folder, path, documentCount)) {
        std::printf("the register could not be made\n");
        return 1;
    }
    platform::WindowRegistry windows;
    shell::Theme theme([] { return shell::StyleSettings{QStringLiteral("1"), {}}; });
    shell::Suite suite{windows, theme, [] { return nullptr; }};
    documents::registerDocumentToolWindows(suite, [&path] {
        return documents::RegisterSheetState{path, QColor(241, 226, 139)};
    });

    Step opening{"open the flow analysis", {}, {}};
    Step equal{"click on Setor", {}, {}};
    Step date{"click on Data DOC", {}, {}};
    Step viewer{"open the file viewer", {}, {}};
    for (int run = 0; run < bench::runs; ++run) {
        opening.window.push_back(timed([&] { documents::showFlowAnalysis(suite); }));
        auto* flow = windows.loaded<documents::FlowAnalysisWindow>(documents::kinds::FlowAnalysis);
        auto* all = flow->findChild<platform::db::DataControl*>(QStringLiteral("Data1"));
        auto* matches = flow->findChild<platform::db::DataControl*>(QStringLiteral("Data2"));
        opening.rows = all->recordCount();
        equal.window.push_back(timed([&] { flow->analyse(0); }));
        equal.rows = matches->recordCount();
        date.window.push_back(timed([&] { flow->analyse(6); }));
        date.rows = matches->recordCount();
        windows.close(documents::kinds::FlowAnalysis);

        viewer.window.push_back(timed([&] { documents::showFileViewer(suite); }));
        viewer.rows = windows.loaded(documents::kinds::FileViewer)
                          ->findChild<platform::db::DataControl*>(QStringLiteral("Data1"))
                          ->recordCount();
        windows.close(documents::kinds::FileViewer);

        const auto floorOf = [&path](Step& step, const FloorRead& read) {
            step.floor.push_back(
                bench::measure([&] { step.floorRows = sqliteFloor(path, {read}); }));
        };
        floorOf(opening, {"SELECT rowid, * FROM Docs ORDER BY rowid"});
        floorOf(equal, {"SELECT rowid, * FROM Docs WHERE \"setor\" = ? ORDER BY rowid",
                        {QStringLiteral("Setor 0")}});
        floorOf(date, {"SELECT rowid, * FROM Docs WHERE \"datadoc\" LIKE ? ESCAPE '\\' ORDER BY "
                       "rowid",
                       {QStringLiteral("2020-01-06%")}});
        floorOf(viewer, {"SELECT rowid, * FROM Docs WHERE \"local\" IS NOT NULL ORDER BY rowid"});
    }
    std::printf("document tools on %d documents, median of %d runs\n", documentCount, bench::runs);
    for (const Step* step : {&opening, &equal, &date, &viewer})
        report(*step);
    bench::printUsage(path);
    return 0;
}
