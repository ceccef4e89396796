// Times the control sheet on a file of 2,000 activities (--activities N; 200 title rows and 4,000
// planned and realized rows, 18 periods each with a quantity and a value): opening it with 18
// periods, beside its floor, the SQLite C library reading the same rows in the shown order; the
// totals run over every row and 18 periods, beside the same rows read beforehand by the SQLite C
// library summed by kind (bench/PeriodTotalsFloor.h); the chart window opened, generated from the
// totals that run left and drawn on 18 periods, as a user has it (the open's chart of the stored
// rows drawn before "Gerar"), beside the same two charts drawn bare by Qt Charts
// (bench/ChartFloor.h); the change from 18 to 6 periods and both grids scrolled sideways
// together, which have no floor; and the write of one edited row with its recompute, beside one
// bound UPDATE of the same fields holding while they are as read; then "+ Serviço" and "- Serviço"
// (bench/ActivityRowSteps.h).
// `--row-buttons-only 1` times the open and the row buttons alone.
#include "ActivityFile.h"
#include "ActivityRowSteps.h"
#include "BenchRun.h"
#include "ChartFloor.h"
#include "PeriodTotalsFloor.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SqliteFloor.h"
#include "files/ControlFile.h"
#include "measurement_control/ChartDataStore.h"
#include "measurement_control/ChartWindow.h"
#include "measurement_control/ControlSheet.h"
#include "measurement_control/ControlWindows.h"
#include "measurement_control/StoredChartData.h"
#include "platform/chart/ChartTypes.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowKinds.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

int activityCount = 2000; // --activities
namespace file = files::controlFile;

// The periods the chart window holds, for its floor to draw.
QList<bench::ChartPeriod> chartPeriods(const measurement_control::ChartDataStore& data)
{
    using Store = measurement_control::ChartDataStore;
    QList<bench::ChartPeriod> periods;
    for (int row = 0; row < data.rowCount(); ++row) {
        const auto at = [&](int column) { return data.index(row, column).data(Qt::EditRole); };
        periods.append({at(Store::PeriodColumn).toString(), at(Store::PlannedColumn).toDouble(),
                        at(Store::RealizedColumn).toDouble()});
    }
    return periods;
}

// The fields the write of a row with a new first quantity stores: that quantity, every
// period's value recomputed, the quantities' sum and the total value.
QStringList writtenFields()
{
    QStringList fields{QStringLiteral("q1")};
    for (int period = 1; period <= file::periodCount; ++period)
        fields.append(QStringLiteral("v%1").arg(period));
    return fields + QStringList{QStringLiteral("QuantTotal"), QStringLiteral("totss")};
}

// That write, holding while every field it stores is as read (`asRead`, in writtenFields()'s
// order), as the sheet's does. Each `edit` writes a quantity of its own: the engine writes
// nothing for values the row already holds.
FloorRead rowWrite(qint64 rowid, int edit, const QStringList& asRead)
{
    QStringList values = {QStringLiteral("3.%1").arg(edit)};
    for (int period = 1; period <= file::periodCount; ++period)
        values.append(QString::number(period == 1 ? 43.75 : period % 5 == 0 ? 0.0 : 25.0));
    values += {QStringLiteral("34.5"), QStringLiteral("431.25")};
    const QStringList fields = writtenFields();
    QByteArray sql =
        "UPDATE med SET " + fields.join(QStringLiteral(" = ?, ")).toUtf8() + " = ? WHERE rowid = ?";
    QStringList parameters = values;
    parameters.append(QString::number(rowid));
    for (qsizetype field = 0; field < fields.size(); ++field) {
        sql += " AND (" + fields[field].toUtf8() + " IS ? OR " + fields[field].toUtf8() + " IS ?)";
        parameters += {asRead.value(field), values[field]};
    }
    return {sql, parameters};
}

