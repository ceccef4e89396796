#include "HeldRows.h"

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace bench {

void eachRow(const QString& path, const QByteArray& sql, const QStringList& fields,
             const std::function<void(const QVariantList&)>& take)
{
    sqlite3* connection = nullptr;
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(connection, sql.constData(), int(sql.size()), &rows, nullptr) !=
            SQLITE_OK) {
        std::printf("floor on %s: %s\n", qPrintable(path), sqlite3_errmsg(connection));
        std::exit(1);
    }
    QList<int> columns;
    for (const QString& field : fields) {
        int found = -1;
        for (int column = 0; found < 0 && column < sqlite3_column_count(rows); ++column) {
            if (field.compare(QString::fromUtf8(sqlite3_column_name(rows, column)),
                              Qt::CaseInsensitive) == 0)
                found = column;
        }
        columns.append(found);
    }
    QVariantList values(fields.size());
    while (sqlite3_step(rows) == SQLITE_ROW) {
        for (int i = 0; i < columns.size(); ++i) {
            const int column = columns[i];
            switch (column < 0 ? SQLITE_NULL : sqlite3_column_type(rows, column)) {
            case SQLITE_NULL:
                values[i] = QVariant();
                break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                values[i] = sqlite3_column_double(rows, column);
                break;
            default:
                values[i] = QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(rows, column)),
                    sqlite3_column_bytes(rows, column));
            }
        }
        take(values);
    }
    sqlite3_finalize(rows);
    sqlite3_close(connection);
}

QList<QVariantList> heldRows(const QString& path, const QByteArray& sql, const QStringList& fields)
{
    QList<QVariantList> rows;
    eachRow(path, sql, fields, [&rows](const QVariantList& values) { rows.append(values); });
    return rows;
}

} // namespace bench
