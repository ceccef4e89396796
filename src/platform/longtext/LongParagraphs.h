#pragma once

#include <QString>

#include <optional>

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;
class QTextDocument;
class QTextEdit;

// Qt lays a paragraph out whole at every change to it: a megabyte typed or read without a line
// break took over a minute to show and over a minute per key. A text box therefore holds a long
// paragraph in pieces, each a block of its own, the break between two pieces marked as standing
// for what it replaced: the space where the piece ends at a word, or nothing. The text of the
// box is read through these functions, which join the pieces again; the user's own line breaks
// are plain blocks and read as line breaks.
namespace platform::text {

// A paragraph longer than this is held in pieces of at most this many characters.
inline constexpr int longestPiece = 4096;

// Puts the text into the box in place of what it held, long paragraphs in pieces.
void setPlainText(QPlainTextEdit& box, const QString& text);
void setPlainText(QTextEdit& box, const QString& text);

// Breaks every long paragraph of the document into pieces, as one edit no one can undo.
void splitLongParagraphs(QTextDocument& document);

// Joins the pieces of every paragraph again, as one edit no one can undo: for a copy of a
// box's document laid out elsewhere (printed), where a piece's end would show as a line's.
void joinPieces(QTextDocument& document);

// What the break before the block stands for when the block is a paragraph's next piece; none
// when the block starts a paragraph of its own.
std::optional<QString> pieceJoin(const QTextBlock& block);

// The document's text, the pieces of each paragraph joined.
QString plainText(const QTextDocument& document);

// The selection's text, the pieces of each paragraph joined.
QString plainText(const QTextCursor& selection);

} // namespace platform::text