// The steps between the open and the row buttons, timed and printed.
void timeSheetSteps(measurement_control::ControlSheet& sheet, platform::WindowRegistry& windows,
                    const ProgramFolderFixture& folder, const QString& path,
                    const QString& floorPath)
{
    platform::grid::DataGrid& grid = sheet.grid();
    // The window totals the rows it holds: so does the floor, with rows read before the runs.
    const bench::PeriodTotalsFloor totals(path);
    const bench::Timing totalsFloor = bench::medianOf([&] { totals.run(); });
    auto* totalsButton = sheet.findChild<QPushButton*>(QStringLiteral("SSCommand5"));
    const bench::Timing totalling = bench::medianOf([&] { totalsButton->click(); });

    int chartRows = 0;
    int rowsBeforeGenerating = 0;
    QList<bench::ChartPeriod> periods;
    const bench::Timing charting = bench::medianOf(
        [&] {
            sheet.findChild<QPushButton*>(QStringLiteral("SSCommand6"))->click();
            auto* chart =
                windows.loaded<measurement_control::ChartWindow>(shell::kinds::ChartGenerator);
            // The window paints before the user can click "Gerar": the chart of the stored
            // rows is built as the event loop runs, then drawn; so is the generated one.
            QApplication::processEvents();
            chart->grab();
            rowsBeforeGenerating = chart->data().rowCount();
            chart->findChild<QPushButton*>(QStringLiteral("SSCommand2"))->click();
            QApplication::processEvents();
            chart->grab();
        },
        {{}, [&] {
             const auto& data =
                 windows.loaded<measurement_control::ChartWindow>(shell::kinds::ChartGenerator)
                     ->data();
             chartRows = data.rowCount();
             // The generated periods, written from the empty row the open added on.
             periods = chartPeriods(data).mid(rowsBeforeGenerating - 1);
             windows.close(shell::kinds::ChartGenerator);
         }});
    const QString storedData = folder.path(measurement_control::storedChartDataFile);
    // The chart reads the totals the totals run left in their grid: its floor draws them.
    const bench::Timing chartFloor = bench::medianOf(
        [&] { bench::drawChartFloor(storedData, periods, platform::chart::chartTypeNames()); });

    auto* count = sheet.findChild<QComboBox*>(QStringLiteral("Combo4"));
    const bench::Timing relayout = bench::medianOf([&] { count->setEditText(QStringLiteral("6")); },
                                                   {[&] {
                                                        count->setEditText(QStringLiteral("18"));
                                                        QApplication::processEvents();
                                                    },
                                                    {}});

    QScrollBar* sideways =
        sheet.findChild<QScrollArea*>(QStringLiteral("SSScroll1"))->horizontalScrollBar();
    constexpr int scrolls = 20;
    const bench::Timing scrolling = bench::medianOf([&] {
        for (int step = 1; step <= scrolls; ++step) {
            sideways->setValue(sideways->maximum() * step / scrolls);
            grid.setSectionScrollOffset(0, step % 2 ? 30 : 0);
            QApplication::processEvents();
        }
    });

    // The floor writes the row the step wrote right after the step and its repaint, and reads it
    // back as stored, which is what the sheet then shows.
    FloorConnection floorFile(floorPath, FloorConnection::Access::ReadWrite);
    int edit = 0;
    qint64 writtenRowid = -1;
    QStringList asRead;
    const bench::ClickTimes writing = bench::clickTimesOf(
        [&] {
            grid.setCellValue(file::quantityColumn(1), QStringLiteral("3,%1").arg(edit));
            grid.commitRow();
        },
        {[&] {
            // The move to the row and its repaint come before the step.
            grid.setCurrentCell(10 + ++edit, file::quantityColumn(1));
            QApplication::processEvents();
            platform::db::DataControl& items = sheet.items();
            writtenRowid = items.rowidAt(10 + edit);
            asRead.clear();
            for (const QString& field : writtenFields())
                asRead.append(floorParameter(items.valueAt(10 + edit, items.fieldIndex(field))));
        }},
        [&] {
            return bench::measure([&] {
                floorFile.run({rowWrite(writtenRowid, edit, asRead),
                               {"SELECT rowid, * FROM med WHERE rowid = ?",
                                {QString::number(writtenRowid)}}});
            });
            // A floor whose write the guard stopped would do less than the window: the bench says
            // so.
            if (floorFile.run(
                    {{"SELECT rowid FROM med WHERE rowid = ? AND q1 = ?",
                      {QString::number(writtenRowid), QStringLiteral("3.%1").arg(edit)}}}) != 1) {
                std::fprintf(stderr, "the floor's write did not hold: the row was not as read\n");
                std::exit(1);
            }
        });
    bench::printStep("totals run, 18 periods", totalling, totalsFloor);
    bench::printStep("chart: open, draw, generate, draw", charting, chartFloor,
                     QStringLiteral("(%1 rows, %2 generated)").arg(chartRows).arg(periods.size()));
    bench::printStep("from 18 to 6 periods", relayout, QStringLiteral("(no floor)"));
    bench::printStep("20 sideways scrolls of both grids", scrolling,
                     QStringLiteral("(no floor; aim a frame, 16.7 ms, each)"));
    bench::printStep("write one edited row (recomputed)", writing.handler, writing.floor);
    bench::printStep("  then the repaint", writing.posted,
                     QStringLiteral("(no floor: the rows on display; aim a frame, 16.7 ms)"));
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Sizes sizes(argc, argv, {{"activities", activityCount}, {"row-buttons-only", 0}});
    activityCount = sizes["activities"];
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    const std::optional<bench::SheetFiles> files =
        bench::makeSheetFiles(folder, QStringLiteral("ControleMedições"), activityCount,
                              [&](const QString& file, int activities) {
                                  return bench::makeControlFile(folder, file, activities);
                              });
    if (!files) {
        std::fprintf(stderr, "could not make the control file\n");
        return 1;
    }
    const QString& path = files->timed;
    const QString& floorPath = files->floor;
    platform::WindowRegistry windows;
    shell::Theme theme([] { return shell::StyleSettings{QStringLiteral("1"), {}}; });
    shell::Suite suite{windows, theme, {}};
    measurement_control::registerControlWindows(suite);
    windows.show(shell::kinds::MeasurementControl);
    auto* sheet =
        windows.loaded<measurement_control::ControlSheet>(shell::kinds::MeasurementControl);
    QApplication::processEvents();

    int floorRows = 0;
    const bench::Timing openFloor = bench::sheetOpenFloor(path, &floorRows);
    const auto open = [&](const QString& file) {
        sheet->fileSession().bindFile(file);
        sheet->enterFileOpenState();
        sheet->applyFileSettings();
    };
    // A file opened and drawn once before the counted opens (BenchRun.h, MemoryPeak).
    open(files->small);
    QApplication::processEvents();
    const bench::MemoryPeak peak;
    double openingMemory = 0;
    const bench::Timing opening =
        bench::medianOf([&] { open(path); }, {{}, bench::keepFirstPeak(peak, &openingMemory)});

    platform::grid::DataGrid& grid = sheet->grid();
    std::printf("control sheet on %d activities (%d rows, floor read %d), median of %d runs\n",
                activityCount, grid.rowCount(), floorRows, bench::runs);
    bench::printStep("open the file with 18 periods", opening, openFloor,
                     QStringLiteral("(%1 MB at its peak, file %2 MB, %3 x)")
                         .arg(openingMemory, 0, 'f', 1)
                         .arg(bench::fileMegabytes(path), 0, 'f', 1)
                         .arg(openingMemory / bench::fileMegabytes(path), 0, 'f', 1));
    if (sizes["row-buttons-only"] == 0)
        timeSheetSteps(*sheet, windows, folder, path, floorPath);

    const bench::RowButtonTimes rowButtons = bench::timeRowButtons(*sheet, prompt, floorPath, [&] {
        // A control file opens in box entry mode; direct mode comes with its message.
        prompt.answer(platform::PromptAnswer::Ok);
        sheet->findChild<QPushButton*>(QStringLiteral("SSCommand2"))->click();
    });

    bench::printRowButtons(rowButtons);
    windows.closeAll();
    bench::printUsage(path);
    return 0;
}
