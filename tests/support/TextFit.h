#pragma once

#include <QPoint>
#include <QStringList>

class QAbstractScrollArea;
class QWidget;

// The texts a window's visible controls cannot show whole in the room they have, measured with
// the font each control really uses: labels (wrapped ones in their height), push buttons, check
// boxes and radio buttons, the headings of tables and grids (a heading that wraps
// may take as many lines as its height holds, breaking between words only; one partly out of
// view passes when the part in view holds it or its tip gives the whole text, one wholly out of
// view is scrolled away), tab captions, status bars and the items of the lists that choice boxes
// drop down. A control's room is clipped by the widgets around it, so a control that sticks out of
// its window is cut too; what lies in a scroll area counts whole, since it scrolls into view. A
// label the window elides on purpose ("…" in it) passes when its tip holds the whole text.
// Each cut reads "control \"text\": needs WxH, has WxH".
QStringList cutTexts(const QWidget& window);
// The values of a window's visible line edits that their boxes cannot show whole, measured as
// the box lays its text out (frame, text margins and the two pixels it keeps on each side).
QStringList cutBoxValues(const QWidget& window);
// The tip a view's viewport shows where the pointer rests at `pos`; empty without one. The tip
// is closed at once, so the next question cannot read it again.
QString tipAt(const QAbstractScrollArea& view, QPoint pos);
// The same for any widget: the tip it shows where the pointer rests at `pos`.
QString tipOver(QWidget& widget, QPoint pos);
