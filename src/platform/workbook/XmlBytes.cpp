/*
 * Writes a part's XML as UTF-8 bytes. Text is encoded straight into the buffer, and numbers and
 * cell names are formatted in small stack arrays. Element text gets entities for &, < and >, and
 * the `_xHHHH_` form for characters XML can't hold and for a literal "_xHHHH_". Attribute values
 * get entities only, for &, < and ", so an attribute written here must sit in double quotes.
 */
#include "platform/workbook/XmlBytes.h"

#include "platform/workbook/PackageParts.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform::workbook::sheet {

namespace {

// A "_xHHHH_" in the text itself, which a reader would take for an escaped character.
bool looksEscaped(QStringView text, qsizetype i)
{
    // True when the seven characters from `i` are "_x", four characters and "_", and
    // package::decodeEscapes turns them into a single character; the seven characters must fit
    // inside `text`.
    return text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_' &&
           package::decodeEscapes(text.mid(i, 7).toString()).size() == 1;
}

bool needsPackageEscape(char16_t c)
{
    // Tab and newline are allowed as they are. Carriage return and every other control character
    // below 0x20 is escaped, as are U+FFFE and U+FFFF; U+0001 is written "_x0001_".
    return (c < 0x20 && c != u'\t' && c != u'\n') || c == 0xFFFE || c == 0xFFFF;
}

const char* entityFor(char16_t c, bool inAttribute)
{
    switch (c) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        // '>' needs no entity inside an attribute, and '"' needs none in element text.
        return inAttribute ? nullptr : "&gt;";
    case u'"':
        return inAttribute ? "&quot;" : nullptr;
    default:
        return nullptr;
    }
}

} // namespace

void XmlBytes::text(QStringView text)
{
    const qsizetype at = out.size();
    // requiredSpace is an upper bound, so the buffer is grown by it and then cut back to the bytes
    // the encoder actually wrote.
    out.resize(at + encoder.requiredSpace(text.size()));
    char* end = encoder.appendToBuffer(out.data() + at, text);
    out.resize(end - out.constData());
}

// Characters XML can't hold (and a literal "_xHHHH_") are written as "_xHHHH_", as the package
// format wants; runs of plain characters go to the buffer in one piece.
void XmlBytes::escapedText(QStringView value)
{
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        const char* entity = entityFor(c, false);
        // For "a_x0041_b", the '_' at index 1 begins an escape-shaped run and is written
        // "_x005F_". The rest, "x0041_b", stays plain, so a reader decodes the original text.
        const bool packageEscape = needsPackageEscape(c) || (c == u'_' && looksEscaped(value, i));
        if (!entity && !packageEscape)
            continue;
        text(value.mid(plainStart, i - plainStart));
        plainStart = i + 1;
        if (entity) {
            literal(entity);
            continue;
        }
        char hex[8];
        // A char16_t is at most FFFF, so the result is always seven characters; the eighth byte
        // holds the terminating zero.
        std::snprintf(hex, sizeof hex, "_x%04X_", unsigned(c));
        literal(hex);
    }
    text(value.mid(plainStart));
}

void XmlBytes::escapedAttribute(QStringView value)
{
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char* entity = entityFor(value[i].unicode(), true);
        if (!entity)
            continue;
        text(value.mid(plainStart, i - plainStart));
        literal(entity);
        plainStart = i + 1;
    }
    text(value.mid(plainStart));
}

void XmlBytes::integer(int value)
{
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr - digits);
}

void XmlBytes::number(double value)
{
    char digits[40];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    // Below 2^53, or when to_chars already chose exponent notation, the shortest form is written
    // as it is.
    if (std::fabs(value) < 0x1p53 || std::memchr(digits, 'e', written.ptr - digits)) {
        out.append(digits, written.ptr - digits);
        return;
    }
    // A whole number past 2^53 in plain digits: its shortest digits padded with zeros, as Qt
    // writes it, rather than every digit of the binary value.
    const auto scientific =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific);
    const char* exponentMark =
        static_cast<const char*>(std::memchr(digits, 'e', scientific.ptr - digits));
    int exponent = 0;
    // Skips 'e' and the exponent's sign; the sign is '+', since the magnitude is at least 2^53.
    std::from_chars(exponentMark + 2, scientific.ptr, exponent);
    int digitCount = 0;
    for (const char* c = digits; c < exponentMark; ++c) {
        if (*c == '-' || std::isdigit(static_cast<unsigned char>(*c)))
            out.append(*c);
        digitCount += std::isdigit(static_cast<unsigned char>(*c)) ? 1 : 0;
    }
    // For 2^60 the scientific form is 1.152921504606847e+18, which gives 16 digits. Zeros are
    // added until there are exponent + 1 = 19 digits, giving "1152921504606847000".
    for (; digitCount <= exponent; ++digitCount)
        out.append('0');
}

void XmlBytes::cellName(CellAddress address)
{
    char letters[4];
    int count = 0;
    // Letters are built least significant first in bijective base 26, so column 0 is "A", 25 is
    // "Z" and 26 is "AA". Column 27 gives n = 28, then 'B', then n = 1, then 'A', so the name is
    // "AB".
    for (int n = address.column + 1; n > 0; n = (n - 1) / 26)
        letters[count++] = char('A' + (n - 1) % 26);
    while (count > 0)
        out.append(letters[--count]);
    integer(address.row + 1);
}

} // namespace platform::workbook::sheet
