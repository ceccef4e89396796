// Times the list of all contracts ("Contratos.rpt") over a contracts file of 10,000 contracts
// (--contracts N): written as PDF and painted into the print preview, each beside its floor: the
// same query run by the SQLite C library (its text order by the bench's own collation,
// FloorText.h) and the same cell texts drawn with QPainter on the same kind of page, one line
// per contract, no layout.
#include "BenchRun.h"
#include "FloorText.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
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

int contractCount = 10000; // --contracts
int linesPerPage = 45;     // as many as the report puts on a page, once its preview has told

const QStringList kinds = {"Carta Convite", "Tomada de Preços", "Concorrência Pública",
                           "Convênios"};

bool makeContractsFile(const QString& path, const ProgramFolderFixture& folder)
{
    QFile::remove(path);
    platform::db::Database templateFile = platform::db::Database::open(
        folder.path(QStringLiteral("sistema/vadrel.kvt")), {}, nullptr);
    QString error;
    if (!templateFile.compactedCopy(path, &error))
        return false;
    platform::db::Database file = platform::db::Database::open(path, {}, nullptr);
    const QDate first(2015, 1, 5);
    return file.exec(QStringLiteral("UPDATE empresa SET nome = 'Construtora Horizonte Ltda'")) &&
           file.inTransaction([&] {
               for (int i = 0; i < contractCount; ++i) {
                   const QDate date = first.addDays(i % 3000);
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

QString storedText(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// The bare query and the report's cell texts drawn one contract per line on `pages`, the value
// in money, as many pages as the report's; a failure ends the program.
void drawFloor(const QString& dataFile, QPagedPaintDevice& pages)
{
    static const char query[] =
        "SELECT nrordem, nrcontr, empresa, cnpj, cidade, tipo, data, objeto, recursos, prazo, "
        "conclu, valor FROM contrato ORDER BY data, empresa COLLATE FOLDED, nrcontr COLLATE "
        "FOLDED";
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(dataFile.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK ||
        !bench::installFoldingText(connection) ||
        sqlite3_prepare_v2(connection, query, -1, &statement, nullptr) != SQLITE_OK) {
        std::printf("floor: %s\n", sqlite3_errmsg(connection));
        std::exit(1);
    }
    const QLocale money(QLocale::Portuguese, QLocale::Brazil);
    QPainter painter(&pages);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    painter.setFont(font);
    const double lineHeight = painter.viewport().height() / double(linesPerPage + 4);
    const double columnWidth = painter.viewport().width() / 12.0;
    int line = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (line == linesPerPage) {
            pages.newPage();
            line = 0;
        }
        const double y = (line++ + 2) * lineHeight;
        for (int column = 0; column < 11; ++column)
            painter.drawText(QPointF(column * columnWidth, y), storedText(statement, column));
        painter.drawText(QPointF(11 * columnWidth, y),
                         QStringLiteral("R$ ") +
                             money.toString(sqlite3_column_double(statement, 11), 'f', 2));
    }
    sqlite3_finalize(statement);
    sqlite3_close(connection);
}

} // namespace

int main(int argc, char** argv)
{
    contractCount = bench::Sizes(argc, argv, {{"contracts", contractCount}})["contracts"];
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

    bool written = true;
    const bench::Timing report =
        bench::medianOf([&] { written = engine.writePdf(dataFile, templatePath, pdf) && written; });
    if (!written) {
        std::printf("the report failed: %s\n", qPrintable(engine.lastError()));
        return 1;
    }
    // The preview pages as the print preview asks for them, drawn by the engine or bare.
    int pages = 0;
    const auto previewOf = [&](const std::function<void(QPrinter&)>& draw) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintPreviewWidget widget(&printer);
        QObject::connect(&widget, &QPrintPreviewWidget::paintRequested,
                         [&](QPrinter* target) { draw(*target); });
        widget.updatePreview();
        pages = widget.pageCount();
    };
    const bench::Timing preview = bench::medianOf([&] {
        previewOf([&](QPrinter& printer) {
            written = engine.print(dataFile, templatePath, printer) && written;
        });
    });
    const int previewPages = pages;
    linesPerPage = (contractCount + previewPages - 1) / std::max(previewPages, 1);
    const bench::Timing reportFloor = bench::medianOf([&] {
        QPdfWriter writer(floor);
        writer.setPageOrientation(QPageLayout::Landscape);
        drawFloor(dataFile, writer);
    });
    const bench::Timing previewFloor = bench::medianOf(
        [&] { previewOf([&](QPrinter& printer) { drawFloor(dataFile, printer); }); });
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
    bench::printUsage(dataFile);
    return 0;
}
