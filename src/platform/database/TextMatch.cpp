#include "platform/database/TextMatch.h"
#include "platform/database/DatabaseShared.h"
#include "platform/database/FoldedText.h"
#include "platform/locale/Numbers.h"

#include <QSqlDatabase>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <span>

namespace platform::db {

namespace {

QList<uint> foldedCodePoints(const QString& text)
{
    return text.toCaseFolded().toUcs4();
}

// The text's code points as QString::toUcs4() gives them, without a heap copy for short texts.
QVarLengthArray<char32_t, 256> codePointsOf(QStringView text)
{
    QVarLengthArray<char32_t, 256> points;
    eachCodePoint(text, [&points](char32_t point) { points.push_back(point); });
    return points;
}

// As foldedCodePoints(), folding each code point on its own as the whole text folds them.
QVarLengthArray<char32_t, 256> foldedPointsOf(QStringView text)
{
    QVarLengthArray<char32_t, 256> points;
    eachFoldedPoint(text, [&points](char32_t point) { points.push_back(point); });
    return points;
}

// The tag of a text's folded code points, as foldedTextTag() gives it.
class FoldedTag {
  public:
    void add(uint point) { hash = (hash ^ point) * 16777619U; }
    quint8 tag() const { return quint8(hash ^ (hash >> 8) ^ (hash >> 16) ^ (hash >> 24)); }

