/*
 * Writes a QTextDocument, or a range of it, as RTF text in two passes. paragraphsIn first turns
 * the blocks in the range into Paragraphs of formatted Runs, folding list marks, table cells and
 * the pieces of split paragraphs into plain text. RtfWriter then gathers every font family and
 * colour the runs use, writes the font and colour tables, and writes each paragraph, emitting only
 * the format changes between runs. Characters are escaped one UTF-16 unit at a time. The afterWord
 * flag records when a space must end a control word before plain text.
 */
#include "platform/longtext/LongParagraphs.h"
#include "platform/richtext/CodePages.h"
#include "platform/richtext/Rtf.h"
#include "platform/richtext/ShownCharacters.h"

#include <QColor>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <optional>

namespace platform::rtf {

namespace {

// Twelve points, used when a font gives neither a point size nor a pixel size.
constexpr int fallbackHalfPoints = 24;

// Compared whole by changeFormat's per-member checks and by the defaulted ==.
struct RunFormat {
    QString family;
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor colour; // invalid: the reader's automatic colour

    bool operator==(const RunFormat&) const = default;
};

struct Run {
    RunFormat format;
    QString text;
};

// The order matters: paragraph() indexes its table of alignment words by this value, with Left at
// 0 needing no word.
enum class Alignment { Left, Centre, Right, Justify };

struct Paragraph {
    Alignment alignment = Alignment::Left;
    QList<Run> runs;
    bool ended = false; // the range holds the paragraph's end, so \par is written
};

// Justify is checked before centre and right, and Trailing counts as Right whatever the layout
// direction; anything else, Leading included, is Left.
Alignment alignmentOf(const QTextBlockFormat& format)
{
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignJustify)
        return Alignment::Justify;
    if (horizontal & Qt::AlignHCenter)
        return Alignment::Centre;
    if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
        return Alignment::Right;
    return Alignment::Left;
}

RunFormat runFormatOf(const QTextCharFormat& format, const QFont& documentFont)
{
    // Properties the fragment leaves unset are taken from the document's font.
    const QFont font = format.font().resolve(documentFont);
    RunFormat run;
    run.family = font.family();
    // Pasted web text gives sizes in pixels, at 96 to the inch.
    const double points = font.pointSizeF() > 0  ? font.pointSizeF()
                          : font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0
                                                 : fallbackHalfPoints / 2.0;
    // For example, 16 px gives 12 points and so 24 half points; a size that rounds to 0, such as
    // 0.2 pt, is raised to 1.
    run.halfPoints = std::max(1, qRound(points * 2));
    run.bold = font.bold();
    run.italic = font.italic();
    run.underline = font.underline();
    // rgb() drops alpha, so colours that differ only in alpha share one colour table entry and
    // compare equal.
    if (format.foreground().style() != Qt::NoBrush)
        run.colour = QColor::fromRgb(format.foreground().color().rgb());
    return run;
}

// The next piece of a paragraph held in pieces (see platform/longtext) continues it.
std::optional<QString> pieceJoin(const QTextBlock& next)
{
    // Past the last block there is no next piece, so the paragraph ends there.
    return next.isValid() ? text::pieceJoin(next) : std::nullopt;
}

// A table is kept as text: a row is one paragraph, its cells parted by tabs and the paragraphs
// of a cell by line breaks. This is what follows a paragraph of a cell within its row; nothing
// after the row's last cell, or outside tables, where the paragraph ends.
QString cellBreakAfter(const QTextBlock& block)
{
    const QTextTable* table = QTextCursor(block).currentTable();
    if (!table)
        return {};
    const QTextTableCell cell = table->cellAt(block.position());
    // The block's last position is its end mark; if that lies before the cell's last position,
    // more paragraphs of the same cell follow.
    if (block.position() + block.length() - 1 < cell.lastPosition())
        return QString(QChar::LineSeparator);
    // A cell at column 1 spanning 2 columns in a 3-column table is the row's last cell, so it gets
    // no tab.
    if (cell.column() + cell.columnSpan() < table->columns())
        return QStringLiteral("\t");
    return {};
}

// A list item is kept as text too: its number or bullet, then a tab, before its text.
QString listMarkOf(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    if (!list)
        return {};
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
        return QStringLiteral("\u2022\t");
    case QTextListFormat::ListCircle:
        return QStringLiteral("\u25E6\t");
    case QTextListFormat::ListSquare:
        return QStringLiteral("\u25AA\t");
    default:
        // Numbered styles take the list's own item text for this block.
        return list->itemText(block) + u'\t';
    }
}

