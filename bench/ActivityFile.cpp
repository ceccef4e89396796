#include "ActivityFile.h"

#include "ProgramFolderFixture.h"

namespace bench {

bool makeActivityFile(const ProgramFolderFixture& folder, const QString& templatePath,
                      const QString& path, const QString& itemTable, int activityCount,
                      const std::function<void(platform::db::FieldValues&)>& fill)
{
    constexpr int activitiesPerTitle = 10;
    const platform::db::Database source =
        platform::db::Database::open(folder.path(templatePath), {}, nullptr);
    QString error;
    if (!source.compactedCopy(path, &error))
        return false;
    platform::db::Database data = platform::db::Database::open(path, {}, nullptr);
    if (!data.isOpen())
        return false;
    QList<platform::db::FieldValues> rows;
    for (int activity = 0; activity < activityCount; ++activity) {
        const QString item =
            QStringLiteral("%1").arg(activity / activitiesPerTitle + 1, 3, 10, QLatin1Char('0'));
        if (activity % activitiesPerTitle == 0)
            rows.append({{"Item", item},
                         {"Serviços", QStringLiteral("Etapa ") + item},
                         {"Un", QStringLiteral("_")}});
        for (const char* kind : {"P", "R"}) {
            platform::db::FieldValues row{
                {"Item", item},
                {"Serviços", QStringLiteral("Atividade %1").arg(activity)},
                {"um", QStringLiteral("m2")},
                {"Un", QLatin1String(kind)}};
            fill(row);
            rows.append(row);
        }
    }
    return data.inTransaction([&] { return data.insertRows(itemTable, rows); });
}

} // namespace bench
