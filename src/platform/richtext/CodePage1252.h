#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace platform::rtf {

// The character a Windows-1252 byte stands for; a null QChar for the five bytes the code
// page leaves unassigned.
QChar fromWindows1252(uchar byte);

// The Windows-1252 byte of a character, when the code page has one.
std::optional<uchar> toWindows1252(QChar character);

} // namespace platform::rtf
