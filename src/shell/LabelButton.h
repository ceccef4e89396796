#pragma once

class QKeyEvent;
class QRect;
class QWidget;

namespace shell {

// Shows a label that a window uses as a button (a panel, a picture) to assistive technology as
// a push button: named by its caption or else its tooltip, pressed by the press action, which
// runs the widget's click() slot.
void presentAsButton(QWidget& label);

// Whether the key clicks such a label while it has the focus: Space or Enter, unmodified.
bool pressesButton(const QKeyEvent& key);

// Draws the dotted focus frame of such a label over what it painted, inside `frame`, while it
// has the focus.
void paintFocusFrame(QWidget& label, const QRect& frame);

} // namespace shell
