#include "FloorText.h"

#include <QChar>
#include <QList>
#include <QString>

#include <sqlite3.h>

#include <array>

namespace bench {

namespace {

using Byte = unsigned char;

// The code point of UTF-8 text at `at`, which moves past it; a stray byte reads as itself.
char32_t nextPoint(const Byte*& at, const Byte* end)
{
    const Byte lead = *at++;
    if (lead < 0x80)
        return lead;
    int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t point = lead & (0x3F >> following);
    for (; following > 0 && at < end && (*at & 0xC0) == 0x80; --following)
        point = (point << 6) | (*at++ & 0x3F);
    return point;
}

char32_t caseFolded(char32_t point)
{
    if (point < 0x80)
        return point >= 'A' && point <= 'Z' ? point + ('a' - 'A') : point;
    return QChar::toCaseFolded(point);
}

// The letter without its accents and case ("Á" gives "a"); Latin letters from a table made once.
char32_t baseLetter(char32_t point)
{
    const auto strip = [](char32_t letter) {
        for (QString parts = QChar::decomposition(letter); !parts.isEmpty();
             parts = QChar::decomposition(letter))
            letter = parts.toUcs4().constFirst();
        return caseFolded(letter);
    };
    static const auto latin = [&strip] {
        std::array<char32_t, 0x250> letters{};
        for (char32_t letter = 0; letter < letters.size(); ++letter)
            letters[letter] = strip(letter);
        return letters;
    }();
    return point < latin.size() ? latin[point] : strip(point);
}

char32_t asStored(char32_t point)
{
    return point;
}

struct Text {
    const Byte* begin;
    const Byte* end;
};

Text textOf(sqlite3_value* value)
{
    const auto* begin = static_cast<const Byte*>(sqlite3_value_text(value));
    return {begin, begin + sqlite3_value_bytes(value)};
}

// The two texts compared code point by code point through `key`.
template <typename Key> int compareBy(Text left, Text right, Key key)
{
    while (left.begin < left.end && right.begin < right.end) {
        const char32_t l = key(nextPoint(left.begin, left.end));
        const char32_t r = key(nextPoint(right.begin, right.end));
        if (l != r)
            return l < r ? -1 : 1;
    }
    return (left.begin < left.end) - (right.begin < right.end);
}

int foldedOrder(void*, int leftBytes, const void* left, int rightBytes, const void* right)
{
    const Text a{static_cast<const Byte*>(left), static_cast<const Byte*>(left) + leftBytes};
    const Text b{static_cast<const Byte*>(right), static_cast<const Byte*>(right) + rightBytes};
    if (const int letters = compareBy(a, b, baseLetter))
        return letters;
    if (const int accents = compareBy(a, b, caseFolded))
        return accents;
    return -compareBy(a, b, asStored); // lower case before upper case
}

// "%" any run, "_" any one character, `escape` (0 for none) makes the next one a literal; a
// failed literal takes the walk back to the last "%", which then covers one character more.
bool likeMatches(Text pattern, Text text, char32_t escape)
{
    const Byte* p = pattern.begin;
    const Byte* t = text.begin;
    const Byte* afterRun = nullptr; // the pattern after the last "%"
    const Byte* runText = nullptr;  // where the text stood when it was met
    while (t < text.end) {
        if (p < pattern.end) {
            char32_t wanted = nextPoint(p, pattern.end);
            const bool literal = escape && wanted == escape && p < pattern.end;
            if (literal)
                wanted = nextPoint(p, pattern.end);
            if (!literal && wanted == '%') {
                afterRun = p;
                runText = t;
                continue;
            }
            const Byte* next = t;
            const char32_t got = nextPoint(next, text.end);
            if ((!literal && wanted == '_') || caseFolded(wanted) == caseFolded(got)) {
                t = next;
                continue;
            }
        }
        if (!afterRun)
            return false;
        p = afterRun;
        nextPoint(runText, text.end);
        t = runText;
    }
    while (p < pattern.end) {
        if (nextPoint(p, pattern.end) != '%')
            return false;
    }
    return true;
}

void likeFunction(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    for (int i = 0; i < count; ++i) {
        if (sqlite3_value_type(arguments[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    char32_t escape = 0;
    if (count == 3) {
        Text escapeText = textOf(arguments[2]);
        escape =
            escapeText.begin < escapeText.end ? nextPoint(escapeText.begin, escapeText.end) : 0;
    }
    sqlite3_result_int(context, likeMatches(textOf(arguments[0]), textOf(arguments[1]), escape));
}

void shortDateFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const Text stored = textOf(arguments[0]);
    const auto size = stored.end - stored.begin;
    const auto digits = [&stored](int from, int count) {
        for (int i = from; i < from + count; ++i) {
            if (stored.begin[i] < '0' || stored.begin[i] > '9')
                return false;
        }
        return true;
    };
    if (sqlite3_value_type(arguments[0]) != SQLITE_TEXT || size < 10 ||
        (size > 10 && stored.begin[10] != ' ') || !digits(0, 4) || stored.begin[4] != '-' ||
        !digits(5, 2) || stored.begin[7] != '-' || !digits(8, 2)) {
        sqlite3_result_null(context);
        return;
    }
    const Byte* s = stored.begin;
    const char shown[10] = {char(s[8]), char(s[9]), '/',        char(s[5]), char(s[6]),
                            '/',        char(s[0]), char(s[1]), char(s[2]), char(s[3])};
    sqlite3_result_text(context, shown, sizeof shown, SQLITE_TRANSIENT);
}

} // namespace

bool installFoldingText(sqlite3* connection)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function_v2(connection, "like", 2, flags, nullptr, likeFunction, nullptr,
                                      nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(connection, "like", 3, flags, nullptr, likeFunction, nullptr,
                                      nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(connection, "SHORTDATE", 1, flags, nullptr, shortDateFunction,
                                      nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_collation_v2(connection, foldedCollation, SQLITE_UTF8, nullptr,
                                       foldedOrder, nullptr) == SQLITE_OK;
}

} // namespace bench
