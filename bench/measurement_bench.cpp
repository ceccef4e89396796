// Times the measurement sheet's rules on a measurement file of 5,000 rows (--rows N): "Totalizar"
// (the walk over the fetched rows, its footer texts and the 1% check) beside its floor, the SQLite
// C library summing the same seven columns (bench/SqliteFloor.h); and the row formulas of one edit,
// which must take a small part of a frame.
#include "BenchRun.h"
#include "ProgramFolderFixture.h"
#include "SqliteFloor.h"
#include "files/MeasurementFile.h"
#include "measurement/RowFormulas.h"
#include "measurement/SheetTotals.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

int rowCount = 5000; // --rows

namespace mf = files::measurementFile;

bool makeMeasurementFile(const ProgramFolderFixture& folder, const QString& path)
{
    platform::db::Database templateFile = platform::db::Database::open(
        folder.path(QStringLiteral("sistema/medicao.kvt")), {}, nullptr);
    QString error;
    if (!templateFile.compactedCopy(path, &error))
        return false;
    platform::db::Database file = platform::db::Database::open(path, {}, nullptr);
    return file.inTransaction([&] {
        for (int i = 0; i < rowCount; ++i) {
            measurement::RowCells cells = {{"prunit", 10.0 + i % 97 / 100.0},
                                           {"qcontrato", 100.0 + i % 13},
                                           {"medidoq", double(i % 20)},
                                           {"medq", double(i % 25)}};
            platform::db::FieldValues row = {{"item", QString::number(i + 1)},
                                             {"serviços", QStringLiteral("Serviço %1").arg(i)},
                                             {"un", QStringLiteral("m2")}};
            for (const auto& [field, value] :
                 measurement::recomputeRow(measurement::SheetMode::Quantity, cells, "2000000"))
                cells.insert(field, value);
            for (auto it = cells.cbegin(); it != cells.cend(); ++it)
                row.append({it.key(), it.value()});
            if (!file.insertRow(mf::itemTable, row))
                return false;
        }
        return true;
    });
}

} // namespace

int main(int argc, char** argv)
{
    rowCount = bench::Sizes(argc, argv, {{"rows", rowCount}})["rows"];
    QCoreApplication app(argc, argv);
    ProgramFolderFixture folder;
    const QString path = folder.path(QStringLiteral("Medições/bench.mdb"));
    if (!makeMeasurementFile(folder, path)) {
        std::printf("the measurement file could not be made\n");
        return 1;
    }
    platform::db::DataControl control;
    if (!control.setDatabase(platform::db::Database::open(path, {}, nullptr)) ||
        !control.setTable(mf::itemTable)) {
        std::printf("the measurement file could not be read\n");
        return 1;
    }

    QString lastFooter;
    const bench::Timing totalling = bench::medianOf([&] {
        std::array<int, measurement::totalledColumns.size()> fieldIndex{};
        for (std::size_t i = 0; i < fieldIndex.size(); ++i)
            fieldIndex[i] = control.fieldIndex(mf::itemFields()[measurement::totalledColumns[i]]);
        const measurement::SheetTotals totals =
            measurement::sumRows(control.recordCount(), [&](int row, mf::Column column) {
                const auto at = std::find(measurement::totalledColumns.cbegin(),
                                          measurement::totalledColumns.cend(), column);
                return control.valueAt(row, fieldIndex[at - measurement::totalledColumns.cbegin()]);
            });
        // Money, as the sheet's grid shows its totalled columns.
        lastFooter =
            measurement::footerTexts(totals, [](mf::Column) { return QStringLiteral("Currency"); })
                .first()
                .text;
        measurement::contractValueDiffers(totals.contracted(), QStringLiteral("R$ 2.000.000,00"));
    });
    const bench::Timing floor = bench::medianOf([&] {
        sqliteFloor(path, {{"SELECT SUM(vcontrato), SUM(medidov), SUM(amedirr), SUM(medv), "
                            "SUM(acumulv), SUM(saldop * 100), SUM(saldov) FROM med"}});
    });

    const measurement::RowCells cells = {{"prunit", 10.5},  {"qcontrato", "1.234,5"},
                                         {"medidoq", 20.0}, {"medq", "25"},
                                         {"medperc", 0.1},  {"saldop", 0.2}};
    constexpr int edits = 1000;
    const bench::Timing formulas = bench::medianOf([&] {
        for (int i = 0; i < edits; ++i)
            measurement::recomputeRow(measurement::SheetMode::Quantity, cells,
                                      QStringLiteral("R$ 2.000,00"));
    });

    std::printf("measurement rules on %d rows, median of %d runs\n", control.recordCount(),
                bench::runs);
    bench::printStep("Totalizar", totalling, floor,
                     QStringLiteral("(first footer %1)").arg(lastFooter));
    bench::printStep("row formulas, 1,000 edits", formulas,
                     QStringLiteral("(no floor; aim a small part of a frame, 16.7 ms, each)"));
    bench::printUsage(path);
    return 0;
}
