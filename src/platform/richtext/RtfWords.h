#pragma once

#include <QStringView>

namespace platform::rtf {

// What the reader does with a control word; every word it does not know is Ignored.
enum class RtfWord {
    Ignored,
    SkippedDestination, // a group of no text to show: document info, style sheet, picture...
    FontTable,
    ColourTable,
    CodePage, // the document's code page, for \'hh bytes
    DefaultFont,
    Font,
    FontCharset, // a font table entry's character set, for \'hh bytes in that font
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Hidden,
    Plain,
    Colour,
    Red,
    Green,
    Blue,
    Paragraph,
    ParagraphDefaults,
    AlignLeft,
    AlignCentre,
    AlignRight,
    AlignJustify,
    Line,
    Tab,
    Unicode,
    UnicodeSkip,
    Character, // a word that stands for one character, given by characterOfWord
};

RtfWord rtfWord(QStringView name);

// The character a word of kind Character stands for.
QChar characterOfWord(QStringView name);

} // namespace platform::rtf
