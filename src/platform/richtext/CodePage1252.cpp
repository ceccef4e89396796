/*
 * Converts between Windows-1252 bytes and Qt characters. Bytes 0x80 to 0x9F go through a lookup
 * table; every other byte keeps its Latin-1 code point. decodeRtfFile decodes a whole byte array
 * one byte at a time.
 */
#include "platform/richtext/CodePage1252.h"

#include "platform/richtext/Rtf.h"

#include <QByteArray>

#include <array>

namespace platform::rtf {

namespace {

// Bytes 0x80 to 0x9F, where Windows-1252 differs from Latin-1; 0 marks an unassigned byte.
constexpr std::array<char16_t, 32> upperControlRange = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000, // 0x88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178, // 0x98
};

} // namespace

QChar fromWindows1252(uchar byte)
{
    // The table holds the 32 bytes from 0x80, so byte minus 0x80 indexes it.
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(upperControlRange[byte - 0x80]);
    return QChar(byte);
}

std::optional<uchar> toWindows1252(QChar character)
{
    const char16_t code = character.unicode();
    // ASCII and 0xA0 to 0xFF map to the same byte value.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return uchar(code);
    // The reverse lookup is a linear search of the table, skipping its zero entries.
    for (std::size_t i = 0; i < upperControlRange.size(); ++i) {
        if (upperControlRange[i] != 0 && upperControlRange[i] == code)
            return uchar(0x80 + i);
    }
    return std::nullopt;
}

QString decodeRtfFile(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const QChar character = fromWindows1252(uchar(byte));
        // A byte the code page leaves unassigned becomes U+FFFD, while a real zero byte stays a
        // null character.
        text.append(character.isNull() && byte != 0 ? QChar(QChar::ReplacementCharacter)
                                                    : character);
    }
    return text;
}

} // namespace platform::rtf
