#pragma once

#include <QString>

class QByteArray;
class QTextCursor;
class QTextDocument;

// Rich text kept as RTF (notes, diary pages, help topics) read into and written from a
// QTextDocument: fonts, sizes, bold, italic, underline, colour, alignment, paragraphs, line
// breaks and tabs. Reading never fails: unknown words are skipped and damaged text yields
// what could be read.
namespace platform::rtf {

// True when the text is an RTF document (it starts with "{\rtf"); any other text is read
// as plain text.
bool isRtf(QStringView text);

// Replaces the document's content; the final \par of the text closes the last paragraph
// rather than opening an empty one, as in the text that writeRtf gives.
void readRtf(const QString& rtf, QTextDocument& into);

// As readRtf, into the document of a box: a long paragraph is held in pieces (see
// platform/longtext), which writeRtf joins again.
void showRtf(const QString& rtf, QTextDocument& shown);

// Inserts at the cursor, replacing its selection, as one undo step (pasting rich text).
void insertRtf(const QString& rtf, QTextCursor& at);

// The whole document, every paragraph ended by \par; the pieces of a paragraph held in pieces
// are joined by what their breaks stand for. The text is 7-bit ASCII: accented
// letters are written as Windows-1252 escapes, others as Unicode escapes, so the text's
// Latin-1 bytes make a valid RTF file.
QString writeRtf(const QTextDocument& document);

// The selection; a paragraph ends with \par only when the selection holds its end.
QString writeRtf(const QTextCursor& selection);

// The text a document read from the RTF would hold (as its toPlainText gives it), read without
// building one: a search over many pages needs their words alone.
QString plainTextOfRtf(const QString& rtf);

// How many documents readRtf and showRtf have filled in this program, for tests of steps that
// must read their text without building documents.
int documentsFilled();

// The text of an RTF file's bytes: bytes above 0x7F are in the code page the file's header
// declares (\ansicpgN; Windows-1252 when it declares none), as writers that do not escape
// them mean them.
QString decodeRtfFile(const QByteArray& bytes);

} // namespace platform::rtf
