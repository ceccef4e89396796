// Times the register's transfers and reports: --drops N drops (1,000) of rows of a register of
// --documents N entries (10,000) onto a copy of it in "Form100", each drop one transaction;
// --sheetdrops N drops (50) of the register's rows in "Excel2" onto the sheet "Exporta" of a
// workbook of --sheetrows N rows (10,000), each drop a save of the workbook, each drop's handler
// timed alone for its median and slowest, its repaint apart; and the register report "Recebimentos"
// over that register written as a PDF. The floors: the same drops by the SQLite C library alone
// (each source row read by rowid and inserted by one prepared, bound INSERT in a transaction of its
// own, the register's journal and sync settings); the same sheet rewrites by minizip and
// QXmlStreamWriter alone (SheetRewriteFloor.h); and the report's query run by the C library with
// the bench's own collation and dates (FloorText.h), the texts the report prints drawn by Qt alone
// on as many pages of the same paper, in the same fonts and at the template's columns
// (TableFloor.h).
#include "BenchRun.h"
#include "DocumentsFile.h"
#include "FloorText.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SheetRewriteFloor.h"
#include "TableFloor.h"
#include "document_tools/RecordTransferWindow.h"
#include "document_tools/TransferColumns.h"
#include "files/DocumentDatabase.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridDrag.h"
#include "platform/report/ReportEngine.h"
#include "platform/window/WindowRegistry.h"
#include "platform/workbook/Workbook.h"
#include "shell/Suite.h"
#include "shell/Theme.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

QByteArray fieldList()
{
    return files::documentDatabase::documentFields().join(QStringLiteral(", ")).toUtf8();
}

// The drops by the C library alone, each drop's times; a failure ends the program.
std::vector<bench::Timing> dropsAlone(const QString& source, const QString& target, int drops,
                                      int sourceRows)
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
    bool ok = sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY,
                              nullptr) == SQLITE_OK &&
              sqlite3_open_v2(QFile::encodeName(target).constData(), &to, SQLITE_OPEN_READWRITE,
                              nullptr) == SQLITE_OK &&
              sqlite3_exec(to, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr,
                           nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(from, select.constData(), -1, &read, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(to, append.constData(), -1, &insert, nullptr) == SQLITE_OK;
    std::vector<bench::Timing> times;
    for (int drop = 0; ok && drop < drops; ++drop) {
        times.push_back(bench::measure([&] {
            sqlite3_bind_int64(read, 1, drop % sourceRows + 1);
            ok = sqlite3_step(read) == SQLITE_ROW;
            for (int i = 0; ok && i < fieldCount; ++i)
                ok = sqlite3_bind_value(insert, i + 1, sqlite3_column_value(read, i)) == SQLITE_OK;
            ok = ok && sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
                 sqlite3_step(insert) == SQLITE_DONE &&
                 sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_reset(read);
            sqlite3_reset(insert);
        }));
    }
    if (!ok) {
        std::printf("floor failed: %s / %s\n", sqlite3_errmsg(from), sqlite3_errmsg(to));
        std::exit(1);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(insert);
    sqlite3_close(from);
    sqlite3_close(to);
    return times;
}

// The report's query run by the C library and the texts the report prints drawn by Qt alone in
// a table of the template's columns, header and footer (TableFloor.h), "de" the `pages` the
// report has; a failure ends the program.
void reportAlone(const QString& path, const QString& pdf, int pages)
{
    static const char* const query =
        "SELECT nossonum, codigo, titulodoc, revisaonum, SHORTDATE(remdatarec), remqcopias, "
        "SHORTDATE(datanes), notas1 FROM Docs ORDER BY nossonum COLLATE FOLDED, codigo COLLATE "
        "FOLDED, rowid";
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK ||
        !bench::installFoldingText(connection) ||
        sqlite3_prepare_v2(connection, query, -1, &statement, nullptr) != SQLITE_OK) {
        std::printf("floor failed: %s\n", sqlite3_errmsg(connection));
        std::exit(1);
    }
    QPdfWriter writer(pdf);
    writer.setPageLayout(bench::wholeSheet(QPageSize::A4, QPageLayout::Landscape));
    const QString title = QStringLiteral("Recebimento de documentos");
    const Qt::Alignment centre = Qt::AlignHCenter;
    bench::TableFloor table(
        writer,
        {{QStringLiteral("Nosso Nº"), 20},
         {QStringLiteral("Número"), 24},
         {QStringLiteral("Título do documento"), 70, Qt::AlignLeft, true},
         {QStringLiteral("Revisão"), 14},
         {QStringLiteral("Recebido em"), 20, centre},
         {QStringLiteral("Cópias"), 14},
         {QStringLiteral("Necessário em"), 22, centre},
         {QStringLiteral("Notas"), 50, Qt::AlignLeft, true}},
        {QStringLiteral("Arial"),
         8,
         QMarginsF(12, 12, 12, 10),
         {{title, QStringLiteral("Emitido em ") + QDate::currentDate().toString(u"dd/MM/yyyy"), 12,
           true},
          {.rule = true}},
         {title, QStringLiteral("Página %1 de %2"), 7, false, false, 7},
         pages});
    int count = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList texts;
        for (int column = 0; column < 8; ++column)
            texts.append(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                sqlite3_column_bytes(statement, column)));
        table.addRow(texts);
        ++count;
    }
    table.finish({{QStringLiteral("%1 anotação(ões) relacionada(s).")
                       .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(count))}});
    sqlite3_finalize(statement);
    sqlite3_close(connection);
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

