#include "platform/grid/GridTheme.h"

#include <algorithm>
#include <cmath>

namespace platform::grid {

namespace {

// The relative luminance of an sRGB colour: its channels made linear and weighted by how bright
// the eye finds each.
double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor& back, const QColor& preferred, const QColor& fallback)
{
    if (contrastRatio(preferred, back) >= readableContrast)
        return preferred;
    if (contrastRatio(fallback, back) >= readableContrast)
        return fallback;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, back) >= contrastRatio(white, back) ? black : white;
}

GridTheme GridTheme::fromPalette(const QPalette& palette)
{
    GridTheme theme;
    theme.captionBackColor = palette.color(QPalette::Button);
    theme.captionForeColor = palette.color(QPalette::ButtonText);
    theme.headBackColor = palette.color(QPalette::Button);
    theme.headForeColor = palette.color(QPalette::ButtonText);
    theme.footerBackColor = palette.color(QPalette::Button);
    theme.footerForeColor = palette.color(QPalette::ButtonText);
    theme.evenRowBackColor = palette.color(QPalette::Base);
    theme.oddRowBackColor = palette.color(QPalette::AlternateBase);
    theme.foreColor = palette.color(QPalette::Text);
    theme.highlightBackColor = palette.color(QPalette::Highlight);
    theme.highlightForeColor = palette.color(QPalette::HighlightedText);
    theme.deadAreaBackColor = palette.color(QPalette::Dark);
    theme.gridLineColor = palette.color(QPalette::Mid);
    return theme;
}

QColor GridTheme::currentRowBackColor() const
{
    const auto standsApart = [this](const QColor& colour) {
        return contrastRatio(colour, evenRowBackColor) >= distinctRowContrast &&
               (!alternatingRows || contrastRatio(colour, oddRowBackColor) >= distinctRowContrast);
    };
    const QColor highlight = highlightBackColor.toRgb();
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor towards =
        contrastRatio(highlight, black) >= contrastRatio(highlight, white) ? black : white;
    constexpr int steps = 20;
    QColor shaded = highlight;
    for (int step = 1; step <= steps && !standsApart(shaded); ++step) {
        const auto mix = [&](int from, int to) { return from + (to - from) * step / steps; };
        shaded =
            QColor(mix(highlight.red(), towards.red()), mix(highlight.green(), towards.green()),
                   mix(highlight.blue(), towards.blue()));
    }
    return shaded;
}

QColor GridTheme::currentRowForeColor() const
{
    return readableOn(currentRowBackColor(), highlightForeColor, foreColor);
}

QPalette GridTheme::captionPalette(QPalette palette) const
{
    palette.setColor(QPalette::Window, captionBackColor);
    palette.setColor(QPalette::WindowText, captionForeColor);
    return palette;
}

} // namespace platform::grid
