#include "platform/window/ShownText.h"

#include <QComboBox>
#include <QLineEdit>

namespace platform {

void showText(QLineEdit& box, const QString& text)
{
    if (box.text() != text)
        box.setText(text);
}

void showEditText(QComboBox& box, const QString& text)
{
    if (box.currentText() != text)
        box.setEditText(text);
    else if (box.lineEdit())
        box.lineEdit()->setModified(false);
}

} // namespace platform
