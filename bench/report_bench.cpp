// Times the list of all contracts ("Contratos.rpt") over a contracts file of 10,000 contracts
// (--contracts N): written as PDF and painted into the print preview, each beside its floor: the
// same query run by the SQLite C library (its text order and dates by the bench's own text work,
// FloorText.h) and the texts the report prints drawn by Qt alone on the same pages, in the same
// fonts and at the template's columns (TableFloor.h).
#include "BenchRun.h"
#include "FloorText.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "TableFloor.h"
#include "platform/database/Database.h"
#include "platform/report/PrintReportTemplate.h"
#include "platform/report/ReportEngine.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Replaced by the --contracts value in main before makeContractsFile reads it as its loop bound.
int contractCount = 10000; // --contracts

// Contract i takes kinds[i % 4], so contract index 5 gets "Tomada de Preços" and the four kinds
// repeat in turn.
const QStringList kinds = {"Carta Convite", "Tomada de Preços", "Concorrência Pública",
                           "Convênios"};

// Copies the template database to path, renames the company, then inserts contractCount contracts
// in one transaction; returns false if the copy, the UPDATE or any insert fails.
bool makeContractsFile(const QString& path, const ProgramFolderFixture& folder)
{
    // A file left at this path by an earlier run is removed before the copy is written there.
    QFile::remove(path);
    platform::db::Database templateFile = platform::db::Database::open(
        folder.path(QStringLiteral("sistema/vadrel.kvt")), {}, nullptr);
    QString error;
    if (!templateFile.compactedCopy(path, &error))
        return false;
    platform::db::Database file = platform::db::Database::open(path, {}, nullptr);
    // Contract dates repeat every 3,000 contracts from this day: index 3001 falls on 6 January
    // 2015, the same as index 1. Many contracts therefore share a date, which is why the floor's
    // ORDER BY needs its later keys.
    const QDate first(2015, 1, 5);
    return file.exec(QStringLiteral("UPDATE empresa SET nome = 'Construtora Horizonte Ltda'")) &&
           file.inTransaction([&] {
               for (int i = 0; i < contractCount; ++i) {
                   const QDate date = first.addDays(i % 3000);
                   // Company names repeat every 1,500 contracts, zero-padded to four digits (index
                   // 7 gives "Construções 0007 Ltda"). The value uses integer modulo before the
                   // division: index 1 gives 1000 + 7919 / 100.0 = 1079.19.
                   if (!file.insertRow(
                           QStringLiteral("contrato"),
                           {{"nrordem", i + 1},
                            {"empresa", QStringLiteral("Construções %1 Ltda")
                                            .arg(i % 1500, 4, 10, QLatin1Char('0'))},
                            {"cidade", QStringLiteral("Mariana - MG")},
                            {"cnpj", QStringLiteral("11.222.333/0001-81")},
                            {"tipo", kinds[i % kinds.size()]},
                            {"nrcontr", QStringLiteral("CT-%1").arg(i)},
                            {"data", date},
                            {"objeto", QStringLiteral("Obra de reforma número %1").arg(i)},
                            {"valor", 1000.0 + (i * 7919) % 250000 / 100.0},
                            {"recursos", QStringLiteral("Próprios")},
                            {"prazo", 30 + i % 300},
                            {"conclu", date.addDays(30 + i % 300)}}))
                       return false;
               }
               return true;
           });
}

