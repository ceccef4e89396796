// Times the measurement sheet window on a file of 5,000 rows: opening the file in the window
// (the data controls, the grid, the column chooser's step), a walk of every row reading each
// column's shown text, a keystroke in a cell repainted (the editor opened, a digit typed, the
// edit confirmed and written), and a switch of the section layout; beside the floor, the SQLite C
// library reading the file's three tables as the window does (bench/SqliteFloor.h); and the
// memory the open takes beside the size of the file it reads.
#include "BenchRun.h"
#include "GridDriver.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SqliteFloor.h"
#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "measurement/MeasurementWindows.h"
#include "platform/database/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridPrint.h"
#include "platform/window/WindowRegistry.h"
#include "sheets/QuickExport.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

int rowCount = 5000;   // --rows
bool openOnly = false; // --open-only 1: the open's figures alone, for a profiler's run
namespace mf = files::measurementFile;

bool makeFile(const ProgramFolderFixture& folder, const QString& path)
{
    const platform::db::Database source = platform::db::Database::open(
        folder.path(QStringLiteral("sistema/medicao.kvt")), {}, nullptr);
    QString error;
    if (!source.compactedCopy(path, &error))
        return false;
    platform::db::Database file = platform::db::Database::open(path, {}, nullptr);
    return file.inTransaction([&] {
        for (int i = 0; i < rowCount; ++i) {
            const platform::db::FieldValues row = {
                {"item", QString::number(i + 1)},
                {"serviços", QStringLiteral("Serviço %1").arg(i)},
                {"un", QStringLiteral("m2")},
                {"prunit", 10.5 + i % 7},
                {"qcontrato", 100.0},
                {"vcontrato", 1050.0},
                {"medq", 25.0},
                {"medperc", 0.25},
                {"obs", QStringLiteral("obs %1").arg(i)}};
            if (!file.insertRow(mf::itemTable, row))
                return false;
        }
        return true;
    });
}

} // namespace

