#include "shell/FontFit.h"

#include <QFontMetrics>
#include <QLabel>

namespace shell {

namespace {

constexpr qreal smallestPointSize = 5;
constexpr qreal pointSizeStep = 0.5;

} // namespace

QFont largestFittingFont(QFont font, const std::function<bool(const QFont&)>& fits)
{
    while (!fits(font) && font.pointSizeF() - pointSizeStep >= smallestPointSize)
        font.setPointSizeF(font.pointSizeF() - pointSizeStep);
    return font;
}

void fitLabelFont(QLabel& label, const QFont& designed)
{
    const QRect room = label.contentsRect();
    const int flags = label.wordWrap() ? Qt::TextWordWrap : 0;
    const auto fits = [&](const QFont& candidate) {
        const QSize needed =
            QFontMetrics(candidate)
                .boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, label.text())
                .size();
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    const QFont font = largestFittingFont(designed, fits);
    label.setFont(font);
    label.setToolTip(fits(font) ? QString() : label.text());
}

} // namespace shell