// Takes the text before its byte count, the order SQLite asks for. A NULL column gives a null
// pointer and zero bytes, so it becomes an empty QString.
QString storedText(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// The report's query and its texts as the report prints them, drawn by Qt alone in a table of
// the template's columns, header and footer (TableFloor.h), "de" the `pages` the report has; a
// failure ends the program.
void drawFloor(const QString& dataFile, QPagedPaintDevice& device, int pages)
{
    // SHORTDATE and the FOLDED collation are not built into SQLite, so this statement is prepared
    // only after installFoldingText has run on the connection.
    static const char query[] =
        "SELECT nrordem, nrcontr, empresa, cnpj, cidade, tipo, SHORTDATE(data), objeto, "
        "recursos, prazo, SHORTDATE(conclu), valor FROM contrato ORDER BY data, empresa COLLATE "
        "FOLDED, nrcontr COLLATE FOLDED";
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    sqlite3_stmt* firm = nullptr;
    // The steps short-circuit in order, so the first failure prints that connection's error and
    // ends the program. The company query must yield a row: an empty empresa table also ends it.
    if (sqlite3_open_v2(dataFile.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK ||
        !bench::installFoldingText(connection) ||
        sqlite3_prepare_v2(connection, "SELECT nome, cnpj, \"end\" FROM empresa LIMIT 1", -1, &firm,
                           nullptr) != SQLITE_OK ||
        sqlite3_step(firm) != SQLITE_ROW ||
        sqlite3_prepare_v2(connection, query, -1, &statement, nullptr) != SQLITE_OK) {
        std::printf("floor: %s\n", sqlite3_errmsg(connection));
        std::exit(1);
    }
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QString firmName = storedText(firm, 0);
    const QString title = QStringLiteral("Relação Geral de Contratos");
    // Formats with the Brazilian locale, so 1079.19 prints as "R$ 1.079,19".
    const auto money = [&](double value) {
        return QStringLiteral("R$ ") + brazil.toString(value, 'f', 2);
    };
    const Qt::Alignment right = Qt::AlignRight;
    const Qt::Alignment centre = Qt::AlignHCenter;
    // Each column is given its header, a width and an alignment. The page header carries the
    // company name with the issue date, the CNPJ and address line, a rule and the title. The
    // footer prints "Página %1 de %2", and pages supplies that total before any row is drawn.
    bench::TableFloor table(
        device,
        {{QStringLiteral("Nº"), 11, right},
         {QStringLiteral("Contrato"), 18},
         {QStringLiteral("Empresa"), 36, Qt::AlignLeft, true},
         {QStringLiteral("CNPJ"), 30},
         {QStringLiteral("Cidade / UF"), 22, Qt::AlignLeft, true},
         {QStringLiteral("Modalidade"), 26, Qt::AlignLeft, true},
         {QStringLiteral("Data"), 18, centre},
         {QStringLiteral("Objeto"), 38, Qt::AlignLeft, true},
         {QStringLiteral("Recursos"), 16, Qt::AlignLeft, true},
         {QStringLiteral("Prazo"), 11, right},
         {QStringLiteral("Término"), 18, centre},
         {QStringLiteral("Valor"), 29, right}},
        {QStringLiteral("Arial"),
         8,
         QMarginsF(12, 12, 12, 10),
         {{firmName, QStringLiteral("Emitido em ") + QDate::currentDate().toString(u"dd/MM/yyyy"),
           13, true},
          {QStringLiteral("CNPJ: %1     Endereço: %2")
               .arg(storedText(firm, 1), storedText(firm, 2))},
          {.rule = true},
          {title, {}, 11, true, true}},
         {firmName + QStringLiteral(" — ") + title, QStringLiteral("Página %1 de %2"), 7, false,
          false, 7},
         pages});
    // Summed in query order while the rows are added, for the closing lines passed to finish.
    double total = 0;
    int count = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const double value = sqlite3_column_double(statement, 11);
        total += value;
        ++count;
        // Columns 0 and 9 are integers formatted by the locale, so 10000 prints as "10.000". The
        // other columns are printed as the query returned them.
        table.addRow({brazil.toString(sqlite3_column_int64(statement, 0)), storedText(statement, 1),
                      storedText(statement, 2), storedText(statement, 3), storedText(statement, 4),
                      storedText(statement, 5), storedText(statement, 6), storedText(statement, 7),
                      storedText(statement, 8), brazil.toString(sqlite3_column_int64(statement, 9)),
                      storedText(statement, 10), money(value)});
    }
    // Called once, after the last row, to add the total line and the count line.
    table.finish({{QStringLiteral("Total dos contratos"), money(total), 0, true},
                  {QStringLiteral("%1 contrato(s) relacionado(s), somando %2.")
                       .arg(brazil.toString(count), money(total))}});
    // Both statements are finalized before sqlite3_close, which refuses to close a connection
    // whose statements are still open.
    sqlite3_finalize(firm);
    sqlite3_finalize(statement);
    sqlite3_close(connection);
}

} // namespace

