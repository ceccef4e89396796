// Times the register's transfers and reports: --drops N drops (10,000) of rows of a register of
// --documents N entries (10,000) onto a copy of it in "Form100", each drop one transaction;
// --sheetdrops N drops (200) of the register's rows in "Excel2" onto the sheet "Exporta" of a
// workbook of --sheetrows N rows (10,000), each drop a save of the workbook; and the register
// report "Recebimentos" over that register written as a PDF. The floors: the same drops by the
// SQLite C library alone (each source row read by rowid and inserted by one prepared, bound
// INSERT in a transaction of its own, the register's journal and sync settings); the same sheet
// rewrites by minizip and QXmlStreamWriter alone (SheetRewriteFloor.h); and the report's query
// run by the C library with the layer's collation, each row's texts drawn by a QPainter on a
// QPdfWriter.
#include "BenchRun.h"
#include "DocumentsFile.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SheetRewriteFloor.h"
#include "document_tools/RecordTransferWindow.h"
#include "document_tools/TransferColumns.h"
#include "files/DocumentDatabase.h"
#include "platform/database/TextMatch.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridDrag.h"
#include "platform/report/ReportEngine.h"
#include "platform/window/WindowRegistry.h"
#include "platform/workbook/Workbook.h"
#include "shell/Suite.h"
#include "shell/Theme.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int reportRuns = 3;

QByteArray fieldList()
{
    return files::documentDatabase::documentFields().join(QStringLiteral(", ")).toUtf8();
}

// The drops by the C library alone: wall milliseconds, negative on a failure.
double dropsAlone(const QString& source, const QString& target, int drops, int sourceRows)
{
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* insert = nullptr;
    const QByteArray fields = fieldList();
    const int fieldCount = int(files::documentDatabase::documentFields().size());
    QByteArray marks = "?";
    for (int i = 1; i < fieldCount; ++i)
        marks += ", ?";
    const QByteArray select = "SELECT " + fields + " FROM Docs WHERE rowid = ?";
    const QByteArray append = "INSERT INTO Docs (" + fields + ") VALUES (" + marks + ")";
    bool ok = false;
    const bench::Timing elapsed = bench::measure([&] {
        ok = sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY,
                             nullptr) == SQLITE_OK &&
             sqlite3_open_v2(QFile::encodeName(target).constData(), &to, SQLITE_OPEN_READWRITE,
                             nullptr) == SQLITE_OK &&
             sqlite3_exec(to, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr,
                          nullptr, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(from, select.constData(), -1, &read, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(to, append.constData(), -1, &insert, nullptr) == SQLITE_OK;
        for (int drop = 0; ok && drop < drops; ++drop) {
            sqlite3_bind_int64(read, 1, drop % sourceRows + 1);
            ok = sqlite3_step(read) == SQLITE_ROW;
            for (int i = 0; ok && i < fieldCount; ++i)
                ok = sqlite3_bind_value(insert, i + 1, sqlite3_column_value(read, i)) == SQLITE_OK;
            ok = ok && sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
                 sqlite3_step(insert) == SQLITE_DONE &&
                 sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_reset(read);
            sqlite3_reset(insert);
        }
        if (!ok)
            std::printf("floor failed: %s / %s\n", sqlite3_errmsg(from), sqlite3_errmsg(to));
        sqlite3_finalize(read);
        sqlite3_finalize(insert);
        sqlite3_close(from);
        sqlite3_close(to);
    });
    return ok ? elapsed.wallMs : -1;
}

// The report's query and a plain drawing of its texts, a line per entry and a page per 40 lines.
double reportAlone(const QString& path, const QString& pdf)
{
    static const char* const query =
        "SELECT nossonum, codigo, titulodoc, revisaonum, remdatarec, remqcopias, datanes, notas1 "
        "FROM Docs ORDER BY nossonum COLLATE PORTUGUESE, codigo COLLATE PORTUGUESE, rowid";
    constexpr int linesPerPage = 40;
    bool ok = false;
    const bench::Timing elapsed = bench::measure([&] {
        sqlite3* connection = nullptr;
        sqlite3_stmt* statement = nullptr;
        ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READONLY,
                             nullptr) == SQLITE_OK &&
             platform::db::installTextMatch(connection) &&
             sqlite3_prepare_v2(connection, query, -1, &statement, nullptr) == SQLITE_OK;
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Arial"), 8));
        const int lineHeight = writer.height() / (linesPerPage + 2);
        const int columnWidth = writer.width() / 8;
        for (int line = 0; ok && sqlite3_step(statement) == SQLITE_ROW; ++line) {
            if (line > 0 && line % linesPerPage == 0)
                writer.newPage();
            const int y = (line % linesPerPage + 1) * lineHeight;
            for (int column = 0; column < 8; ++column)
                painter.drawText(column * columnWidth, y,
                                 QString::fromUtf8(reinterpret_cast<const char*>(
                                     sqlite3_column_text(statement, column))));
        }
        painter.end();
        sqlite3_finalize(statement);
        sqlite3_close(connection);
    });
    return ok ? elapsed.wallMs : -1;
}

