#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

// A text as a widget paints it, read from the painting itself: each string handed to the paint
// engine, with the characters of it that land whole inside what the painter lets through (its
// clip, the widget's own bounds and those of every widget around it).
struct DrawnText {
    QString text;             // as handed to the painter
    QFont font;               // it was drawn in
    QColor colour;            // of the pen it was drawn with
    QString visible;          // the characters painted whole where they can be seen, in order
    bool glyphCut = false;    // a character painted partly inside and partly outside
    QRect box;                // of the visible characters, in the window's coordinates
    QRect rect;               // of the whole text as drawn, in the window's coordinates
    QPointer<QWidget> widget; // the widget that drew it
};

// Everything the window of `widget` paints, the window as it stands on the screen, in the order
// painted.
QList<DrawnText> drawnTexts(QWidget& widget);

// What the window shows within `area` of `widget` (the visible characters of every text whose
// visible part lies there, left to right), with "[cut]" after a character painted in part.
QString drawnIn(QWidget& widget, const QRect& area);
// The same read from texts the window has already painted (drawnTexts()), for a test that reads
// many areas of one painting.
QString paintedIn(const QList<DrawnText>& texts, const QWidget& widget, const QRect& area);
// The texts themselves whose visible part lies within `area`, left to right.
QList<DrawnText> paintedWithin(const QList<DrawnText>& texts, const QWidget& widget,
                               const QRect& area);

// How far a drawn text stands out from what is painted behind it: the contrast (1 to 21) of its
// colour against the colour most pixels of its rectangle show in `window`, the text's window as
// grabbed. A text in its background's colour is drawn but cannot be read (1).
double contrastBehind(const DrawnText& drawn, const QImage& window);

// What keeps `area` of `widget` from showing the number `expected` as a number must show: the
// characters painted whole there must be `expected`, or "###" (in a narrow room "#") with
// `expected` in the tip where the pointer rests in the area's middle; a room too narrow even for
// "#" may show nothing, with the same tip. Empty when it shows so; otherwise what it shows,
// "[cut]" after a character painted in part.
QString numberShownFault(QWidget& widget, const QRect& area, const QString& expected);

// What the screen shows of a part of the widget: its window's pixels there as last painted.
QImage onScreen(const QWidget& widget, const QRect& part);
// Whether the screen shows the part of the widget in sight as a fresh paint of it would:
// nothing left over from before a scroll.
bool showsAsPaintedAfresh(QWidget& widget);
