#pragma once

#include <QRect>
#include <QString>

class QFontMetrics;

namespace platform::grid {

// What a cell, a footer or a heading shows of its text in the width it has. Text is cut at the
// edge; a number is never cut, as the digits left would read as another number: on screen one
// that does not fit shows as "###", as spreadsheets show it, and its tip gives the whole number;
// on paper, which has no tips, it is printed whole in a smaller font (platform/print).
struct FittedText {
    QString text;        // the whole text
    bool cut = false;    // it does not fit
    bool marked = false; // a number that does not fit: the mark stands for it

    QString shown() const;
    // The whole text where the mark stands for it, or where it is cut and the grid gives tips
    // for cut text; empty otherwise.
    QString tip(bool cutTextTips) const;
};

inline constexpr QStringView tooWideMark = u"###";

// The space, in pixels, between a cell's or a footer's text and its left and right edges.
inline constexpr int textMargin = 3;

FittedText fitText(const QString& text, bool number, const QFontMetrics& metrics, int width);

// The part of a cell's text area a number is fitted and drawn in. A cell that runs past the
// right edge of its view ends there for a number: right-aligned text would fall out of view
// digits first, so the number shows whole in the part in view or as the mark.
QRect numberArea(const QRect& area, int viewWidth);

// Whether a footer's or a heading's text is a number ("51768,07", "R$ 1.500,00", "12,50%").
bool readsAsNumber(const QString& text);

} // namespace platform::grid