// The eleven values a workbook export writes of each of the register's first `count` entries.
QList<QVariantList> exportedRows(const QString& path, int count)
{
    const QStringList& fields = document_tools::workbookTransferFields();
    const QByteArray select = "SELECT " + fields.join(QStringLiteral(", ")).toUtf8() +
                              " FROM Docs ORDER BY rowid LIMIT ?";
    QList<QVariantList> rows;
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(connection, select.constData(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_bind_int(statement, 1, count) == SQLITE_OK)
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QVariantList row;
            for (int column = 0; column < fields.size(); ++column) {
                QVariant value;
                if (sqlite3_column_type(statement, column) == SQLITE_INTEGER)
                    value = qlonglong(sqlite3_column_int64(statement, column));
                else if (sqlite3_column_type(statement, column) != SQLITE_NULL)
                    value = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
                // A value no cell takes leaves its column empty, as the window leaves it.
                row.append(
                    document_tools::workbookValueOf(fields[column], value).value_or(QVariant()));
            }
            rows.append(row);
        }
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return rows;
}

// A copy of the shipped import workbook whose sheet "Exporta" holds `rowCount` exported rows.
bool makeExportWorkbook(const ProgramFolderFixture& folder, const QString& path,
                        const QList<QVariantList>& rows, int rowCount)
{
    if (!QFile::copy(folder.path(QStringLiteral("Morvik/Importar do Excel.xlsx")), path))
        return false;
    QString error;
    auto book = platform::workbook::Workbook::open(path, &error);
    QList<QVariantList> records;
    for (int row = 0; row < rowCount; ++row)
        records.append(rows[row % rows.size()]);
    if (!book || !book->appendRecords(QStringLiteral("Exporta"), records, &error) ||
        !book->save(&error)) {
        std::printf("%s\n", qPrintable(error));
        return false;
    }
    return true;
}

qsizetype messageCount(const ScriptedPrompt& prompt)
{
    return std::count_if(prompt.asked().cbegin(), prompt.asked().cend(),
                         [](const ScriptedPrompt::Record& box) {
                             return box.kind == ScriptedPrompt::Kind::Message;
                         });
}

// A transfer window with its two files opened by its buttons, in the order given.
struct Transfer {
    QString window;
    QString sourceGrid;
    std::vector<std::pair<QString, QString>> openings; // button, file
};

// The window's drops of the source's rows, row i % sourceRows for drop i, then the window
// closed; nothing when a file could not be opened or a drop failed.
std::optional<bench::Timing> timeDrops(platform::WindowRegistry& windows, ScriptedPrompt& prompt,
                                       const Transfer& transfer, int drops, int sourceRows)
{
    windows.show(transfer.window);
    QWidget* window = windows.window(transfer.window);
    for (const auto& [button, file] : transfer.openings) {
        prompt.answerFile(file);
        window->findChild<QPushButton*>(button)->click();
    }
    auto* source = window->findChild<platform::grid::DataGrid*>(transfer.sourceGrid);
    auto* drag = window->findChild<platform::grid::GridDrag*>();
    if (messageCount(prompt) > 0 || !source || !drag) {
        std::printf("%s could not open its files\n", qPrintable(transfer.window));
        return std::nullopt;
    }
    const bench::Timing dropping = bench::measure([&] {
        for (int drop = 0; drop < drops; ++drop) {
            const int row = drop % sourceRows;
            source->setCurrentCell(row, 0);
            emit drag->dropped(row);
        }
        QCoreApplication::processEvents();
    });
    windows.close(transfer.window);
    if (messageCount(prompt) > 0) {
        std::printf("a drop failed: %s\n", qPrintable(prompt.last().text));
        return std::nullopt;
    }
    return dropping;
}

