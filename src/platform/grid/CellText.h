#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <optional>

class QFontMetrics;
class QWidget;

namespace platform::grid {

// What a cell, a footer or a heading shows of its text in the width it has. Text is cut at the
// edge; a number is never cut, as the digits left would read as another number: on screen one
// that does not fit shows whole in a smaller font, down to the least size that reads well, and
// past that as "###", as spreadsheets show it, or "#" where "###" does not fit either, so that a
// cell holding a value never looks like an empty one; its tip gives the whole number. On paper,
// which has no tips, it is printed whole in a smaller font (platform/print).
struct FittedText {
    QString text;        // the whole text
    bool number = false; // it is a number, never cut
    bool cut = false;    // it does not fit in the font it was measured in
    // A number that does not fit even in a smaller font: the mark that fits stands for it, none
    // in a room too narrow even for "#".
    bool marked = false;
    QString mark = {};
    std::optional<QFont> smallerFont = {}; // a number that fits only in a smaller font shows in it

    QString shown() const;
    // The whole text of a number that does not fit in its font, or of a text cut where the grid
    // gives tips for cut text; empty otherwise.
    QString tip(bool cutTextTips) const;
};

inline constexpr QStringView tooWideMark = u"###";
// The mark of a room too narrow for "###".
inline constexpr QStringView narrowMark = u"#";

// A number is shown smaller down to this size, which still reads well on a screen.
inline constexpr qreal leastNumberPointSize = 7;

// The space, in pixels, between a cell's or a footer's text and its left and right edges.
inline constexpr int textMargin = 3;

// The text fitted to `width` in `font`: a number that does not fit is tried in smaller sizes, half
// a point at a time, before the mark stands for it.
FittedText fitText(const QString& text, bool number, const QFont& font, int width);
// The same, measured in the font of `metrics` alone: a number that does not fit is marked.
FittedText fitText(const QString& text, bool number, const QFontMetrics& metrics, int width);

// The part of a cell's or a footer's text area a number is fitted and drawn in: the part
// between the edges of its view, from `viewLeft` to `viewRight` and less the margin kept at
// each. A cell that runs past an edge of its view ends there for a number: the digits beyond
// would fall out of view and leave another number, so the number shows whole in the part in
// view or as the mark.
QRect numberArea(const QRect& area, int viewLeft, int viewRight);

// The part of a widget its window shows, in its own coordinates: its rectangle less what the
// widgets around it cut off (a grid in a scrolling area shows only the area's part of it). The
// whole rectangle when none of it shows, as when it is painted away from the screen.
QRect shownPart(const QWidget& widget);

// Whether a footer's or a heading's text is a number ("51768,07", "R$ 1.500,00", "12,50%"); an
// item's code ("01", "01.02") is not one.
bool readsAsNumber(const QString& text);

} // namespace platform::grid
