#include "platform/longtext/PlainTextBox.h"

#include <QMimeData>

namespace platform::text {

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
}

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return !source->formats().isEmpty() && QPlainTextEdit::canInsertFromMimeData(source);
}

void PlainTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source->formats().isEmpty())
        QPlainTextEdit::insertFromMimeData(source);
}

} // namespace platform::text

#include "moc_PlainTextBox.cpp"
