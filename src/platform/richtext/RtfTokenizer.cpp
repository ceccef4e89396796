/*
 * Splits RTF text into tokens, handed out one per call to next(): group brackets, control words
 * with optional integer parameters, control symbols, \'hh bytes and runs of plain text. A single
 * position into the input view carries over between calls, so each call resumes where the last one
 * stopped. Raw line ends between tokens are dropped, while a backslash before a line end yields a
 * '\n' symbol, which the reader takes as a paragraph end. Reaching the end of the input, even
 * right after a backslash, gives an End token.
 */
#include "platform/richtext/RtfTokenizer.h"

#include <QString>

#include <algorithm>
#include <limits>

namespace platform::rtf {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c)
{
    if (isAsciiDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Only kind and character are set; every other field keeps RtfToken's defaults.
RtfToken token(RtfToken::Kind kind, QChar character = {})
{
    RtfToken token;
    token.kind = kind;
    token.character = character;
    return token;
}

// A run stops at everything next() handles itself, so raw line ends never reach the text.
bool endsTextRun(QChar c)
{
    return c == u'{' || c == u'}' || c == u'\\' || c == u'\r' || c == u'\n';
}

} // namespace

RtfToken RtfTokenizer::next()
{
    while (position < input.size()) {
        switch (input[position].unicode()) {
        case u'{':
            ++position;
            return token(RtfToken::Kind::GroupStart);
        case u'}':
            ++position;
            return token(RtfToken::Kind::GroupEnd);
        case u'\\':
            ++position;
            return control();
        // Line ends in the file only lay out its source, so they are dropped rather than read as
        // text.
        case u'\r':
        case u'\n':
            ++position;
            continue;
        default:
            return textRun();
        }
    }
    return token(RtfToken::Kind::End);
}

RtfToken RtfTokenizer::textRun()
{
    const qsizetype start = position;
    while (position < input.size() && !endsTextRun(input[position]))
        ++position;
    RtfToken run = token(RtfToken::Kind::Text);
    run.text = input.sliced(start, position - start);
    return run;
}

RtfToken RtfTokenizer::control()
{
    // A lone backslash at the very end of the input ends the input.
    if (position >= input.size())
        return token(RtfToken::Kind::End);
    if (isAsciiLetter(input[position]))
        return word();
    const QChar symbol = input[position++];
    if (symbol == u'\'')
        return hexByte();
    // Backslash-CR becomes '\n', so either form of line end gives the same paragraph symbol.
    return token(RtfToken::Kind::Symbol, symbol == u'\r' ? QChar(u'\n') : symbol);
}

RtfToken RtfTokenizer::word()
{
    const qsizetype start = position;
    while (position < input.size() && isAsciiLetter(input[position]))
        ++position;
    RtfToken result = token(RtfToken::Kind::Word);
    result.word = input.sliced(start, position - start);
    result.parameter = parameter();
    // The one space after a word only ends it: "\b bold" gives the word b, then the text "bold".
    if (position < input.size() && input[position] == u' ')
        ++position;
    // Binary data is skipped here, where its length is known, so its bytes never read as text.
    if (result.word == QLatin1String("bin") && result.parameter.value_or(0) > 0)
        position += std::min<qsizetype>(*result.parameter, input.size() - position);
    return result;
}

std::optional<int> RtfTokenizer::parameter()
{
    // A minus counts only before a digit: in "\li-x" the word has no parameter and "-x" is read as
    // text.
    const bool negative =
        position + 1 < input.size() && input[position] == u'-' && isAsciiDigit(input[position + 1]);
    if (negative)
        ++position;
    if (position >= input.size() || !isAsciiDigit(input[position]))
        return std::nullopt;
    constexpr long long limit = std::numeric_limits<int>::max();
    long long value = 0;
    // Digits are clamped as they accumulate, so "\fs99999999999" gives 2147483647 instead of
    // overflowing.
    for (; position < input.size() && isAsciiDigit(input[position]); ++position)
        value = std::min(limit, value * 10 + (input[position].unicode() - u'0'));
    return int(negative ? -value : value);
}

RtfToken RtfTokenizer::hexByte()
{
    int value = 0;
    for (int digits = 0; digits < 2; ++digits) {
        const int digit = position < input.size() ? hexValue(input[position]) : -1;
        // Without two hex digits the token is a '\'' symbol, which the reader ignores; "\'e9"
        // gives byte 14*16+9 = 233.
        if (digit < 0)
            return token(RtfToken::Kind::Symbol, u'\'');
        value = value * 16 + digit;
        ++position;
    }
    RtfToken byte = token(RtfToken::Kind::Byte);
    byte.byte = uchar(value);
    return byte;
}

} // namespace platform::rtf
