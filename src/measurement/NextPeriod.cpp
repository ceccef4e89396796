/*
 * Carries a measurement file's item rows into the next period. Each row's accumulated quantity
 * becomes its earlier quantity, the period's cells go to zero, and the row formulas recompute the
 * rest. rollOverToNextPeriod reads the formula fields of all rows in rowid order and the header's
 * contract value. It then writes each row's new values inside one transaction and stops at the
 * first failed update. A failure is detected through the database's last error, which is checked
 * after each read.
 */
#include "measurement/NextPeriod.h"

#include "files/MeasurementFile.h"
#include "sheets/ContractValue.h"

namespace measurement {

namespace {

namespace file = files::measurementFile;

// Maps a column of the file to its field name in the item table.
const QString& field(file::Column column)
{
    return file::itemFields().at(column);
}

// The text of the sheet's "Valor do contrato" box over the file's header, which the row
// formulas read the contract value from.
QString headerContractValueText(platform::db::Database& copy)
{
    const auto header = copy.select(QStringLiteral("SELECT %1 FROM %2 LIMIT 1")
                                        .arg(platform::db::quoted(file::header::contractValue),
                                             platform::db::quoted(file::headerTable)));
    // With no header row or no value the text is empty, and the formulas then read it as no
    // contract value.
    if (header.empty() || header.front().values.isEmpty())
        return {};
    return sheets::contractValueShown(header.front().values.at(0));
}

} // namespace

platform::db::FieldValues nextPeriodValues(SheetMode mode, const RowCells& row,
                                           const QString& contractValueText)
{
    // The copy keeps the caller's cells as they were read.
    RowCells rolled = row;
    // For example, a row with acumulq 40 and qcontrato 100 gets medidoq 40, and medq becomes 0.
    // The quantity formulas then give acumulq 40 + 0 = 40 and amedirq 100 − 40 = 60.
    rolled.insert(field(file::medidoq), row.value(field(file::acumulq)));
    for (const file::Column startsAtZero : {file::medq, file::medperc, file::medv, file::saldop})
        rolled.insert(field(startsAtZero), 0);
    // The recomputed cells overwrite the rolled ones. A cell a guard leaves alone, such as medq on
    // the percentage sheet when qcontrato is 0, keeps its rolled value.
    for (const auto& [name, value] : recomputeRow(mode, rolled, contractValueText))
        rolled.insert(name, value);
    platform::db::FieldValues values;
    // All fifteen formula fields are written back in formula order, whether recomputed or not.
    for (const QString& name : formulaFields())
        values.append({name, rolled.value(name)});
    return values;
}

bool rollOverToNextPeriod(platform::db::Database copy, SheetMode mode, QString& why)
{
    QStringList fields;
    for (const QString& name : formulaFields())
        fields << platform::db::quoted(name);
    // Each row comes with its rowid, which the updates address it by. The values follow
    // formulaFields order, and the loop below relies on that order to rebuild the cells.
    const auto rows = copy.select(
        QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
            .arg(fields.join(QStringLiteral(", ")), platform::db::quoted(file::itemTable)),
        {}, true);
    if (!copy.lastError().isEmpty()) {
        why = copy.lastError();
        return false;
    }
    // The contract value is read once and used for every row.
    const QString contractValueText = headerContractValueText(copy);
    if (!copy.lastError().isEmpty()) {
        why = copy.lastError();
        return false;
    }
    // A false from the body stops at the first failed update, and the transaction then reports
    // failure.
    const bool done = copy.inTransaction([&] {
        for (const platform::db::Row& row : rows) {
            RowCells cells;
            // rowid is held apart from values, so value index 0 is the first formula field.
            for (int index = 0; index < formulaFields().size(); ++index)
                cells.insert(formulaFields().at(index), row.values.at(index));
            if (!copy.updateRow(file::itemTable, row.rowid,
                                nextPeriodValues(mode, cells, contractValueText)))
                return false;
        }
        return true;
    });
    if (!done)
        why = copy.lastError();
    return done;
}

} // namespace measurement