namespace {

// The process's resident memory, from the kernel's page counts.
qint64 residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    qint64 pages = 0;
    qint64 resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The resident memory the process allocated, without the pages of its programs and libraries
// that the kernel maps in as code runs for the first time.
qint64 allocatedBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0)
            return std::stoll(line.substr(8)) * 1024;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Sizes sizes(argc, argv, {{"rows", rowCount}, {"open-only", 0}});
    rowCount = sizes["rows"];
    openOnly = sizes["open-only"] != 0;
    QApplication app(argc, argv);
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    const QString path = folder.path(QStringLiteral("Medições/grande.mdb"));
    if (!folder.isValid() || !makeFile(folder, path)) {
        std::fprintf(stderr, "could not make the measurement file\n");
        return 1;
    }
    platform::WindowRegistry windows;
    shell::Theme theme([] { return shell::StyleSettings{QStringLiteral("1"), {}}; });
    shell::Suite suite{windows, theme, {}};
    measurement::registerMeasurementWindows(suite);

    int floorRows = 0;
    const bench::Timing floor = sqliteFloor(path,
                                            {{"SELECT rowid, * FROM med ORDER BY rowid"},
                                             {"SELECT rowid, * FROM Dados ORDER BY rowid"},
                                             {"SELECT rowid, * FROM exibb ORDER BY rowid"}},
                                            &floorRows);

    QElapsedTimer timer;
    timer.start();
    windows.show(measurement::sheetKind(measurement::SheetMode::Quantity));
    auto* sheet = windows.loaded<measurement::MeasurementSheet>(shell::kinds::QuantitySheet);
    QApplication::processEvents();
    const double loading = timer.nsecsElapsed() / 1e6;
    const qint64 residentBefore = residentBytes();
    const qint64 allocatedBefore = allocatedBytes();
    prompt.answerFile(path);
    const bench::Timing opening = bench::measure([&] {
        sheet->findChild<QAction*>(QStringLiteral("mnuabr"))->trigger();
        QApplication::processEvents();
    });
    const double openingMemory = (residentBytes() - residentBefore) / 1e6;
    const double openingAllocated = (allocatedBytes() - allocatedBefore) / 1e6;
    const double fileSize = QFileInfo(path).size() / 1e6;
    std::printf("floor (SQLite C, read every row)  %8.1f ms  (CPU %.1f ms)\n", floor.wallMs,
                floor.cpuMs);
    std::printf("load and show the window            %8.1f ms\n", loading);
    std::printf("open the file in the window        %8.1f ms  (CPU %.1f ms, %.1f x floor)\n",
                opening.wallMs, opening.cpuMs, opening.cpuMs / floor.cpuMs);
    std::printf("memory the open takes              %8.1f MB  (file %.1f MB, %.1f x)\n",
                openingMemory, fileSize, openingMemory / fileSize);
    std::printf("  of which allocated (not code)    %8.1f MB  (%.1f x)\n", openingAllocated,
                openingAllocated / fileSize);
    if (openOnly)
        return 0;

    // Each key of an edit in the middle of the sheet, with the window repainted after it.
    platform::grid::DataGrid& grid = sheet->grid();
    const int editedRow = grid.rowCount() / 2;
    QTableView* editedTable = GridDriver::sectionTable(grid, mf::thisMeasurement);
    GridDriver::clickCell(grid, mf::thisMeasurement, editedRow, mf::medq);
    const auto keystroke = [&](QWidget* target, Qt::Key key) {
        return bench::measure([&] {
            QTest::keyClick(target, key);
            QApplication::processEvents();
            sheet->repaint();
        });
    };
    const bench::Timing editorOpened = keystroke(editedTable, Qt::Key_F2);
    QLineEdit* editor = GridDriver::openEditor(editedTable);
    if (!editor) {
        std::fprintf(stderr, "no cell editor opened\n");
        return 1;
    }
    editor->selectAll();
    const bench::Timing digitTyped = keystroke(editor, Qt::Key_7);
    const bench::Timing editConfirmed = keystroke(editor, Qt::Key_Return);
    const QString typed = grid.cellText(editedRow, mf::medq);

    timer.restart();
    qint64 characters = 0;
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column)
            characters += grid.cellText(row, column).size();
    }
    const double walk = timer.nsecsElapsed() / 1e6;

    timer.restart();
    for (int section = 1; section < 4; ++section)
        grid.setSectionWeight(section, 0);
    for (int column = 0; column < grid.columnCount(); ++column)
        grid.setColumnVisible(column, true, 0);
    QApplication::processEvents();
    grid.repaint();
    const double layout = timer.nsecsElapsed() / 1e6;

    // In that layout: the grid printing itself to PDF, beside the bare drawing of the same
    // cells' texts in a plain table; the quick export, beside the same cells' values handed to
    // the workbook writer directly.
    timer.restart();
    {
        QPdfWriter writer(folder.path(QStringLiteral("tabela.pdf")));
        platform::grid::printGrid(grid, writer);
    }
    const double printing = timer.nsecsElapsed() / 1e6;
    const QList<sheets::ExportCell> cells = sheets::exportCells(grid);
    timer.restart();
    {
        QPdfWriter writer(folder.path(QStringLiteral("plano.pdf")));
        QPainter painter(&writer);
        const int rowHeight = writer.height() / 60;
        const int cellWidth = writer.width() / int(cells.size());
        int y = 0;
        for (int row = 0; row < grid.rowCount(); ++row) {
            if (y + rowHeight > writer.height()) {
                writer.newPage();
                y = 0;
            }
            for (int cell = 0; cell < cells.size(); ++cell)
                painter.drawText(QRect(cell * cellWidth, y, cellWidth, rowHeight),
                                 grid.cellText(row, cells[cell].column));
            y += rowHeight;
        }
    }
    const double bareDrawing = timer.nsecsElapsed() / 1e6;
    timer.restart();
    sheets::quickExportWorkbook(grid).save(folder.path(QStringLiteral("exportada.xlsx")), nullptr);
    const double exporting = timer.nsecsElapsed() / 1e6;
    timer.restart();
    {
        platform::workbook::NewWorkbook bare;
        const int sheetIndex = bare.addSheet(QStringLiteral("Planilha1"));
        for (int row = 0; row < grid.rowCount(); ++row) {
            for (int cell = 0; cell < cells.size(); ++cell)
                bare.setCell(sheetIndex, platform::workbook::CellAddress{row + 1, cell},
                             grid.cellValue(row, cells[cell].column));
        }
        bare.save(folder.path(QStringLiteral("plana.xlsx")), nullptr);
    }
    const double bareWorkbook = timer.nsecsElapsed() / 1e6;

    std::printf("rows %d (floor read %d with the header and columns rows), %lld characters shown\n",
                grid.rowCount(), floorRows, characters);
    std::printf("walk every row's shown text        %8.1f ms  (%.1f x floor)\n", walk,
                walk / floor.wallMs);
    std::printf("keystrokes in row %d, repainted     F2 %.1f ms, \"7\" %.1f ms, Enter %.1f ms "
                "(CPU; aim a frame, 16.7 ms; the cell shows \"%s\")\n",
                editedRow + 1, editorOpened.cpuMs, digitTyped.cpuMs, editConfirmed.cpuMs,
                qPrintable(typed));
    std::printf("one section with all 22 columns    %8.1f ms\n", layout);
    std::printf("print the grid to PDF (39 columns) %8.1f ms  (bare drawing %.1f ms)\n", printing,
                bareDrawing);
    std::printf("quick export (39 cells a row)      %8.1f ms  (bare workbook %.1f ms)\n", exporting,
                bareWorkbook);
    windows.closeAll();
    std::printf("process CPU time %.1f ms\n", bench::cpuMs());
    bench::printUsage(path);
    return 0;
}