// "1st 12.3, 10th 4.5, last 4.6 ms": whether a drop costs the same however many came before.
QString alongTheDrops(const std::vector<double>& cpuMs)
{
    const auto at = [&cpuMs](std::size_t drop) {
        return QString::number(cpuMs[std::min(drop, cpuMs.size() - 1)], 'f', 1);
    };
    return QStringLiteral("1st %1, 10th %2, last %3 ms").arg(at(0), at(9), at(cpuMs.size() - 1));
}

std::vector<double> cpuTimes(const std::vector<bench::Timing>& times)
{
    std::vector<double> cpuMs;
    for (const bench::Timing& time : times)
        cpuMs.push_back(time.cpuMs);
    return cpuMs;
}

// The last record of the workbook's sheet "Exporta" as the layer reads it, and their count; its
// dates as their serial numbers, as the floor writes them without a date's format.
std::pair<int, QVariantList> lastRecord(const QString& path)
{
    QString error;
    const auto book = platform::workbook::Workbook::open(path, &error);
    const auto table = book ? book->readSheet(QStringLiteral("Exporta"), &error) : std::nullopt;
    if (!table || table->recordCount() == 0) {
        std::printf("%s: %s\n", qPrintable(path), qPrintable(error));
        std::exit(1);
    }
    QVariantList last = table->records().constLast();
    for (QVariant& value : last)
        if (value.typeId() == QMetaType::QDate)
            value = double(QDate(1899, 12, 30).daysTo(value.toDate()));
    return {table->recordCount(), last};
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

// A window's drops: each drop's handler alone, in CPU time, beside the floor; and then the
// events it posted handled (the grids' repaint), which no floor draws.
struct DropTimes {
    std::vector<double> handlerCpuMs;
    std::vector<bench::Timing> posted;
};

// The window's drops of the source's rows, row i % sourceRows for drop i, each timed, then the
// window closed; nothing when a file could not be opened or a drop failed.
std::optional<DropTimes> timeDrops(platform::WindowRegistry& windows, ScriptedPrompt& prompt,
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
    DropTimes times;
    for (int drop = 0; drop < drops; ++drop) {
        const int row = drop % sourceRows;
        source->setCurrentCell(row, 0);
        // The move to the row and its repaint come before the drop.
        QCoreApplication::processEvents();
        times.handlerCpuMs.push_back(bench::measure([&] { emit drag->dropped(row); }).cpuMs);
        times.posted.push_back(bench::measure([] { QCoreApplication::processEvents(); }));
    }
    windows.close(transfer.window);
    if (messageCount(prompt) > 0) {
        std::printf("a drop failed: %s\n", qPrintable(prompt.last().text));
        return std::nullopt;
    }
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bench::Sizes sizes(
        argc, argv,
        {{"documents", 10000}, {"drops", 1000}, {"sheetrows", 10000}, {"sheetdrops", 50}});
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
    const bench::Timing droppingFloor =
        bench::median(dropsAlone(source, floorTarget, drops, documentCount));
    // The import workbook's sheets are its parts in order: "Exporta" is the second.
    const std::vector<bench::Timing> exportingFloors =
        bench::sheetAppendsAlone(floorWorkbook, "xl/worksheets/sheet2.xml", exported, sheetDrops);
    const bench::Timing exportingFloor = bench::median(exportingFloors);
    if (lastRecord(workbook) != lastRecord(floorWorkbook)) {
        std::printf("the sheet floor's workbook differs from the window's\n");
        return 1;
    }

    const QString layout = folder.path(QStringLiteral("PlanilhasServenta/Recebimentos.rpt"));
    platform::report::ReportEngine engine;
    bool reported = true;
    const bench::Timing reporting = bench::medianOf([&] {
        reported = engine.writePdf(source, layout, folder.path(QStringLiteral("Morvik/r.pdf"))) &&
                   reported;
    });
    if (!reported) {
        std::printf("report failed: %s\n", qPrintable(engine.lastError()));
        return 1;
    }
    const int reportPages = bench::pagesOf(folder.path(QStringLiteral("Morvik/r.pdf")));
    const bench::Timing reportingFloor = bench::medianOf(
        [&] { reportAlone(source, folder.path(QStringLiteral("Morvik/p.pdf")), reportPages); });

    std::printf("record transfers and reports on %d documents, %d drops; %d drops onto a sheet "
                "of %d rows; median of %d runs\n",
                documentCount, drops, sheetDrops, sheetRows, bench::runs);
    const QString frame = QStringLiteral("(no floor: the rows on display; aim a frame, 16.7 ms)");
    bench::printStep("a drop into a register (Form100)", bench::spreadOf(dropping->handlerCpuMs),
                     droppingFloor, QStringLiteral("(floor: the median drop)"));
    bench::printStep("  then the repaint", bench::median(dropping->posted), frame);
    bench::printStep(
        "a drop onto a sheet (Excel2)", bench::spreadOf(exporting->handlerCpuMs), exportingFloor,
        QStringLiteral("(floor: the median drop; workbook %1 MB before, %2 MB after, "
                       "floor's %3 MB; %4, floor's %5)")
            .arg(workbookMb, 0, 'f', 1)
            .arg(QFileInfo(workbook).size() / 1048576.0, 0, 'f', 1)
            .arg(QFileInfo(floorWorkbook).size() / 1048576.0, 0, 'f', 1)
            .arg(alongTheDrops(exporting->handlerCpuMs), alongTheDrops(cpuTimes(exportingFloors))));
    bench::printStep("  then the repaint", bench::median(exporting->posted), frame);
    bench::printStep(
        "Recebimentos report to PDF", reporting, reportingFloor,
        QStringLiteral("(%1 MB, floor %2 MB)")
            .arg(QFileInfo(folder.path(QStringLiteral("Morvik/r.pdf"))).size() / 1048576.0, 0, 'f',
                 1)
            .arg(QFileInfo(folder.path(QStringLiteral("Morvik/p.pdf"))).size() / 1048576.0, 0, 'f',
                 1));
    bench::printUsage(target);
    return 0;
}
