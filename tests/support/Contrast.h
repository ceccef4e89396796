#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>

// The contrast ratio of two colours as the Web Content Accessibility Guidelines define it: the
// relative luminances of the two, each plus 0.05, the lighter over the darker (1 to 21).
inline double wcagContrast(const QColor& first, const QColor& second)
{
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double one = luminance(first) + 0.05;
    const double other = luminance(second) + 0.05;
    return std::max(one, other) / std::min(one, other);
}

// What the window paints behind its labels: the window grabbed with every label hidden.
inline QImage backgroundBehindLabels(QWidget& window)
{
    const auto labels = window.findChildren<QLabel*>();
    QList<QLabel*> shown;
    for (QLabel* label : labels)
        if (label->isVisibleTo(&window)) {
            shown.append(label);
            label->hide();
        }
    const QImage background = window.grab().toImage();
    for (QLabel* label : shown)
        label->show();
    return background;
}

// The least contrast of a label's text colour against the pixels painted behind the label.
inline double leastContrastBehind(const QLabel& label, const QImage& background)
{
    const QColor text = label.palette().color(QPalette::WindowText);
    const QRect area = label.geometry().intersected(background.rect());
    double least = 21;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            least = std::min(least, wcagContrast(text, background.pixelColor(x, y)));
    return least;
}