// Walks the blocks from the one holding start up to the first that begins at or after end, which
// is exclusive. When continuesParagraph is set, the next block's runs join the same Paragraph,
// which keeps the first block's alignment.
QList<Paragraph> paragraphsIn(const QTextDocument& document, int start, int end)
{
    QList<Paragraph> paragraphs;
    bool continuesParagraph = false;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        if (!continuesParagraph)
            paragraphs.append(Paragraph{alignmentOf(block.blockFormat()), {}, false});
        Paragraph& paragraph = paragraphs.last();
        // The mark is written only when the block starts inside the range, so a selection starting
        // mid-item has no mark.
        if (const QString mark = listMarkOf(block); !mark.isEmpty() && block.position() >= start)
            paragraph.runs.append({runFormatOf(block.charFormat(), document.defaultFont()), mark});
        for (auto fragments = block.begin(); !fragments.atEnd(); ++fragments) {
            const QTextFragment fragment = fragments.fragment();
            // Each fragment is clipped to the range; images are dropped.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to && !fragment.charFormat().isImageFormat())
                paragraph.runs.append({runFormatOf(fragment.charFormat(), document.defaultFont()),
                                       fragment.text().mid(from - fragment.position(), to - from)});
        }
        // True when the block's end mark lies inside the range; a selection ending mid-block
        // leaves its last paragraph without \par.
        const bool blockEnded = block.position() + block.length() - 1 < end;
        if (const std::optional<QString> join =
                blockEnded ? pieceJoin(block.next()) : std::nullopt) {
            // The next block is the paragraph's next piece, its break what it replaced.
            continuesParagraph = true;
            // An empty join means the pieces meet with nothing between them.
            if (!join->isEmpty())
                paragraph.runs.append(
                    {runFormatOf(block.next().charFormat(), document.defaultFont()), *join});
            continue;
        }
        const QString cellBreak = blockEnded ? cellBreakAfter(block) : QString();
        continuesParagraph = !cellBreak.isEmpty();
        if (continuesParagraph)
            paragraph.runs.append(
                {runFormatOf(block.charFormat(), document.defaultFont()), cellBreak});
        else
            paragraph.ended = blockEnded;
    }
    return paragraphs;
}

// All the writing is done in the constructor; rtf() only returns the result.
class RtfWriter {
  public:
    RtfWriter(const QFont& documentFont, const QList<Paragraph>& paragraphs);

    QString rtf() const { return out; }

  private:
    void header();
    void paragraph(const Paragraph& paragraph);
    void changeFormat(const RunFormat& format);
    void text(QStringView text);
    void character(QChar c);
    void word(const char* name, std::optional<int> parameter = std::nullopt);
    void symbol(const QString& symbol);

    // A family's index is its \f number, and index 0 is the document font, matching \deff0.
    QStringList fonts;
    // Entry 0 is the automatic colour: it is written as the bare ";" that opens the table and is
    // chosen by \cf0.
    QList<QColor> colours{QColor()};
    QString out;
    bool afterWord = false;
    // Empty at first, so the first paragraph always writes \pard.
    std::optional<Alignment> alignment;
    RunFormat current;
};

RtfWriter::RtfWriter(const QFont& documentFont, const QList<Paragraph>& paragraphs)
    : fonts{documentFont.family()}
{
    // Families and colours are numbered in the order the runs first use them.
    for (const Paragraph& paragraph : paragraphs) {
        for (const Run& run : paragraph.runs) {
            if (!fonts.contains(run.format.family))
                fonts.append(run.format.family);
            if (run.format.colour.isValid() && !colours.contains(run.format.colour))
                colours.append(run.format.colour);
        }
    }
    header();
    for (const Paragraph& each : paragraphs)
        paragraph(each);
    // Closes the {\rtf1 group that header() opened.
    out += u'}';
}

void RtfWriter::header()
{
    out += QLatin1String("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl");
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out += u'{';
        word("f", int(i));
        word("fnil");
        word("fcharset", 0);
        // A semicolon would end the font table entry early, so it is removed; text() escapes
        // braces and backslashes.
        text(QString(fonts[i]).remove(u';'));
        out += QLatin1String(";}");
    }
    out += QLatin1String("}\n{\\colortbl ;");
    for (qsizetype i = 1; i < colours.size(); ++i) {
        word("red", colours[i].red());
        word("green", colours[i].green());
        word("blue", colours[i].blue());
        out += u';';
    }
    out += QLatin1String("}\n");
    // The output ends in a brace and a line break, so no space is owed to the last word.
    afterWord = false;
    word("uc", 1);
}

