// Times the activity sheets' prints and exports on files of 2,000 activities (--activities N;
// ten under each title row, each planned and realized): the programming sheet's fortnightly
// report ("mnuquinzenalimp") and the control sheet's report on the special paper ("mnu18", 18
// periods) written to PDF through the sheets' own menu items, each beside its floor: the
// report's query run bare by the SQLite C library and its texts drawn with QPainter on a
// QPdfWriter, one line per row, no layout. Then each sheet's quick export of every row beside
// libxlsxwriter alone writing the same cells. Medians of five runs; CPU and wall time, the
// outputs' sizes, and at the end the peak memory.
#include "ActivityFile.h"
#include "BenchRun.h"
#include "FloorText.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "files/ControlFile.h"
#include "files/ProgrammingFile.h"
#include "measurement_control/ControlPrintSetup.h"
#include "measurement_control/ControlSheet.h"
#include "measurement_control/ControlWindows.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramStart.h"
#include "platform/report/ReportEngine.h"
#include "platform/window/WindowRegistry.h"
#include "programming/ProgrammingPrintSetup.h"
#include "programming/ProgrammingSheet.h"
#include "programming/ProgrammingWindows.h"
#include "sheets/QuickExport.h"
#include "sheets/SheetPrinting.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <set>

namespace {

int activityCount = 2000; // --activities

// One report's floor: its detail query with the collation the engine adds replaced by the
// bench's own (FloorText.h), the page it is drawn on and which of its columns are numbers.
struct ReportFloor {
    QByteArray detail;
    QPageSize::PageSizeId paper;
    std::set<int> numberColumns;
    int titleColumn; // the 0/1 test of a title row; the text follows it
};

const ReportFloor programmingFloor{
    "SELECT Item, \"Serviços\", Un, seg, ter, qua, qui, sex, sab, dom, seg2, ter2, qua2, qui2, "
    "sex2, sab2, dom2, QuantTotal, CASE WHEN substr(Un, -1) IN ('_', '-', 'T', 'G') THEN 1 ELSE 0 "
    "END, trim(coalesce(Item, '') || '  ' || coalesce(\"Serviços\", '')) FROM med ORDER BY Item "
    "COLLATE FOLDED, Un COLLATE FOLDED",
    QPageSize::A4,
    {17},
    18};

const ReportFloor controlFloor{
    "SELECT Item, \"Serviços\", um, prunit, QuantTotal, totss, Un, q1, q2, q3, q4, q5, q6, q7, q8, "
    "q9, q10, q11, q12, q13, q14, q15, q16, q17, q18, CASE WHEN substr(Un, -1) IN ('_', '-', 'T', "
    "'G') THEN 1 ELSE 0 END, trim(coalesce(Item, '') || '  ' || coalesce(\"Serviços\", '')) FROM "
    "med ORDER BY Item COLLATE FOLDED, Un COLLATE FOLDED",
    QPageSize::A3,
    {3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
    25};

bool makeProgrammingFile(const ProgramFolderFixture& folder, const QString& path)
{
    return bench::makeActivityFile(
        folder, QStringLiteral("sistema/programacao.kvt"), path, files::programmingFile::itemTable,
        activityCount, [](platform::db::FieldValues& row) {
            for (const char* day : {"seg", "ter", "qua", "qui", "sex", "seg2", "ter2", "qua2"})
                row.append({day, QStringLiteral("2")});
            row.append({"sab", QStringLiteral("1,5")});
            row.append({"sex2", QStringLiteral(".")});
            row.append({"QuantTotal", 17.5});
        });
}

QString storedText(sqlite3_stmt* statement, int column, bool number)
{
    if (number && sqlite3_column_type(statement, column) != SQLITE_TEXT)
        return sqlite3_column_type(statement, column) == SQLITE_NULL
                   ? QString()
                   : QLocale().toString(sqlite3_column_double(statement, column), 'f', 2);
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// The floor of a report: its query by the SQLite C library and every row's texts drawn at fixed
// places in 7-point Arial, in landscape, a new page when one is full; title rows as their one
// text. False when the file or the query fails.
bool floorPdf(const QString& dataFile, const ReportFloor& report, const QString& pdf)
{
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(dataFile.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK ||
        !bench::installFoldingText(connection) ||
        sqlite3_prepare_v2(connection, report.detail.constData(), int(report.detail.size()),
                           &statement, nullptr) != SQLITE_OK) {
        std::printf("floor: %s\n", sqlite3_errmsg(connection));
        sqlite3_close(connection);
        return false;
    }
    QPdfWriter writer(pdf);
    writer.setPageLayout(QPageLayout(QPageSize(report.paper), QPageLayout::Landscape,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(7);
    painter.setFont(font);
    const double lineHeight = painter.fontMetrics().height() * 1.2;
    const int linesPerPage = int(writer.height() / lineHeight) - 1;
    const double columnWidth = writer.width() / double(report.titleColumn);
    int line = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (line == linesPerPage) {
            writer.newPage();
            line = 0;
        }
        const double y = ++line * lineHeight;
        if (sqlite3_column_int(statement, report.titleColumn) != 0) {
            painter.drawText(QPointF(0, y), storedText(statement, report.titleColumn + 1, false));
            continue;
        }
        for (int column = 0; column < report.titleColumn; ++column)
            painter.drawText(QPointF(column * columnWidth, y),
                             storedText(statement, column, report.numberColumns.count(column)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return painter.end();
}

// The cells a quick export writes, read from the grid beforehand: the captions, then each row.
QList<QVariantList> exportedCells(const platform::grid::DataGrid& grid, const QList<int>& sections)
{
    const QList<sheets::ExportCell> cells = sheets::exportCells(grid, sections);
    QList<QVariantList> rows(grid.rowCount() + 1);
    for (const sheets::ExportCell& cell : cells)
        rows[0].append(grid.column(cell.column).caption);
    for (int row = 0; row < grid.rowCount(); ++row)
        for (const sheets::ExportCell& cell : cells)
            rows[row + 1].append(grid.cellValue(row, cell.column));
    return rows;
}

// libxlsxwriter alone writing the cells into a new one-sheet workbook, an empty value as a
// blank cell as the export writes it.
bool writeCells(const QString& path, const QList<QVariantList>& rows)
{
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    lxw_format* blank = workbook_add_format(book);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Planilha1");
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column) {
            const QVariant& value = rows[row][column];
            if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
                value.typeId() == QMetaType::LongLong)
                worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), value.toDouble(),
                                       nullptr);
            else if (value.isNull())
                worksheet_write_blank(sheet, lxw_row_t(row), lxw_col_t(column), blank);
            else
                worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                       value.toString().toUtf8().constData(), nullptr);
        }
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

bench::Timing medianOf(const std::function<bool()>& work, bool* failed)
{
    return bench::medianOf([&] { *failed = !work() || *failed; });
}

QString sizes(const QString& file, const QString& floorFile)
{
    return QStringLiteral("(%1 kB, floor %2 kB)")
        .arg(QFile(file).size() / 1024.0, 0, 'f', 1)
        .arg(QFile(floorFile).size() / 1024.0, 0, 'f', 1);
}

// The report through the sheet's menu item and its floor; then the quick export and its floor.
bool benchSheet(sheets::SheetView& sheet, const QString& name, const QString& reportItem,
                const ReportFloor& floor, const sheets::QuickExportChoice& exportChoice,
                const ProgramFolderFixture& folder, ScriptedPrompt& prompt)
{
    const QString dataFile = sheet.items().database().path();
    const QString pdf = folder.path(name + QStringLiteral(".pdf"));
    const QString floorFile = folder.path(name + QStringLiteral("-chao.pdf"));
    QString engineError;
    sheets::installPrintOutput(
        {[&](platform::report::ReportEngine& engine, const QString& data, const QString& path) {
             const bool written = engine.writePdf(data, path, pdf);
             engineError = engine.lastError();
             return written;
         },
         {}});
    bool failed = false;
    const bench::Timing report = medianOf(
        [&] {
            QFile::remove(pdf);
            sheet.item(reportItem).trigger();
            return QFile::exists(pdf);
        },
        &failed);
    if (failed) {
        std::printf("%s: the report failed: %s\n", qPrintable(name), qPrintable(engineError));
        return false;
    }
    const bench::Timing reportFloor =
        medianOf([&] { return floorPdf(dataFile, floor, floorFile); }, &failed);
    if (failed)
        return false;

    QStringList opened;
    platform::installDesktopOpener([&](const QString& path) {
        opened.append(path);
        return true;
    });
    const platform::grid::DataGrid& grid = sheet.grid();
    prompt.improvise(ScriptedPrompt::okToEveryMessage); // the box telling where it went
    const bench::Timing exporting = medianOf(
        [&] { return sheets::quickExport(grid, exportChoice, sheets::sheetName(sheet.items())); },
        &failed);
    prompt.improvise({});
    const QList<QVariantList> cells = exportedCells(grid, exportChoice.sections);
    const QString bare = folder.path(name + QStringLiteral("-chao.xlsx"));
    const bench::Timing exportFloor = medianOf([&] { return writeCells(bare, cells); }, &failed);
    const QString exported = opened.value(0);
    bench::printStep(qPrintable(name + QStringLiteral(" report to PDF")), report, reportFloor,
                     sizes(pdf, floorFile));
    bench::printStep(qPrintable(QStringLiteral("%1 quick export, %2 rows x %3")
                                    .arg(name)
                                    .arg(grid.rowCount())
                                    .arg(cells[0].size())),
                     exporting, exportFloor, sizes(exported, bare));
    for (const QString& path : std::as_const(opened))
        QFile::remove(path);
    platform::installDesktopOpener({});
    sheets::installPrintOutput({});
    return !failed;
}

template <typename Sheet>
Sheet* openSheet(platform::WindowRegistry& windows, const QString& kind, const QString& path)
{
    windows.show(kind);
    auto* sheet = windows.loaded<Sheet>(kind);
    sheet->fileSession().bindFile(path);
    sheet->enterFileOpenState();
    sheet->applyFileSettings();
    QApplication::processEvents();
    return sheet;
}

} // namespace

int main(int argc, char** argv)
{
    activityCount = bench::Sizes(argc, argv, {{"activities", activityCount}})["activities"];
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    const QString programmingPath = folder.path(QStringLiteral("Programações/grande.mdb"));
    const QString controlPath = folder.path(QStringLiteral("ControleMedições/grande.mdb"));
    if (!folder.isValid() || !makeProgrammingFile(folder, programmingPath) ||
        !bench::makeControlFile(folder, controlPath, activityCount)) {
        std::fprintf(stderr, "could not make the sheets' files\n");
        return 1;
    }
    platform::WindowRegistry windows;
    shell::Theme theme([] { return shell::StyleSettings{QStringLiteral("1"), {}}; });
    shell::Suite suite{windows, theme, {}};
    programming::registerProgrammingWindows(suite);
    measurement_control::registerControlWindows(suite);

    std::printf("activity sheets' prints on %d activities, median of %d runs\n", activityCount,
                bench::runs);
    auto* programmingSheet = openSheet<programming::ProgrammingSheet>(
        windows, shell::kinds::Programming, programmingPath);
    if (!benchSheet(*programmingSheet, QStringLiteral("programacao15"),
                    QStringLiteral("mnuquinzenalimp"), programmingFloor,
                    programming::programmingPrintSetup().quickExport, folder, prompt))
        return 1;
    windows.closeAll();
    auto* controlSheet = openSheet<measurement_control::ControlSheet>(
        windows, shell::kinds::MeasurementControl, controlPath);
    if (!benchSheet(*controlSheet, QStringLiteral("medic18"), QStringLiteral("mnu18"), controlFloor,
                    measurement_control::controlPrintSetup().quickExport, folder, prompt))
        return 1;
    windows.closeAll();
    bench::printUsage(controlPath);
    return 0;
}