int main(int argc, char** argv)
{
    contractCount = bench::Sizes(argc, argv, {{"contracts", contractCount}})["contracts"];
    // Set before QApplication is built, since the platform plugin is chosen at construction; no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    const QString dataFile = folder.path(QStringLiteral("Contratos/contratos.mdb"));
    if (!makeContractsFile(dataFile, folder)) {
        std::printf("the contracts file could not be made\n");
        return 1;
    }
    const QString templatePath = platform::report::reportTemplatePath(QStringLiteral("Contratos"));
    const QString pdf = folder.path(QStringLiteral("relatorio.pdf"));
    const QString floor = folder.path(QStringLiteral("piso.pdf"));
    platform::report::ReportEngine engine;

    // Every run is ANDed into written, and the call comes first so writePdf still runs after a
    // failure. One failed run in the median is enough to end the program.
    bool written = true;
    const bench::Timing report =
        bench::medianOf([&] { written = engine.writePdf(dataFile, templatePath, pdf) && written; });
    if (!written) {
        std::printf("the report failed: %s\n", qPrintable(engine.lastError()));
        return 1;
    }
    // The preview pages as the print preview asks for them, drawn by the engine or bare.
    int pages = 0;
    // Each call builds a fresh high-resolution landscape printer and preview widget. updatePreview
    // emits paintRequested, which runs draw on the preview's printer. pages keeps the page count
    // of the latest call only.
    const auto previewOf = [&](const std::function<void(QPrinter&)>& draw) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintPreviewWidget widget(&printer);
        QObject::connect(&widget, &QPrintPreviewWidget::paintRequested,
                         [&](QPrinter* target) { draw(*target); });
        widget.updatePreview();
        pages = widget.pageCount();
    };
    // The preview holds every page it was given, as drawn, until it goes: told apart from the
    // bench's own memory, with the floor's preview beside it.
    bench::MemoryPeak previewPeak;
    const bench::Timing preview = bench::medianOf([&] {
        previewOf([&](QPrinter& printer) {
            written = engine.print(dataFile, templatePath, printer) && written;
        });
    });
    const double previewMemory = previewPeak.megabytes();
    // Kept apart from pages, which the floor's preview overwrites. The floors draw with this count
    // so their "de" total matches the report's.
    const int previewPages = pages;
    const bench::Timing reportFloor = bench::medianOf([&] {
        QPdfWriter writer(floor);
        writer.setPageLayout(bench::wholeSheet(QPageSize::A4, QPageLayout::Landscape));
        drawFloor(dataFile, writer, previewPages);
    });
    // Restarted so the floor preview's peak is measured on its own, after the floor's PDF has been
    // written.
    previewPeak.restart();
    const bench::Timing previewFloor = bench::medianOf([&] {
        previewOf([&](QPrinter& printer) {
            printer.setFullPage(true);
            printer.setPageLayout(bench::wholeSheet(QPageSize::A4, QPageLayout::Landscape));
            drawFloor(dataFile, printer, previewPages);
        });
    });
    const double previewFloorMemory = previewPeak.megabytes();
    // Only the engine's previews write to written, so this checks them and not the floors.
    if (!written) {
        std::printf("the preview failed: %s\n", qPrintable(engine.lastError()));
        return 1;
    }
    std::printf("contracts report on %d contracts, median of %d runs\n", contractCount,
                bench::runs);
    bench::printStep("report to PDF", report, reportFloor,
                     QStringLiteral("(%1 bytes, floor %2 bytes)")
                         .arg(QFile(pdf).size())
                         .arg(QFile(floor).size()));
    bench::printStep("report in the print preview", preview, previewFloor,
                     QStringLiteral("(%1 pages, floor %2)").arg(previewPages).arg(pages));
    // The file size printed next to the two peaks is the size of the contracts data file.
    std::printf("memory the preview takes at its peak     %7.1f MB (the floor's %.1f MB; file %.1f "
                "MB)\n",
                previewMemory, previewFloorMemory, bench::fileMegabytes(dataFile));
    bench::printUsage(dataFile);
    return 0;
}