void RtfWriter::paragraph(const Paragraph& paragraph)
{
    // \pard resets paragraph properties to left alignment, so it is written only on a change, and
    // Left adds no word.
    if (alignment != paragraph.alignment) {
        word("pard");
        static const char* const words[] = {nullptr, "qc", "qr", "qj"};
        if (const char* align = words[int(paragraph.alignment)])
            word(align);
        alignment = paragraph.alignment;
    }
    for (const Run& run : paragraph.runs) {
        changeFormat(run.format);
        text(run.text);
    }
    if (paragraph.ended) {
        // The line break is for readability and also ends the word, so the next text needs no
        // space.
        word("par");
        out += u'\n';
        afterWord = false;
    }
}

// Only what differs from the run before is written; the first run writes its font and size.
void RtfWriter::changeFormat(const RunFormat& format)
{
    if (format.family != current.family)
        word("f", int(fonts.indexOf(format.family)));
    if (format.halfPoints != current.halfPoints)
        word("fs", format.halfPoints);
    if (format.bold != current.bold)
        word("b", format.bold ? std::nullopt : std::optional(0));
    if (format.italic != current.italic)
        word("i", format.italic ? std::nullopt : std::optional(0));
    if (format.underline != current.underline)
        word(format.underline ? "ul" : "ulnone");
    if (format.colour != current.colour)
        word("cf", format.colour.isValid() ? int(colours.indexOf(format.colour)) : 0);
    current = format;
}

void RtfWriter::text(QStringView text)
{
    for (const QChar c : text)
        character(c);
}

void RtfWriter::character(QChar c)
{
    const char16_t code = c.unicode();
    switch (code) {
    case u'\\':
    case u'{':
    case u'}':
        return symbol(QString(u'\\') + c);
    case u'\t':
        return word("tab");
    case QChar::LineSeparator:
        return word("line");
    case QChar::Nbsp:
        return symbol(QStringLiteral("\\~"));
    case QChar::SoftHyphen:
        return symbol(QStringLiteral("\\-"));
    case 0x2011:
        return symbol(QStringLiteral("\\_"));
    default:
        break;
    }
    if (code >= 0x20 && code < 0x7F) {
        // A space ends the previous control word, so the reader does not take the character as
        // part of it: "\b" followed by "1" would read as \b1.
        if (afterWord)
            out += u' ';
        out += c;
        afterWord = false;
    } else if (!isShownCharacter(c)) {
        // Characters that are not shown, such as control characters and the mark a document keeps
        // for an image, are dropped.
        return;
    } else if (const std::optional<uchar> byte = toWindows1252(c)) {
        // The byte is always two hex digits; for example, 0x9 is written as \'09.
        symbol(QStringLiteral("\\'%1").arg(*byte, 2, 16, QLatin1Char('0')));
    } else {
        // A reader without Unicode shows the '?' that \uc1 tells others to skip.
        symbol(QStringLiteral("\\u%1?").arg(int(qint16(code))));
    }
}

void RtfWriter::word(const char* name, std::optional<int> parameter)
{
    out += u'\\';
    out += QLatin1String(name);
    // Digits follow the name directly, and that makes them its parameter.
    if (parameter)
        out += QString::number(*parameter);
    afterWord = true;
}

void RtfWriter::symbol(const QString& symbol)
{
    // Symbols end themselves, so text after one needs no space.
    out += symbol;
    afterWord = false;
}

QString writeRange(const QTextDocument& document, int start, int end)
{
    return RtfWriter(document.defaultFont(), paragraphsIn(document, start, end)).rtf();
}

} // namespace

QString writeRtf(const QTextDocument& document)
{
    // characterCount includes the final paragraph's end mark, so the last paragraph also gets
    // \par.
    return writeRange(document, 0, document.characterCount());
}

QString writeRtf(const QTextCursor& selection)
{
    // A cursor with no document gives just the header and the closing brace, taken from an empty
    // document.
    if (!selection.document())
        return writeRange(QTextDocument(), 0, 0);
    return writeRange(*selection.document(), selection.selectionStart(), selection.selectionEnd());
}

} // namespace platform::rtf
