/*
 * Builds the bench's data files by copying a shipped template database and filling its item table
 * with generated activity rows. makeActivityFile opens the template, writes a compacted copy at
 * `path`, reopens that copy and inserts the rows in batches inside one transaction; a failure at
 * any step returns false. makeControlFile supplies the control sheet's per-row values through the
 * `fill` callback and then sets the copy's header table.
 */
#include "ActivityFile.h"

#include "ProgramFolderFixture.h"
#include "files/ControlFile.h"

namespace bench {

bool makeActivityFile(const ProgramFolderFixture& folder, const QString& templatePath,
                      const QString& path, const QString& itemTable, int activityCount,
                      const std::function<void(platform::db::FieldValues&)>& fill)
{
    // An item number covers ten activities: activities 0 to 9 get "001", 10 to 19 get "002", and
    // activity 23 gets 23 / 10 + 1 = 3, or "003".
    constexpr int activitiesPerTitle = 10;
    const platform::db::Database source =
        platform::db::Database::open(folder.path(templatePath), {}, nullptr);
    QString error;
    // If the copy fails, nothing is opened at `path` and the text in `error` is dropped.
    if (!source.compactedCopy(path, &error))
        return false;
    platform::db::Database data = platform::db::Database::open(path, {}, nullptr);
    if (!data.isOpen())
        return false;
    // The rows go in batches in one transaction: held all at once, a large file's rows would
    // make the bench's own peak, above the window's it measures.
    constexpr int activitiesPerBatch = 1000;
    QList<platform::db::FieldValues> rows;
    // The batch is cleared whether or not the insert succeeded, so a false result must end the
    // loop.
    const auto insertBatch = [&] {
        const bool inserted = data.insertRows(itemTable, rows);
        rows.clear();
        return inserted;
    };
    return data.inTransaction([&] {
        for (int activity = 0; activity < activityCount; ++activity) {
            const QString item = QStringLiteral("%1").arg(activity / activitiesPerTitle + 1, 3, 10,
                                                          QLatin1Char('0'));
            // A title row comes before the first activity of each group of ten. It carries only
            // Item, Serviços and Un "_", and `fill` never sees it.
            if (activity % activitiesPerTitle == 0)
                rows.append({{"Item", item},
                             {"Serviços", QStringLiteral("Etapa ") + item},
                             {"Un", QStringLiteral("_")}});
            // Each activity gives two rows under the same Item. Twenty activities therefore make 2
            // title rows plus 40 activity rows, 42 in all.
            for (const char* kind : {"P", "R"}) {
                platform::db::FieldValues row{
                    {"Item", item},
                    {"Serviços", QStringLiteral("Atividade %1").arg(activity)},
                    {"um", QStringLiteral("m2")},
                    {"Un", QLatin1String(kind)}};
                fill(row);
                rows.append(row);
            }
            // The batch is flushed after every 1000th activity, for example after activity 999, so
            // it holds a little over 2000 rows.
            if ((activity + 1) % activitiesPerBatch == 0 && !insertBatch())
                return false;
        }
        // This inserts the rows left after the last full batch. When `activityCount` is a multiple
        // of 1000 nothing is left over, and the result is true with no further insert.
        return rows.isEmpty() || insertBatch();
    });
}

bool makeControlFile(const ProgramFolderFixture& folder, const QString& path, int activityCount)
{
    namespace file = files::controlFile;
    // The values agree with one another: 12.5 × 33 = 412.5. The quantity in periods 5, 10, 15 and
    // so on is "." instead of 2.0.
    const auto fill = [](platform::db::FieldValues& row) {
        row.append({"prunit", 12.5});
        row.append({"QuantTotal", 33.0});
        row.append({"totss", 412.5});
        for (int period = 1; period <= file::periodCount; ++period) {
            row.append({QStringLiteral("q%1").arg(period),
                        period % 5 == 0 ? QVariant(".") : QVariant(2.0)});
            row.append({QStringLiteral("v%1").arg(period), 25.0});
        }
    };
    if (!makeActivityFile(folder, QStringLiteral("sistema/medic.kvt"), path, file::itemTable,
                          activityCount, fill))
        return false;
    // The copy is opened again for the header. The UPDATE has no WHERE clause, so it sets these
    // fields in every row of Dados.
    platform::db::Database data = platform::db::Database::open(path, {}, nullptr);
    return data.exec(QStringLiteral("UPDATE Dados SET periodocrono = '18', Obra = 'Escola "
                                    "Horizonte', Empresa = 'Construtora Alvorada'"));
}

} // namespace bench
