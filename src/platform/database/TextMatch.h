#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class QSqlDatabase;
struct sqlite3;

namespace platform::db {

// The engine folds the case of ASCII letters only when it compares text with LIKE, so "ção"
// would not find "ÇÃO". Every connection of this layer replaces the engine's LIKE with
// likeMatches(), which folds the case of every letter; its wildcards and ESCAPE stay the
// engine's.

// A LIKE pattern read once, to be matched against many texts: "%" any run of characters, "_"
// one character, and `escape` (when not null) makes the character after it stand for itself.
// Case is ignored for every letter; accents are not (a "c" does not find a "ç").
class LikePattern {
  public:
    LikePattern(const QString& pattern, QChar escape);
    QChar escape() const { return escapeCharacter; }
    bool matches(const QString& text) const;
    bool matchesUtf8(const char* text, qsizetype bytes) const;
    // For a pattern without wildcards, the foldedTextTag() of every text it matches.
    std::optional<quint8> literalTag() const { return tag; }

  private:
    // Each pattern position is a code point with a flag: a wildcard or a literal.
    struct Token {
        uint codePoint;
        bool anyRun;
        bool anyOne;
    };
    template <typename FoldedAt> bool walk(qsizetype textSize, FoldedAt at) const;

    QChar escapeCharacter;
    std::vector<Token> tokens;
    // The code points a matching text holds at least (every token but "%"), and whether it may
    // hold more (a "%" is among the tokens).
    qsizetype fixedPoints = 0;
    bool anyRun = false;
    std::optional<quint8> tag;
};

// A byte that sums a text up (UTF-8) as a LIKE pattern reads it, the case of each letter folded:
// texts that differ but in case share it, so a search for one text passes over most others by
// their tags alone.
quint8 foldedTextTag(QByteArrayView utf8);

// Whether `text` matches the LIKE pattern.
bool likeMatches(const QString& pattern, const QString& text, QChar escape = QChar());

// A text as a pattern that matches only itself (in any case), for a LIKE with the ESCAPE
// of likeCondition().
QString literalPattern(const QString& text);

// Text ordered the Portuguese way: case and accents ignored first, so "Álvaro" sorts beside
// "alvaro" and both before "Zeta"; among texts equal so, unaccented before accented and lower
// case before upper case. Blanks, "-" and "_" sort before digits and letters.
int comparePortuguese(QStringView a, QStringView b);
// The text's letters without their accents and case: texts whose keys differ compare as their keys
// do, so a sort of many texts compares these first and comparePortuguese() only on ties.
std::u32string portugueseSortKey(QStringView text);

// The collation of comparePortuguese() on every connection, for ORDER BY (see orderTerm()).
inline constexpr char portugueseCollation[] = "PORTUGUESE";

// A stored date ("YYYY-MM-DD", with " HH:MM:SS" where a time is kept) as the short date the user
// reads and types, "dd/MM/yyyy"; empty for a text that is not a stored date.
QString shortDateText(QStringView stored);

// shortDateText() on every connection, so that a pattern such as "*/03/2004" finds dates.
inline constexpr char shortDateFunction[] = "SHORTDATE";

// NUMBERSUM(a, b, ...): the sum of its arguments, each a number as stored or a text read as the
// user types numbers (readNumber(): "12,5", "1.500"); any other value ("x", ".", NULL) counts 0.
// A report adds the values a row holds as typed text with it.
inline constexpr char numberSumFunction[] = "NUMBERSUM";

// Replaces LIKE and adds the Portuguese collation, the short date function and the number sum on
// the connection; false when the connection is not the engine's.
bool installTextMatch(const QSqlDatabase& connection);
// The same on a connection of the engine's own C interface.
bool installTextMatch(sqlite3* engine);

} // namespace platform::db
