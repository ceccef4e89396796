#include "platform/print/PrintedNumber.h"

#include <QFontMetricsF>

#include <algorithm>

namespace platform::print {

namespace {

double advanceOf(const QString& number, const QFont& font, QPaintDevice* device)
{
    return QFontMetricsF(font, device).horizontalAdvance(number);
}

QFont smallerInPixels(const QString& number, QFont font, QPaintDevice* device, double width,
                      double needed)
{
    int size = font.pixelSize();
    if (size <= 1)
        return font;
    // Pixel sizes step by whole pixels; a fraction of the size is a fraction of the width.
    size = std::max(1, int(size * width / needed));
    font.setPixelSize(size);
    while (size > 1 && advanceOf(number, font, device) > width)
        font.setPixelSize(--size);
    return font;
}

QFont smallerInPoints(const QString& number, QFont font, QPaintDevice* device, double width,
                      double needed)
{
    // Glyphs are not scaled exactly with the size: a step of a hundredth more where it falls short.
    double size = font.pointSizeF() * width / needed;
    font.setPointSizeF(size);
    while (size > 1 && advanceOf(number, font, device) > width) {
        size *= 0.99;
        font.setPointSizeF(size);
    }
    return font;
}

} // namespace

QFont printedFont(const QString& number, const QFont& font, QPaintDevice* device, double width)
{
    const double needed = advanceOf(number, font, device);
    if (needed <= width)
        return font;
    return font.pixelSize() > 0 ? smallerInPixels(number, font, device, width, needed)
                                : smallerInPoints(number, font, device, width, needed);
}

} // namespace platform::print
