#pragma once

class QLineEdit;

namespace platform {

// Puts the focus in the box with its whole text selected, so that what the user types next
// replaces it. The text is selected here, not by the box as it takes the focus: a window that
// gets its activation back only once a message box has closed gives the focus with no Tab
// reason, and a box given it so keeps its cursor where it was.
void focusToRetype(QLineEdit& box);

} // namespace platform
