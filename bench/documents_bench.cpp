// Times the register on 100,000 documents (--documents N): the home page's open (its check reads
// no entry), "Gerenciar" loading the sheet, a walk through the sheet's lines (--walk N), the
// write of one edited line and save as, each beside its floor: the SQLite C library alone
// reading the same rows, writing the line by one bound UPDATE, or making the compacted copy.
#include "BenchRun.h"
#include "DocumentsFile.h"
#include "SqliteFloor.h"
#include "SuiteFixture.h"
#include "documents/DocumentWindows.h"
#include "documents/DocumentsHome.h"
#include "documents/DocumentsSheet.h"
#include "platform/database/DataControl.h"
#include "shell/WindowKinds.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int runs = 5;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bench::Timing timed(const std::function<void()>& work)
{
    return bench::measure([&] {
        work();
        QCoreApplication::processEvents();
    });
}

// One statement run alone by the engine on a connection of its own, with text parameters; the
// wall milliseconds, negative when it fails.
double engineAlone(const QString& path, const char* sql, const QStringList& parameters)
{
    QElapsedTimer clock;
    clock.start();
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    const QByteArray file = QFile::encodeName(path);
    bool done = sqlite3_open_v2(file.constData(), &connection, SQLITE_OPEN_READWRITE, nullptr) ==
                    SQLITE_OK &&
                sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) == SQLITE_OK;
    for (int i = 0; done && i < parameters.size(); ++i) {
        const QByteArray value = parameters.at(i).toUtf8();
        done = sqlite3_bind_text(statement, i + 1, value.constData(), int(value.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }
    done = done && sqlite3_step(statement) == SQLITE_DONE;
    if (!done)
        std::printf("floor failed: %s\n", sqlite3_errmsg(connection));
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return done ? double(clock.nsecsElapsed()) / 1e6 : -1;
}

struct Step {
    const char* what;
    std::vector<bench::Timing> window;
    std::vector<double> floor;
};

void report(const Step& step)
{
    const bench::Timing window = bench::median(step.window);
    const double floor = median(step.floor);
    std::printf("%-28s window %9.1f ms (CPU %9.1f ms)   floor %8.2f ms   ratio %7.1f\n", step.what,
                window.wallMs, window.cpuMs, floor, window.wallMs / floor);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bench::Sizes sizes(argc, argv, {{"documents", 100000}, {"walk", 10000}});
    const int documentCount = sizes["documents"];
    const int walk = sizes["walk"];
    QApplication app(argc, argv);
    SuiteFixture fixture([](shell::Suite& suite) {
        shell::registerShellWindows(suite);
        documents::registerDocumentWindows(suite);
    });
    const QString path = fixture.folder().path(QStringLiteral("Morvik/Morvik1.mdb"));
    const QString copy = fixture.folder().path(QStringLiteral("Morvik/Morvik2.mdb"));
    const QString floorCopy = fixture.folder().path(QStringLiteral("Morvik/piso.mdb"));
    if (!bench::makeDocumentsRegister(fixture.folder(), path, documentCount)) {
        std::printf("the register could not be made\n");
        return 1;
    }
    platform::WindowRegistry& windows = fixture.windows();
    ScriptedPrompt& prompt = fixture.prompt();

    Step opening{"open (home page)", {}, {}};
    Step managing{"Gerenciar (sheet loads)", {}, {}};
    Step walking{"walk the lines", {}, {}};
    Step saving{"save one line", {}, {}};
    Step savingAs{"save as", {}, {}};
    int sheetRows = 0;
    for (int run = 0; run < runs; ++run) {
        auto* home = windows.window<documents::DocumentsHome>(shell::kinds::DocumentsHome);
        home->show();
        prompt.answerFile(path);
        opening.window.push_back(timed([&] { home->onOpenClicked(); }));
        managing.window.push_back(
            timed([&] { home->findChild<QPushButton*>(QStringLiteral("Command2"))->click(); }));
        auto* sheet = windows.loaded<documents::DocumentsSheet>(shell::kinds::DocumentsSheet);
        platform::db::DataControl& lines = sheet->rows();
        sheetRows = lines.recordCount();
        walking.window.push_back(timed([&] {
            lines.moveFirst();
            for (int step = 1; step < walk && lines.moveNext();)
                ++step;
        }));
        const QString title = QStringLiteral("Planta revista %1").arg(run);
        saving.window.push_back(timed([&] {
            lines.setValue(QStringLiteral("titulodoc"), title);
            lines.update();
        }));
        const qint64 rowid = lines.rowidAt(lines.position());
        windows.close(shell::kinds::DocumentsSheet);
        QFile::remove(copy);
        prompt.answerFile(copy);
        savingAs.window.push_back(timed([&] { home->onSaveAsClicked(); }));
        if (home->fileSession().path() != copy || prompt.pending() != 0) {
            std::printf("save as failed: %s\n", qPrintable(prompt.last().text));
            return 1;
        }
        windows.close(shell::kinds::DocumentsHome);
        QCoreApplication::processEvents();

        int rows = 0;
        opening.floor.push_back(
            sqliteFloor(path, {{"SELECT rowid, * FROM itentific"}, {"SELECT rowid, * FROM cores"}},
                        &rows)
                .wallMs);
        managing.floor.push_back(
            sqliteFloor(path, "SELECT rowid, * FROM Docs ORDER BY rowid", {}, &rows));
        walking.floor.push_back(
            sqliteFloor(path,
                        QStringLiteral("SELECT rowid, * FROM Docs ORDER BY rowid LIMIT %1")
                            .arg(walk)
                            .toUtf8()
                            .constData(),
                        {}, &rows));
        saving.floor.push_back(engineAlone(path, "UPDATE Docs SET titulodoc = ? WHERE rowid = ?",
                                           {title, QString::number(rowid)}));
        QFile::remove(floorCopy);
        savingAs.floor.push_back(engineAlone(path, "VACUUM INTO ?", {floorCopy}));
        for (const Step* step : {&opening, &managing, &walking, &saving, &savingAs}) {
            if (step->floor.back() < 0)
                return 1;
        }
    }
    std::printf("documents register on %d documents (%d in the sheet), walk of %d lines, median "
                "of %d runs\n",
                documentCount, sheetRows, walk, runs);
    for (const Step* step : {&opening, &managing, &walking, &saving, &savingAs})
        report(*step);
    bench::printUsage(path);
    return 0;
}
