#pragma once

class QWidget;

namespace platform {

// A click on the box while it takes no typing (disabled) takes the keyboard focus from whatever
// box of its window held it: what the user types next, meant for the box clicked, then lands in
// no box at all instead of one the user did not choose.
void clickWhileDisabledLeavesNoFocus(QWidget& box);

} // namespace platform
