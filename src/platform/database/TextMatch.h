#pragma once

#include <QString>

class QSqlDatabase;

namespace platform::db {

// The engine folds the case of ASCII letters only when it compares text with LIKE, so "ção"
// would not find "ÇÃO". Every connection of this layer replaces the engine's LIKE with
// likeMatches(), which folds the case of every letter; its wildcards and ESCAPE stay the
// engine's.

// Whether `text` matches a LIKE pattern: "%" any run of characters, "_" one character, and
// `escape` (when not null) makes the character after it stand for itself. Case is ignored
// for every letter; accents are not (a "c" does not find a "ç").
bool likeMatches(const QString& pattern, const QString& text, QChar escape = QChar());

// A text as a pattern that matches only itself (in any case), for a LIKE with the ESCAPE
// of likeCondition().
QString literalPattern(const QString& text);

// Replaces LIKE on the connection; false when the connection is not the engine's.
bool installTextMatch(const QSqlDatabase& connection);

} // namespace platform::db
