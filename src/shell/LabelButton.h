#pragma once

class QWidget;

namespace shell {

// Shows a label that a window uses as a button (a panel, a picture) to assistive technology as
// a push button: named by its caption or else its tooltip, pressed by the press action, which
// runs the widget's click() slot. As every button, it takes no keyboard focus.
void presentAsButton(QWidget& label);

} // namespace shell
