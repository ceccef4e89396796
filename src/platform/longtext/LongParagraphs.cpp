#include "platform/longtext/LongParagraphs.h"

#include <QList>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace platform::text {

namespace {

// Marks the break that ends a piece, on the break's own character: its value is the text the
// break stands for. Typing a line break gives the new break the format of the text before it,
// and undoing the removal of a break brings its format back, so the mark stays where it was put.
constexpr int pieceBreak = QTextFormat::UserProperty + 0x1f0;

// A piece ends at the last space this close to its end, so that it ends between words.
constexpr qsizetype wordReach = 512;

// Where a piece after the first starts in its paragraph, and whether a space is left out there.
struct Cut {
    qsizetype at = 0;
    bool space = false;
};

QList<Cut> cutsOf(QStringView paragraph)
{
    QList<Cut> cuts;
    qsizetype start = 0;
    while (paragraph.size() - start > longestPiece) {
        const qsizetype end = start + longestPiece;
        const qsizetype space = paragraph.sliced(end - wordReach, wordReach).lastIndexOf(u' ');
        if (space >= 0) {
            cuts.append({end - wordReach + space, true});
            start = end - wordReach + space + 1;
        } else {
            cuts.append({end, false});
            start = end;
        }
    }
    return cuts;
}

QTextCharFormat breakFormat(QTextCharFormat format, bool space)
{
    format.setProperty(pieceBreak, space ? QStringLiteral(" ") : QString());
    return format;
}

// The text a document's plain text gives for its own characters.
QString asPlainText(QString text)
{
    for (QChar& c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0: // the start of a frame
        case 0xfdd1: // the end of a frame
            c = u'\n';
            break;
        case QChar::Nbsp:
            c = u' ';
            break;
        default:
            break;
        }
    }
    return text;
}

// What the break before the block stands for.
QString breakBefore(const QTextBlock& block)
{
    return pieceJoin(block).value_or(QStringLiteral("\n"));
}

// Runs the edit as one block that no one can undo; the document is laid out once, after it.
template <class Edit> void editUnrecorded(QTextDocument& document, Edit edit)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    edit(cursor);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

// The text with the breaks between pieces as line breaks, and where those breaks are.
QString piecesOf(const QString& text, QList<Cut>& breaks)
{
    QString pieces;
    pieces.reserve(text.size() + text.size() / longestPiece + 1);
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        const QStringView paragraph = QStringView(text).sliced(start, end - start);
        qsizetype from = 0;
        for (const Cut& cut : cutsOf(paragraph)) {
            pieces += paragraph.sliced(from, cut.at - from);
            breaks.append({pieces.size(), cut.space});
            pieces += u'\n';
            from = cut.at + (cut.space ? 1 : 0);
        }
        pieces += paragraph.sliced(from);
        if (end < text.size())
            pieces += u'\n';
        start = end + 1;
    }
    return pieces;
}

// Marks the breaks between pieces, as no step the user can undo.
void markBreaks(QTextDocument& document, const QList<Cut>& breaks)
{
    if (breaks.isEmpty())
        return;
    editUnrecorded(document, [&](QTextCursor& cursor) {
        for (const Cut& cut : breaks) {
            cursor.setPosition(int(cut.at));
            cursor.setPosition(int(cut.at) + 1, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(breakFormat({}, cut.space));
        }
    });
}

template <class Box> void setPiecesOf(Box& box, const QString& text)
{
    QList<Cut> breaks;
    box.setPlainText(piecesOf(text, breaks));
    markBreaks(*box.document(), breaks);
}

} // namespace

void setPlainText(QPlainTextEdit& box, const QString& text)
{
    setPiecesOf(box, text);
}

void setPlainText(QTextEdit& box, const QString& text)
{
    setPiecesOf(box, text);
}

void splitLongParagraphs(QTextDocument& document)
{
    editUnrecorded(document, [&](QTextCursor& cursor) {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (block.length() <= longestPiece + 1)
                continue;
            const QList<Cut> cuts = cutsOf(block.text());
            // From the last cut back, so that the places of the others stay.
            for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
                // Set, not moved: a move asks the whole paragraph's layout where characters end.
                const int at = block.position() + int(cut->at);
                cursor.setPosition(at);
                if (cut->space) {
                    cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
                    cursor.removeSelectedText();
                }
                cursor.insertBlock(cursor.blockFormat(),
                                   breakFormat(cursor.charFormat(), cut->space));
            }
            block = cursor.block();
            while (block.next().isValid() && pieceJoin(block.next()))
                block = block.next();
        }
    });
}

void joinPieces(QTextDocument& document)
{
    editUnrecorded(document, [&](QTextCursor& cursor) {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const std::optional<QString> join = pieceJoin(block);
            if (!join)
                continue;
            cursor.setPosition(block.position() - 1);
            cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
            QTextCharFormat format = cursor.charFormat();
            format.clearProperty(pieceBreak);
            cursor.insertText(*join, format);
            block = cursor.block();
        }
    });
}

std::optional<QString> pieceJoin(const QTextBlock& block)
{
    const QTextCharFormat format = block.charFormat();
    if (!format.hasProperty(pieceBreak))
        return std::nullopt;
    return format.stringProperty(pieceBreak);
}

QString plainText(const QTextDocument& document)
{
    QString text;
    text.reserve(document.characterCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += breakBefore(block);
        text += block.text();
    }
    return asPlainText(std::move(text));
}

QString plainText(const QTextCursor& selection)
{
    const QTextDocument& document = *selection.document();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QString text;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (block.position() > start)
            text += breakBefore(block);
        const int from = std::max(start - block.position(), 0);
        const int to = std::min(end - block.position(), block.length() - 1);
        text += block.text().mid(from, to - from);
    }
    return asPlainText(std::move(text));
}

} // namespace platform::text
