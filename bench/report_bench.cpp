// Times the list of all contracts ("Contratos.rpt") over a contracts file of 10,000 contracts:
// written as PDF and painted into the print preview, beside its floor: the same query run bare
// and the same cell texts drawn with QPainter into a PDF, one line per contract, no layout.
#include "BenchRun.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "platform/database/Database.h"
#include "platform/locale/Numbers.h"
#include "platform/report/PrintReportTemplate.h"
#include "platform/report/ReportEngine.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

int contractCount = 10000; // --contracts
constexpr int runs = 5;
constexpr int linesPerPage = 45;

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

// The bare query and the report's cell texts drawn one contract per line.
bool floorPdf(const QString& dataFile, const QString& pdf)
{
    platform::db::OpenOptions options;
    options.readOnly = true;
    platform::db::Database file = platform::db::Database::open(dataFile, options, nullptr);
    const std::vector<platform::db::Row> rows = file.select(QStringLiteral(
        "SELECT nrordem, nrcontr, empresa, cnpj, cidade, tipo, data, objeto, recursos, prazo, "
        "conclu, valor FROM contrato ORDER BY data, empresa COLLATE PORTUGUESE, nrcontr "
        "COLLATE PORTUGUESE"));
    QPdfWriter writer(pdf);
    writer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    painter.setFont(font);
    const double lineHeight = writer.height() / double(linesPerPage + 4);
    const double columnWidth = writer.width() / 12.0;
    int line = 0;
    for (const platform::db::Row& row : rows) {
        if (line == linesPerPage) {
            writer.newPage();
            line = 0;
        }
        const double y = (line++ + 2) * lineHeight;
        for (int column = 0; column < row.values.size(); ++column) {
            const QVariant& value = row.values[column];
            const QString text =
                column == 11
                    ? platform::formatNumber(value.toDouble(), QStringLiteral("R$ #,##0.00"))
                    : value.toString();
            painter.drawText(QPointF(column * columnWidth, y), text);
        }
    }
    return painter.end();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timed(const std::function<bool()>& work)
{
    QElapsedTimer clock;
    clock.start();
    if (!work())
        return -1;
    return clock.nsecsElapsed() / 1e6;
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

    std::vector<double> report, preview, bare;
    for (int run = 0; run < runs; ++run) {
        report.push_back(timed([&] { return engine.writePdf(dataFile, templatePath, pdf); }));
        bare.push_back(timed([&] { return floorPdf(dataFile, floor); }));
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewWidget widget(&printer);
        bool painted = false;
        QObject::connect(&widget, &QPrintPreviewWidget::paintRequested, [&](QPrinter* target) {
            painted = engine.print(dataFile, templatePath, *target);
        });
        preview.push_back(timed([&] {
            widget.updatePreview();
            return painted;
        }));
        if (run == 0)
            std::printf("preview pages: %d\n", widget.pageCount());
    }
    if (*std::min_element(report.begin(), report.end()) < 0) {
        std::printf("the report failed: %s\n", qPrintable(engine.lastError()));
        return 1;
    }
    std::printf("%d contracts, median of %d runs\n", contractCount, runs);
    std::printf("report to PDF      %8.1f ms   (%lld bytes)\n", median(report), QFile(pdf).size());
    std::printf("report in preview  %8.1f ms\n", median(preview));
    std::printf("floor: query + QPainter text to PDF %8.1f ms   (%lld bytes)\n", median(bare),
                QFile(floor).size());
    std::printf("ratio PDF / floor  %8.1f\n", median(report) / median(bare));
    std::printf("process CPU time %.1f ms\n", bench::cpuMs());
    bench::printUsage(dataFile);
    return 0;
}
