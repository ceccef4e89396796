// Times the control sheet's totals run over 2,000 rows of 18 periods (--rows N; the walk over
// the fetched rows and its 38 texts) beside its floor, the same rows read beforehand by the SQLite
// C library summed by kind with their 38 texts (bench/PeriodTotalsFloor.h); and the chart window
// as a user has it: opened on the shipped chart data file and drawn, then "Gerar" on 18 periods
// and drawn again, beside its floor: the same two charts drawn bare by Qt Charts
// (bench/ChartFloor.h), with the count of the chart's builds (two a run: the open's, Gerar's).
#include "BenchRun.h"
#include "ChartFloor.h"
#include "PeriodTotalsFloor.h"
#include "ProgramFolderFixture.h"
#include "measurement_control/ChartWindow.h"
#include "measurement_control/PeriodTotals.h"
#include "measurement_control/StoredChartData.h"
#include "platform/chart/ChartTypes.h"
#include "platform/chart/ModelChart.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "platform/window/WindowRegistry.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int rowCount = 2000; // --rows

// Rows of kinds P and R in pairs, a title row before every tenth pair.
bool makeControlRows(const QString& path)
{
    bool made = false;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
        file.setDatabaseName(path);
        QStringList fields{QStringLiteral("Un TEXT")};
        QStringList marks{QStringLiteral("?")};
        for (int period = 1; period <= measurement_control::periodCount; ++period) {
            fields.append(QStringLiteral("v%1 CURRENCY").arg(period));
            marks.append(QStringLiteral("?"));
        }
        QSqlQuery query(file);
        made = file.open() &&
               query.exec(QStringLiteral("CREATE TABLE med (%1)").arg(fields.join(u','))) &&
               file.transaction() &&
               query.prepare(QStringLiteral("INSERT INTO med VALUES (%1)").arg(marks.join(u',')));
        for (int row = 0; made && row < rowCount; ++row) {
            const bool title = row % 20 == 0;
            query.addBindValue(title     ? QString()
                               : row % 2 ? QStringLiteral("R")
                                         : QStringLiteral("P"));
            for (int period = 1; period <= measurement_control::periodCount; ++period)
                query.addBindValue(title ? QVariant() : QVariant(row % 97 + period / 100.0));
            made = query.exec();
        }
        made = made && file.commit();
    }
    QSqlDatabase::removeDatabase(path);
    return made;
}

measurement_control::ChartSource eighteenPeriods()
{
    measurement_control::ChartSource source{
        {}, QStringLiteral("123456,78"), QStringLiteral("98765,4"), QStringLiteral("Obra")};
    for (int period = 1; period <= measurement_control::periodCount; ++period)
        source.periods.append({QStringLiteral("Mês %1").arg(period), true,
                               QString::number(period * 1000), QString::number(period * 900)});
    return source;
}

} // namespace

int main(int argc, char** argv)
{
    rowCount = bench::Sizes(argc, argv, {{"rows", rowCount}})["rows"];
    QApplication app(argc, argv);
    const ProgramFolderFixture program;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("controle.mdb"));
    platform::db::DataControl control;
    if (!program.isValid() || !makeControlRows(path) ||
        !control.setDatabase(platform::db::Database::open(path, {}, nullptr)) ||
        !control.setTable(QStringLiteral("med"))) {
        std::printf("the control rows could not be made\n");
        return 1;
    }

    QString grandTotal;
    const bench::Timing totalling = bench::medianOf([&] {
        QList<int> fieldIndex;
        for (const QString& field : measurement_control::totalledFields())
            fieldIndex.append(control.fieldIndex(field));
        const auto totals = measurement_control::sumPeriods(
            control.recordCount(),
            [&](int row, int field) { return control.valueAt(row, fieldIndex[field]); },
            [&](int row, int field) { return control.tenThousandthsAt(row, fieldIndex[field]); });
        // The sheet shows its totals in its money format.
        grandTotal =
            measurement_control::totalsCells(totals, [](int) { return QStringLiteral("#,##0.00"); })
                .last()
                .header;
    });
    const bench::PeriodTotalsFloor totals(path);
    QString floorTotal;
    const bench::Timing totalsFloor = bench::medianOf([&] { floorTotal = totals.run(); });

    platform::WindowRegistry registry;
    const QString storedData = program.path(measurement_control::storedChartDataFile);
    measurement_control::registerChartWindow(
        registry, [] { return eighteenPeriods(); }, storedData);
    int builds = 0;
    const bench::Timing charting = bench::medianOf(
        [&] {
            measurement_control::showChartWindow(registry);
            QWidget* window = registry.window(QStringLiteral("formgrafmed"));
            QObject::connect(window->findChild<platform::chart::ModelChart*>(),
                             &platform::chart::ModelChart::built, [&builds] { ++builds; });
            // The window paints before the user can click "Gerar": the chart of the stored
            // rows is built as the event loop runs, then drawn; so is the generated one.
            QApplication::processEvents();
            window->grab();
            window->findChild<QPushButton*>(QStringLiteral("SSCommand2"))->click();
            QApplication::processEvents();
            window->grab();
        },
        {{}, [&] { registry.close(QStringLiteral("formgrafmed")); }});
    QList<bench::ChartPeriod> periods;
    for (const measurement_control::PeriodColumn& period : eighteenPeriods().periods)
        periods.append(
            {period.caption, period.plannedText.toDouble(), period.realizedText.toDouble()});
    const bench::Timing chartFloor = bench::medianOf(
        [&] { bench::drawChartFloor(storedData, periods, platform::chart::chartTypeNames()); });

    std::printf("control totals on %d rows of 18 periods, median of %d runs\n", rowCount,
                bench::runs);
    bench::printStep(
        "totals run", totalling, totalsFloor,
        QStringLiteral("(grand planned %1, the floor's %2)").arg(grandTotal, floorTotal));
    bench::printStep("chart window: open, draw, generate, draw", charting, chartFloor,
                     QStringLiteral("(18 periods, the chart built %1 times in %2 runs)")
                         .arg(builds)
                         .arg(bench::runs));
    bench::printUsage(path);
    return 0;
}