  private:
    quint32 hash = 2166136261U;
};

const char* textUtf8(sqlite3_value* value)
{
    return reinterpret_cast<const char*>(sqlite3_value_text(value));
}

QString textOf(sqlite3_value* value)
{
    const char* utf8 = textUtf8(value);
    return QString::fromUtf8(utf8, sqlite3_value_bytes(value));
}

// like(pattern, text [, escape]) as the engine calls it for "text LIKE pattern [ESCAPE e]".
// The pattern is read once per statement and kept with it while it stays the same.
void likeFunction(sqlite3_context* context, int argumentCount, sqlite3_value** arguments)
{
    for (int i = 0; i < argumentCount; ++i) {
        if (sqlite3_value_type(arguments[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    QChar escape;
    if (argumentCount == 3) {
        const char* escapeUtf8 = textUtf8(arguments[2]);
        if (escapeUtf8 && sqlite3_value_bytes(arguments[2]) == 1 &&
            static_cast<unsigned char>(*escapeUtf8) < 0x80) {
            escape = QLatin1Char(*escapeUtf8); // the usual "\", read without a copy
        } else {
            const QString escapeText = textOf(arguments[2]);
            if (escapeText.size() != 1) {
                sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
                return;
            }
            escape = escapeText.front();
        }
    }
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0));
    if (!pattern || pattern->escape() != escape) {
        pattern = new LikePattern(textOf(arguments[0]), escape);
        sqlite3_set_auxdata(context, 0, pattern,
                            [](void* kept) { delete static_cast<LikePattern*>(kept); });
        // The engine may drop it at once; it must then be asked again.
        pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0));
        if (!pattern) {
            const LikePattern once(textOf(arguments[0]), escape);
            sqlite3_result_int(context, once.matchesUtf8(textUtf8(arguments[1]),
                                                         sqlite3_value_bytes(arguments[1])));
            return;
        }
    }
    sqlite3_result_int(
        context, pattern->matchesUtf8(textUtf8(arguments[1]), sqlite3_value_bytes(arguments[1])));
}

// The letter without its accents and case: "Á" and "a" give "a". The letters of Western
// languages are looked up in a table made once, as sorting calls this for every character.
char32_t baseLetterOf(char32_t point)
{
    for (QString parts = QChar::decomposition(point); !parts.isEmpty();
         parts = QChar::decomposition(point))
        point = parts.toUcs4().constFirst();
    return QChar::toCaseFolded(point);
}

char32_t baseLetter(char32_t point)
{
    static const auto table = [] {
        std::array<char32_t, 0x250> letters{};
        for (char32_t p = 0; p < letters.size(); ++p)
            letters[p] = baseLetterOf(p);
        return letters;
    }();
    return point < table.size() ? table[point] : baseLetterOf(point);
}

char32_t caseFolded(char32_t point)
{
    return QChar::toCaseFolded(point);
}

char32_t asIs(char32_t point)
{
    return point;
}

template <typename Points, typename Key>
int compareBy(const Points& left, const Points& right, Key key)
{
    const qsizetype common = std::min<qsizetype>(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char32_t l = key(left[i]);
        const char32_t r = key(right[i]);
        if (l != r)
            return l < r ? -1 : 1;
    }
    return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

// comparePortuguese() over code points (or ASCII bytes, where accents cannot differ).
template <typename Points> int comparePoints(const Points& left, const Points& right)
{
    if (const int letters = compareBy(left, right, baseLetter))
        return letters;
    if (const int accents = compareBy(left, right, caseFolded))
        return accents;
    // Lower case before upper case: the reverse of the code order.
    return -compareBy(left, right, asIs);
}

bool isAscii(const char* text, qsizetype bytes)
{
    return std::all_of(text, text + bytes,
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

uint asciiFolded(char c)
{
    return foldedPoint(static_cast<unsigned char>(c));
}

// The engine's collation callback over two UTF-8 texts; plain ASCII, by far the most common, is
// compared without a copy.
int portugueseCollationFunction(void*, int leftBytes, const void* left, int rightBytes,
                                const void* right)
{
    const auto* a = static_cast<const char*>(left);
    const auto* b = static_cast<const char*>(right);
    if (isAscii(a, leftBytes) && isAscii(b, rightBytes))
        return comparePoints(
            std::span(reinterpret_cast<const unsigned char*>(a), size_t(leftBytes)),
            std::span(reinterpret_cast<const unsigned char*>(b), size_t(rightBytes)));
    return comparePortuguese(QString::fromUtf8(a, leftBytes), QString::fromUtf8(b, rightBytes));
}

// shortdate(value): NULL for a NULL or a value that is not a stored date.
void shortDateFunctionBody(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) != SQLITE_TEXT) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray shown = shortDateText(textOf(arguments[0])).toUtf8();
    if (shown.isEmpty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, shown.constData(), int(shown.size()), SQLITE_TRANSIENT);
}

// numbersum(value, ...): never NULL.
void numberSumFunctionBody(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    double sum = 0;
    for (int argument = 0; argument < count; ++argument) {
        switch (sqlite3_value_type(arguments[argument])) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            sum += sqlite3_value_double(arguments[argument]);
            break;
        case SQLITE_TEXT:
            sum += readNumber(textOf(arguments[argument])).value_or(0);
            break;
        default:
            break;
        }
    }
    sqlite3_result_double(context, sum);
}

} // namespace

QString shortDateText(QStringView stored)
{
    const auto digitsAt = [stored](qsizetype from, qsizetype count) {
        for (qsizetype i = from; i < from + count; ++i) {
            if (!stored[i].isDigit())
                return false;
        }
        return true;
    };
    constexpr qsizetype dateLength = 10;
    if (stored.size() < dateLength || (stored.size() > dateLength && stored[dateLength] != u' ') ||
        !digitsAt(0, 4) || stored[4] != u'-' || !digitsAt(5, 2) || stored[7] != u'-' ||
        !digitsAt(8, 2))
        return {};
    return stored.mid(8, 2).toString() + u'/' + stored.mid(5, 2).toString() + u'/' +
           stored.mid(0, 4).toString();
}

int comparePortuguese(QStringView a, QStringView b)
{
    return comparePoints(codePointsOf(a), codePointsOf(b));
}

std::u32string portugueseSortKey(QStringView text)
{
    const QVarLengthArray<char32_t, 256> points = codePointsOf(text);
    std::u32string key(size_t(points.size()), U'\0');
    std::transform(points.begin(), points.end(), key.begin(), baseLetter);
    return key;
}

LikePattern::LikePattern(const QString& pattern, QChar escape) : escapeCharacter(escape)
{
    const QList<uint> patternPoints = foldedCodePoints(pattern);
    const uint escapePoint = escape.isNull() ? 0 : foldedCodePoints(QString(escape)).value(0);
    tokens.reserve(patternPoints.size());
    for (qsizetype i = 0; i < patternPoints.size(); ++i) {
        const uint point = patternPoints[i];
        if (escapePoint && point == escapePoint && i + 1 < patternPoints.size())
            tokens.push_back({patternPoints[++i], false, false});
        else
            tokens.push_back({point, point == '%', point == '_'});
    }
    FoldedTag literal;
    bool wildcards = false;
    for (const Token& token : tokens) {
        anyRun = anyRun || token.anyRun;
        fixedPoints += token.anyRun ? 0 : 1;
        wildcards = wildcards || token.anyRun || token.anyOne;
        literal.add(token.codePoint);
    }
    if (!wildcards)
        tag = literal.tag();
}

// Greedy walk that returns to the last "%" when a literal fails; `at(i)` is the text's i-th
// code point, case folded.
template <typename FoldedAt> bool LikePattern::walk(qsizetype textSize, FoldedAt at) const
{
    const auto count = static_cast<qsizetype>(tokens.size());
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype runToken = -1;
    qsizetype runText = 0;
    while (t < textSize) {
        if (p < count && tokens[p].anyRun) {
            runToken = p++;
            runText = t;
        } else if (p < count && (tokens[p].anyOne || tokens[p].codePoint == at(t))) {
            ++p;
            ++t;
        } else if (runToken >= 0) {
            p = runToken + 1;
            t = ++runText;
        } else {
            return false;
        }
    }
    while (p < count && tokens[p].anyRun)
        ++p;
    return p == count;
}

bool LikePattern::matches(const QString& text) const
{
    const QVarLengthArray<char32_t, 256> points = foldedPointsOf(text);
    return walk(points.size(), [&points](qsizetype i) { return points[i]; });
}

bool LikePattern::matchesUtf8(const char* text, qsizetype bytes) const
{
    // A code point takes one byte at least, a plain ASCII one exactly one: most texts of another
    // length than a pattern without "%" are told apart by it alone.
    if (bytes < fixedPoints)
        return false;
    // Plain ASCII, by far the most common, is folded byte by byte without a copy.
    if (isAscii(text, bytes))
        return (anyRun || bytes == fixedPoints) &&
               walk(bytes, [text](qsizetype i) { return asciiFolded(text[i]); });
    return matches(QString::fromUtf8(text, bytes));
}

// The code points matchesUtf8() reads.
quint8 foldedTextTag(QByteArrayView utf8)
{
    FoldedTag folded;
    if (isAscii(utf8.data(), utf8.size())) {
        for (const char c : utf8)
            folded.add(asciiFolded(c));
    } else {
        for (const char32_t point : foldedPointsOf(QString::fromUtf8(utf8)))
            folded.add(uint(point));
    }
    return folded.tag();
}

bool likeMatches(const QString& pattern, const QString& text, QChar escape)
{
    return LikePattern(pattern, escape).matches(text);
}

QString literalPattern(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            result += QLatin1Char('\\');
        result += c;
    }
    return result;
}

bool installTextMatch(const QSqlDatabase& connection)
{
    sqlite3* engine = engineHandle(connection);
    return engine && installTextMatch(engine);
}

bool installTextMatch(sqlite3* engine)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (const int arguments : {2, 3}) {
        if (sqlite3_create_function_v2(engine, "like", arguments, flags, nullptr, likeFunction,
                                       nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return sqlite3_create_function_v2(engine, shortDateFunction, 1, flags, nullptr,
                                      shortDateFunctionBody, nullptr, nullptr,
                                      nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(engine, numberSumFunction, -1, flags, nullptr,
                                      numberSumFunctionBody, nullptr, nullptr,
                                      nullptr) == SQLITE_OK &&
           sqlite3_create_collation_v2(engine, portugueseCollation, SQLITE_UTF8, nullptr,
                                       portugueseCollationFunction, nullptr) == SQLITE_OK;
}

} // namespace platform::db
