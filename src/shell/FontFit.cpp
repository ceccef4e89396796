/*
 * Shrinks fonts until text fits a widget. largestFittingFont lowers a font's point size in fixed
 * steps while a caller's test fails. fitLabelFont builds that test from a label's contents
 * rectangle and wrap setting, and textFitsButton checks a list of captions against a button's
 * contents width in a given font.
 */
#include "shell/FontFit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace shell {

namespace {

constexpr qreal smallestPointSize = 5;
constexpr qreal pointSizeStep = 0.5;

} // namespace

QFont largestFittingFont(QFont font, const std::function<bool(const QFont&)>& fits)
{
    // The loop never goes under the floor. From 6 points it tries 5.5 and 5, then stops because
    // 4.5 is below 5; from 5.2 it takes no step at all.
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
    // The test runs again because the returned font is also the one handed back when no size
    // fitted.
    label.setToolTip(fits(font) ? QString() : label.text());
}

bool textFitsButton(const QPushButton& button, const QFont& font, const QStringList& captions)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    const int room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
    const QFontMetrics metrics(font);
    return std::all_of(captions.begin(), captions.end(), [&](const QString& caption) {
        return metrics.horizontalAdvance(caption) <= room;
    });
}

} // namespace shell
