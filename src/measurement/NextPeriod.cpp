#include "measurement/NextPeriod.h"

#include "files/MeasurementFile.h"

namespace measurement {

namespace {

namespace file = files::measurementFile;

const QString& field(file::Column column)
{
    return file::itemFields().at(column);
}

} // namespace

platform::db::FieldValues nextPeriodValues(const QVariant& accumulatedQuantity)
{
    return {{field(file::medidoq), accumulatedQuantity},
            {field(file::medq), 0},
            {field(file::medv), 0},
            {field(file::saldop), 0}};
}

bool rollOverToNextPeriod(platform::db::Database copy, QString& why)
{
    const auto rows = copy.select(
        QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
            .arg(platform::db::quoted(field(file::acumulq)), platform::db::quoted(file::itemTable)),
        {}, true);
    if (!copy.lastError().isEmpty()) {
        why = copy.lastError();
        return false;
    }
    const bool done = copy.inTransaction([&] {
        for (const platform::db::Row& row : rows)
            if (!copy.updateRow(file::itemTable, row.rowid, nextPeriodValues(row.values.at(0))))
                return false;
        return true;
    });
    if (!done)
        why = copy.lastError();
    return done;
}

} // namespace measurement
