// Times the control sheet on a file of 2,000 activities (--activities N; 200 title rows and 4,000
// planned and realized rows, 18 periods each with a quantity and a value): opening it with 18
// periods, the change from 18 to 6 periods, both grids scrolled sideways together, and the write of
// one edited row with its recompute; beside the floor, the SQLite C library reading the same rows.
// Then the totals run over every row and 18 periods, beside its own floor (the SQLite C library
// summing v1 to v18 by kind), and the chart window opened, generated and drawn on 18 periods.
#include "ActivityFile.h"
#include "BenchRun.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SqliteFloor.h"
#include "files/ControlFile.h"
#include "measurement_control/ChartDataStore.h"
#include "measurement_control/ChartWindow.h"
#include "measurement_control/ControlRules.h"
#include "measurement_control/ControlSheet.h"
#include "measurement_control/ControlWindows.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowKinds.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>

namespace {

int activityCount = 2000; // --activities
namespace file = files::controlFile;

} // namespace

int main(int argc, char** argv)
{
    activityCount = bench::Sizes(argc, argv, {{"activities", activityCount}})["activities"];
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    const QString path = folder.path(QStringLiteral("ControleMedições/grande.mdb"));
    if (!folder.isValid() || !bench::makeControlFile(folder, path, activityCount)) {
        std::fprintf(stderr, "could not make the control file\n");
        return 1;
    }
    platform::WindowRegistry windows;
    shell::Theme theme([] { return shell::StyleSettings{QStringLiteral("1"), {}}; });
    shell::Suite suite{windows, theme, {}};
    measurement_control::registerControlWindows(suite);
    windows.show(shell::kinds::MeasurementControl);
    auto* sheet =
        windows.loaded<measurement_control::ControlSheet>(shell::kinds::MeasurementControl);
    QApplication::processEvents();

    int floorRows = 0;
    const double floor =
        sqliteFloor(path,
                    {{"SELECT rowid, * FROM med ORDER BY Item COLLATE NOCASE, Un COLLATE NOCASE"},
                     {"SELECT rowid, * FROM Dados ORDER BY rowid"},
                     {"SELECT rowid, * FROM exibb ORDER BY rowid"}},
                    &floorRows)
            .wallMs;
    QElapsedTimer timer;
    timer.start();
    sheet->fileSession().bindFile(path);
    sheet->enterFileOpenState();
    sheet->applyFileSettings();
    QApplication::processEvents();
    const double opening = timer.nsecsElapsed() / 1e6;

    QByteArray sums("SELECT Un");
    for (int period = 1; period <= file::periodCount; ++period)
        sums += ", SUM(v" + QByteArray::number(period) + ")";
    int kinds = 0;
    const double totalsFloor = sqliteFloor(
        path, (sums + " FROM med WHERE Un IN ('P', 'R') GROUP BY Un").constData(), {}, &kinds);
    auto* totalsButton = sheet->findChild<QPushButton*>(QStringLiteral("SSCommand5"));
    timer.restart();
    totalsButton->click();
    QApplication::processEvents();
    const double totalling = timer.nsecsElapsed() / 1e6;

    timer.restart();
    sheet->findChild<QPushButton*>(QStringLiteral("SSCommand6"))->click();
    auto* chart = windows.loaded<measurement_control::ChartWindow>(shell::kinds::ChartGenerator);
    chart->findChild<QPushButton*>(QStringLiteral("SSCommand2"))->click();
    chart->grab();
    const double charting = timer.nsecsElapsed() / 1e6;
    const int chartRows = chart->data().rowCount();
    windows.close(shell::kinds::ChartGenerator);

    auto* count = sheet->findChild<QComboBox*>(QStringLiteral("Combo4"));
    timer.restart();
    count->setEditText(QStringLiteral("6"));
    QApplication::processEvents();
    const double relayout = timer.nsecsElapsed() / 1e6;

    QScrollBar* sideways =
        sheet->findChild<QScrollArea*>(QStringLiteral("SSScroll1"))->horizontalScrollBar();
    platform::grid::DataGrid& grid = sheet->grid();
    timer.restart();
    constexpr int scrolls = 20;
    for (int step = 1; step <= scrolls; ++step) {
        sideways->setValue(sideways->maximum() * step / scrolls);
        grid.setSectionScrollOffset(0, step % 2 ? 30 : 0);
        QApplication::processEvents();
    }
    const double scrolling = timer.nsecsElapsed() / 1e6 / scrolls;

    grid.setCurrentCell(10, file::quantityColumn(1));
    timer.restart();
    grid.setCellValue(file::quantityColumn(1), QStringLiteral("3,5"));
    grid.commitRow();
    const double writing = timer.nsecsElapsed() / 1e6;

    std::printf("rows %d (floor read %d)\n", grid.rowCount(), floorRows);
    std::printf("floor (SQLite C, by item and kind)  %8.1f ms\n", floor);
    std::printf("open the file with 18 periods       %8.1f ms  (%.1f x floor)\n", opening,
                opening / floor);
    std::printf("totals run, 18 periods               %8.1f ms  (floor %.1f ms, %.1f x floor)\n",
                totalling, totalsFloor, totalling / totalsFloor);
    std::printf("chart: open, generate, draw (%d rows) %7.1f ms\n", chartRows, charting);
    std::printf("from 18 to 6 periods                %8.1f ms\n", relayout);
    std::printf("one sideways scroll of both grids   %8.1f ms\n", scrolling);
    std::printf("write one edited row (recomputed)   %8.1f ms\n", writing);
    windows.closeAll();
    std::printf("process CPU time %.1f ms\n", bench::cpuMs());
    bench::printUsage(path);
    return 0;
}
