#include "DocumentsFile.h"

#include "ProgramFolderFixture.h"
#include "platform/database/Database.h"

#include <QDate>

namespace bench {

bool makeDocumentsRegister(const ProgramFolderFixture& folder, const QString& path,
                           int documentCount)
{
    constexpr int sectors = 50;
    constexpr int days = 1000;
    platform::db::Database templateFile = platform::db::Database::open(
        folder.path(QStringLiteral("Bancos_Dados/000.mdb")), {}, nullptr);
    QString error;
    if (!templateFile.compactedCopy(path, &error))
        return false;
    platform::db::Database file = platform::db::Database::open(path, {}, nullptr);
    const QDate first(2020, 1, 6);
    return file.inTransaction([&] {
        for (int i = 0; i < documentCount; ++i) {
            if (!file.insertRow(
                    QStringLiteral("Docs"),
                    {{"setor", QStringLiteral("Setor %1").arg(i % sectors)},
                     {"grupo", QStringLiteral("Grupo %1").arg(i % 300)},
                     {"nossonum", QString::number(i)},
                     {"titulodoc", QStringLiteral("Planta de fundações, folha %1").arg(i)},
                     {"datadoc", first.addDays(i % days)},
                     {"remrevisao", QStringLiteral("G-%1").arg(i % 700)},
                     {"datanes2", first.addDays(i % 400)},
                     {"local",
                      i % 2 ? QVariant(QStringLiteral("/obras/folha%1.pdf").arg(i)) : QVariant()}}))
                return false;
        }
        return true;
    });
}

} // namespace bench
