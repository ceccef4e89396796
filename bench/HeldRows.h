#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace bench {

// The rows one read gives, read by the SQLite C library alone on a read-only connection of its
// own: each row's values of `fields` (by name, in any case; a field the read lacks gives no
// value) handed to `take` as a double for a number, a text, or nothing. A file or a read that
// fails ends the program, naming it.
void eachRow(const QString& path, const QByteArray& sql, const QStringList& fields,
             const std::function<void(const QVariantList&)>& take);

// The same rows kept in memory: a floor of a step that works on the rows a window holds reads
// them with this before it is timed, as the window read them when it opened the file.
QList<QVariantList> heldRows(const QString& path, const QByteArray& sql, const QStringList& fields);

} // namespace bench
