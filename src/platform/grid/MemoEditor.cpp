#include "platform/grid/MemoEditor.h"

#include "platform/longtext/LongParagraphs.h"

#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>

namespace platform::grid {

MemoEditor::MemoEditor(QWidget* parent) : PlainTextBox(parent)
{
    setFrameShape(QFrame::Box);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { cutExcess(position, added); });
}

void MemoEditor::setText(const QString& text)
{
    allowance = limit > 0 ? std::max(limit, int(text.size())) : 0;
    QScopedValueRollback guard(cutting, true);
    platform::text::setPlainText(*this, text);
    moveCursor(QTextCursor::End);
}

QString MemoEditor::text() const
{
    return platform::text::plainText(*document());
}

QMimeData* MemoEditor::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(platform::text::plainText(textCursor()));
    return data;
}

// What was added beyond the allowance goes again, from the end of the addition.
void MemoEditor::cutExcess(int position, int added)
{
    if (cutting || allowance <= 0 || added <= 0)
        return;
    const int excess = int(text().size()) - allowance;
    if (excess <= 0)
        return;
    QScopedValueRollback guard(cutting, true);
    const int cut = std::min(excess, added);
    QTextCursor cursor(document());
    cursor.setPosition(position + added - cut);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

} // namespace platform::grid

#include "moc_MemoEditor.cpp"
