/*
 * Turns a QTextDocument into text that tests can compare, and builds one large RTF input.
 * describeDocument walks the blocks in order and labels each one by its alignment and by whether
 * it sits in a table or a list. It then emits the block's fragments, placing a bracketed format
 * name before each fragment whose resolved format differs from the one before it. formatName
 * resolves each run's font against the document's default font, so after useBaseFont any property
 * a run leaves unset shows as "Base" 11.
 */
#include "DocumentDescription.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QString alignmentName(Qt::Alignment alignment)
{
    // Vertical flags are masked off. Justify is tested first, then centre, then right, and any
    // other value, including no flag at all, reads as "left".
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignJustify)
        return "justify";
    if (horizontal & Qt::AlignHCenter)
        return "centre";
    if (horizontal & Qt::AlignRight)
        return "right";
    return "left";
}

QString formatName(const QTextCharFormat& format, const QFont& documentFont)
{
    const QFont font = format.font().resolve(documentFont);
    QString name = "[" + font.family() + " " + QString::number(font.pointSizeF());
    if (font.bold())
        name += " b";
    if (font.italic())
        name += " i";
    if (font.underline())
        name += " u";
    if (font.strikeOut())
        name += " s";
    if (format.isAnchor())
        name += " link";
    if (format.isImageFormat())
        name += " image";
    // NoBrush means the run sets no colour, so only colours a run actually gives appear in its
    // name.
    if (format.foreground().style() != Qt::NoBrush)
        name += " " + format.foreground().color().name();
    if (format.background().style() != Qt::NoBrush)
        name += " on " + format.background().color().name();
    return name + "]";
}

} // namespace

QString describeDocument(const QTextDocument& document)
{
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString paragraph = alignmentName(block.blockFormat().alignment()) + ":";
        // When a block is both a table cell and a list item, "item " is prepended after "cell ",
        // giving "item cell left:".
        if (QTextCursor(block).currentTable())
            paragraph.prepend("cell ");
        if (block.textList())
            paragraph.prepend("item ");
        // This starts empty, and formatName never returns an empty string, so the first fragment
        // of every paragraph always gets its format name.
        QString previousFormat;
        for (auto fragments = block.begin(); !fragments.atEnd(); ++fragments) {
            const QString format =
                formatName(fragments.fragment().charFormat(), document.defaultFont());
            if (format != previousFormat)
                paragraph += format;
            previousFormat = format;
            paragraph += fragments.fragment().text();
        }
        paragraphs.append(paragraph);
    }
    return paragraphs.join('\n');
}

void useBaseFont(QTextDocument& document)
{
    document.setDefaultFont(QFont("Base", 11));
}

QString manyFormatChangesRtf(QString* text)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi ");
    text->clear();
    // Each run turns bold on and off, so 20000 runs make 40000 changes. For run 13 the RTF gets
    // "\b 3 \b0 ab " and the text gets "3 ab ", because the space after each control word is a
    // delimiter.
    for (int run = 0; run < 20000; ++run) {
        rtf += QStringLiteral("\\b %1 \\b0 ab ").arg(run % 10);
        *text += QStringLiteral("%1 ab ").arg(run % 10);
    }
    // The single \par ends the only paragraph.
    return rtf + QStringLiteral("\\par}");
}
