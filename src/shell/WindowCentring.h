#pragma once

class QWidget;

namespace shell {

// Places a window as it loads: centred horizontally on its screen, 50 twips below the top.
// Nothing is clamped: a window wider than the screen gets a negative left edge.
void CentreForm(QWidget& form);

} // namespace shell
