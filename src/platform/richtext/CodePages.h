#pragma once

#include <QChar>

#include <optional>

namespace platform::rtf {

// The code page of Western European text, which RTF text is in when it declares none or one
// this layer does not know.
constexpr int westernCodePage = 1252;

// The single-byte Windows code page a font's character set (\fcharsetN) stands for; nothing
// for the ANSI and default sets, whose text is in the document's code page, and for sets this
// layer does not read.
std::optional<int> codePageOfCharset(int charset);

// The character a byte stands for in a code page: 874 or 1250 to 1258, any other read as
// Windows-1252; a null QChar for a byte the code page leaves unassigned.
QChar fromCodePage(int codePage, uchar byte);

// The Windows-1252 byte of a character, when the code page has one.
std::optional<uchar> toWindows1252(QChar character);

} // namespace platform::rtf
