#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace shell {

// The sand of the design's dialogs, strips and the diary's windows.
inline const QColor sand(241, 226, 139);

// A colour number of the settings files: decimal digits or "&H" hexadecimal digits of a
// 32-bit value in blue-green-red order (0x00BBGGRR). Anything else is no colour.
std::optional<QColor> colourFromNumberText(const QString& text);

} // namespace shell
