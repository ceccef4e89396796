#include "platform/window/ShownText.h"

#include <QComboBox>
#include <QLineEdit>

namespace platform {

namespace {

// A box the user is not in shows the start of a text too long for it, as a name reads from its
// start; the box the user is in keeps the cursor where the text ends.
void showStart(QLineEdit& box)
{
    if (box.window()->focusWidget() != &box)
        box.setCursorPosition(0);
}

} // namespace

void showText(QLineEdit& box, const QString& text)
{
    if (box.text() == text)
        return;
    box.setText(text);
    showStart(box);
}

void showEditText(QComboBox& box, const QString& text)
{
    QLineEdit* line = box.lineEdit();
    if (box.currentText() == text) {
        if (line)
            line->setModified(false);
        return;
    }
    box.setEditText(text);
    if (line)
        showStart(*line);
}

} // namespace platform