void report(const char* what, const bench::Timing& window, double floor)
{
    std::printf("%-34s window %9.1f ms (CPU %9.1f ms)   floor %8.1f ms   ratio %5.1f\n", what,
                window.wallMs, window.cpuMs, floor, window.wallMs / floor);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bench::Sizes sizes(
        argc, argv,
        {{"documents", 10000}, {"drops", 10000}, {"sheetrows", 10000}, {"sheetdrops", 200}});
    const int documentCount = sizes["documents"];
    const int drops = sizes["drops"];
    const int sheetRows = sizes["sheetrows"];
    const int sheetDrops = sizes["sheetdrops"];
    QApplication app(argc, argv);
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    const QString source = folder.path(QStringLiteral("Morvik/fonte.mdb"));
    const QString target = folder.path(QStringLiteral("Morvik/destino.mdb"));
    const QString floorTarget = folder.path(QStringLiteral("Morvik/piso.mdb"));
    const QString workbook = folder.path(QStringLiteral("Morvik/exporta.xlsx"));
    const QString floorWorkbook = folder.path(QStringLiteral("Morvik/exporta-piso.xlsx"));
    if (!bench::makeDocumentsRegister(folder, source, documentCount) ||
        !QFile::copy(source, target) || !QFile::copy(source, floorTarget)) {
        std::printf("the registers could not be made\n");
        return 1;
    }
    const QList<QVariantList> exported = exportedRows(source, documentCount);
    if (!makeExportWorkbook(folder, workbook, exported, sheetRows) ||
        !QFile::copy(workbook, floorWorkbook)) {
        std::printf("the workbooks could not be made\n");
        return 1;
    }
    const double workbookMb = QFileInfo(workbook).size() / 1048576.0;
    platform::WindowRegistry windows;
    shell::Theme theme([] { return shell::StyleSettings{QStringLiteral("1"), {}}; });
    shell::Suite suite{windows, theme, [] { return nullptr; }};
    document_tools::registerTransferWindows(suite);

    const auto dropping =
        timeDrops(windows, prompt,
                  {QStringLiteral("Form100"),
                   QStringLiteral("TDBGrid1"),
                   {{QStringLiteral("Command1"), source}, {QStringLiteral("Command3"), target}}},
                  drops, documentCount);
    const auto exporting =
        timeDrops(windows, prompt,
                  {QStringLiteral("Excel2"),
                   QStringLiteral("TDBGrid2"),
                   {{QStringLiteral("Command3"), source}, {QStringLiteral("Command1"), workbook}}},
                  sheetDrops, documentCount);
    if (!dropping || !exporting)
        return 1;
    const double droppingFloor = dropsAlone(source, floorTarget, drops, documentCount);
    // The import workbook's sheets are its parts in order: "Exporta" is the second.
    const double exportingFloor =
        bench::sheetAppendsAlone(floorWorkbook, "xl/worksheets/sheet2.xml", exported, sheetDrops);

    const QString layout = folder.path(QStringLiteral("PlanilhasServenta/Recebimentos.rpt"));
    std::vector<bench::Timing> reporting;
    std::vector<double> reportingFloor;
    for (int run = 0; run < reportRuns; ++run) {
        platform::report::ReportEngine engine;
        reporting.push_back(bench::measure([&] {
            if (!engine.writePdf(source, layout, folder.path(QStringLiteral("Morvik/r.pdf"))))
                std::printf("report failed: %s\n", qPrintable(engine.lastError()));
        }));
        reportingFloor.push_back(reportAlone(source, folder.path(QStringLiteral("Morvik/p.pdf"))));
    }
    std::sort(reportingFloor.begin(), reportingFloor.end());
    if (droppingFloor < 0 || exportingFloor < 0 || reportingFloor.front() < 0)
        return 1;

    std::printf("record transfers and reports on %d documents, %d drops; %d drops onto a sheet "
                "of %d rows\n",
                documentCount, drops, sheetDrops, sheetRows);
    report("drops into a register (Form100)", *dropping, droppingFloor);
    report("drops onto a sheet (Excel2)", *exporting, exportingFloor);
    std::printf("  per drop: window %.2f ms, floor %.2f ms\n", exporting->wallMs / sheetDrops,
                exportingFloor / sheetDrops);
    report("Recebimentos report to PDF", bench::median(reporting),
           reportingFloor[reportingFloor.size() / 2]);
    std::printf("PDF sizes: report %.1f MB, floor %.1f MB\n",
                QFileInfo(folder.path(QStringLiteral("Morvik/r.pdf"))).size() / 1048576.0,
                QFileInfo(folder.path(QStringLiteral("Morvik/p.pdf"))).size() / 1048576.0);
    std::printf("workbook sizes: %.1f MB before the drops, %.1f MB after, floor %.1f MB after\n",
                workbookMb, QFileInfo(workbook).size() / 1048576.0,
                QFileInfo(floorWorkbook).size() / 1048576.0);
    bench::printUsage(target);
    return 0;
}
