// Times the measurement sheet's rules on a measurement file of 5,000 rows (--rows N): "Totalizar"
// (the walk over the fetched rows, its footer texts and the 1% check) beside its floor, the same
// seven columns of the same rows, read beforehand by the SQLite C library as the sheet read them
// when it opened the file, summed with their footers' texts made and the 1% checked
// (bench/HeldRows.h); and the row formulas of one edit, which must take a small part of a frame.
#include "BenchRun.h"
#include "HeldRows.h"
#include "ProgramFolderFixture.h"
#include "files/MeasurementFile.h"
#include "measurement/RowFormulas.h"
#include "measurement/SheetTotals.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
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
    bool differs = false;
    const bench::Timing totalling = bench::medianOf([&] {
        // As the sheet reads its rows: each column's field found once, each cell by its column.
        std::array<int, mf::columnCount> fieldIndex{};
        for (int column = 0; column < mf::columnCount; ++column)
            fieldIndex[column] = control.fieldIndex(mf::itemFields().at(column));
        const measurement::SheetTotals totals = measurement::sumRows(
            control.recordCount(),
            [&](int row, mf::Column column) { return control.valueAt(row, fieldIndex[column]); },
            [&](int row, mf::Column column) {
                return control.tenThousandthsAt(row, fieldIndex[column]);
            });
        // Money, as the sheet's grid shows its totalled columns.
        lastFooter =
            measurement::footerTexts(totals, [](mf::Column) { return QStringLiteral("Currency"); })
                .first()
                .text;
        differs = measurement::contractValueDiffers(totals.contracted(),
                                                    QStringLiteral("R$ 2.000.000,00"));
    });
    // The window sums the rows it holds: the floor sums the same columns of the rows the C
    // library read before the runs, then writes each footer's text in money and checks the 1%.
    QStringList fields;
    for (const mf::Column column : measurement::totalledColumns)
        fields.append(mf::itemFields()[column]);
    const QList<QVariantList> held =
        bench::heldRows(path, "SELECT * FROM med ORDER BY rowid", fields);
    const QLocale brazilian(QLocale::Portuguese, QLocale::Brazil);
    const auto saldop = std::find(measurement::totalledColumns.cbegin(),
                                  measurement::totalledColumns.cend(), mf::saldop) -
                        measurement::totalledColumns.cbegin();
    QString floorFooter;
    bool floorDiffers = false;
    const bench::Timing floor = bench::medianOf([&] {
        std::array<double, measurement::totalledColumns.size()> sums{};
        for (const QVariantList& row : held)
            for (qsizetype column = 0; column < row.size(); ++column)
                if (row[column].typeId() == QMetaType::Double)
                    sums[column] += row[column].toDouble() * (column == saldop ? 100 : 1);
        QStringList footers;
        for (int place = 0; place < 2; ++place)
            for (const double sum : sums)
                footers.append(QStringLiteral("R$ ") + brazilian.toString(sum, 'f', 2));
        floorFooter = footers.first();
        floorDiffers = std::fabs(sums[0] - 2000000) > 20000;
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
    bench::printStep(
        "Totalizar", totalling, floor,
        QStringLiteral("(first footer %1, the floor's %2; 1% strayed: %3, the floor's %4)")
            .arg(lastFooter, floorFooter, differs ? "yes" : "no", floorDiffers ? "yes" : "no"));
    bench::printStep("row formulas, 1,000 edits", formulas,
                     QStringLiteral("(no floor; aim a small part of a frame, 16.7 ms, each)"));
    bench::printUsage(path);
    return 0;
}
