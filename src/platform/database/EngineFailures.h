#pragma once

// The engine's failures in the user's words; for the layer's own sources only.

#include <QFileInfo>
#include <QString>

namespace platform::db {

// A failure of the engine (its result code and its own message) as the user reads it: in
// Portuguese, naming the file at `path` and, where the statement `sql` names one, the table and
// the field; never the engine's own words.
QString failureText(int resultCode, const QString& engineMessage, const QString& sql,
                    const QString& path);

// A file or folder that can be written and is not marked read-only, whoever runs the program.
bool isWritable(const QFileInfo& entry);

// A file or folder that can be read and is not marked unreadable, whoever runs the program.
bool isReadable(const QFileInfo& entry);

// Why the file at `path` cannot be written: empty when it can. A file marked read-only counts
// as one, whoever runs the program; so does a file whose folder does not let files be made in
// it (the engine makes its journal there at every write).
QString writeRefusal(const QString& path);

} // namespace platform::db
