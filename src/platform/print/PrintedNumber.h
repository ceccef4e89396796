#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace platform::print {

// A number on paper is printed whole, as the digits left of a cut number would read as another
// number and paper has no tips to give the rest: one too wide for its room is printed in a
// smaller font. The font the number is printed in on the device to show whole in `width` (in
// the device's pixels): the font itself when the number fits, else the largest smaller size that
// holds it, in whole pixels for a font sized in pixels.
QFont printedFont(const QString& number, const QFont& font, QPaintDevice* device, double width);

} // namespace platform::print
