#pragma once

// Statements run through the engine's own interface; for the layer's own sources only.

#include <QByteArray>
#include <QStringView>
#include <QVariant>

#include <sqlite3.h>

#include <memory>

namespace platform::db {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Binds a value exactly as the Qt driver binds it, so a value stored either way is the same:
// nothing, or a null text, byte array or date, as NULL; whole numbers and yes/no as integers;
// real numbers as doubles; a date and time in ISO form; anything else as its text.
int bind(sqlite3_stmt* statement, int position, const QVariant& value);
// Binds the text as bind() does, converted into `buffer`, which the engine reads in place: the
// buffer must stay as it is until the statement's next step is done. A batch reuses it row
// after row, so neither side allocates a copy of each text.
int bindText(sqlite3_stmt* statement, int position, QStringView text, QByteArray& buffer);

// The statement's failure in the user's words (EngineFailures.h).
QString errorText(sqlite3* engine, const QString& sql, const QString& path);

} // namespace platform::db
