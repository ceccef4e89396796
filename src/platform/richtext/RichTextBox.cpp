#include "platform/richtext/RichTextBox.h"

#include "platform/longtext/LongParagraphs.h"
#include "platform/richtext/Rtf.h"
#include "platform/richtext/ShownCharacters.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

namespace platform::rtf {

namespace {

// The types under which programs put RTF on the clipboard; this box offers the first.
const QStringList rtfTypes{QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};

bool hasRtf(const QMimeData& source)
{
    return std::any_of(rtfTypes.begin(), rtfTypes.end(),
                       [&](const QString& type) { return source.hasFormat(type); });
}

QString rtfOf(const QMimeData& source)
{
    for (const QString& type : rtfTypes) {
        if (source.hasFormat(type))
            return decodeRtfFile(source.data(type));
    }
    return {};
}

// Plain text as a page keeps it: its line ends start paragraphs, control characters go.
QString keptText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    text.removeIf([](QChar c) { return c != u'\n' && !isShownCharacter(c); });
    return text;
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setTabChangesFocus(true);
}

// Ctrl+Tab types the tab that Tab, going on to the next control, does not.
void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier && !isReadOnly()) {
        textCursor().insertText(QStringLiteral("\t"));
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText() || (acceptRichText() && (source->hasHtml() || hasRtf(*source)));
}

// Rich text is written as RTF and read back before it goes in, so the box shows what the page
// will store; plain text takes the format at the cursor, as typing does.
void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    QTextCursor at = textCursor();
    if (acceptRichText() && (hasRtf(*source) || source->hasHtml())) {
        QTextDocument pasted;
        // What the pasted text leaves unset is the page's own font, as it is in the page.
        pasted.setDefaultFont(document()->defaultFont());
        if (hasRtf(*source))
            readRtf(rtfOf(*source), pasted);
        else
            pasted.setHtml(source->html());
        QTextCursor whole(&pasted);
        whole.select(QTextCursor::Document);
        insertRtf(writeRtf(whole), at);
    } else if (source->hasText()) {
        at.insertText(keptText(source->text()));
    } else {
        return;
    }
    setTextCursor(at);
    ensureCursorVisible();
}

QMimeData* RichTextBox::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    // The pieces of a long paragraph go out as the one paragraph they are.
    QTextDocument joined;
    QTextCursor(&joined).insertFragment(QTextDocumentFragment(selection));
    text::joinPieces(joined);
    auto* data = new QMimeData;
    data->setText(text::plainText(selection));
    data->setHtml(QTextDocumentFragment(&joined).toHtml());
    data->setData(rtfTypes.first(), writeRtf(selection).toLatin1());
    return data;
}

} // namespace platform::rtf

#include "moc_RichTextBox.cpp"
