#pragma once

#include <QString>

class QComboBox;
class QLineEdit;

namespace platform {

// A box takes a new text only when it reads otherwise: setting a text lays the box out again,
// and takes the user's selection and cursor with it, even when the text is the same. A box the
// user is not in then shows the start of a text too long for it.
void showText(QLineEdit& box, const QString& text);
// An editable drop-down's text as above; either way what it shows is no longer the user's typing.
void showEditText(QComboBox& box, const QString& text);

} // namespace platform
