/*
 * Maps RTF control word names to what the reader does with them, using two tables built once on
 * first use: one of words with an action, and one of words that each stand for a single character.
 * rtfWord looks a name up in the first table, then the second, and otherwise gives Ignored.
 * characterOfWord reads the second table only. After the first call both tables are only read.
 */
#include "platform/richtext/RtfWords.h"

#include <QHash>
#include <QString>

namespace platform::rtf {

namespace {

// Several names share one action: par, sect, page and row all end a paragraph, and tab, cell and
// nestcell all give a tab.
const QHash<QString, RtfWord>& words()
{
    // The lambda runs once, on the first call; the language makes that first initialisation happen
    // only once even if threads race to it.
    static const QHash<QString, RtfWord> table = [] {
        QHash<QString, RtfWord> words{
            {"fonttbl", RtfWord::FontTable}, {"colortbl", RtfWord::ColourTable},
            {"deff", RtfWord::DefaultFont},  {"f", RtfWord::Font},
            {"fs", RtfWord::FontSize},       {"b", RtfWord::Bold},
            {"i", RtfWord::Italic},          {"ulnone", RtfWord::UnderlineNone},
            {"plain", RtfWord::Plain},       {"cf", RtfWord::Colour},
            {"red", RtfWord::Red},           {"green", RtfWord::Green},
            {"blue", RtfWord::Blue},         {"par", RtfWord::Paragraph},
            {"sect", RtfWord::Paragraph},    {"page", RtfWord::Paragraph},
            {"row", RtfWord::Paragraph},     {"pard", RtfWord::ParagraphDefaults},
            {"ql", RtfWord::AlignLeft},      {"qc", RtfWord::AlignCentre},
            {"qr", RtfWord::AlignRight},     {"qj", RtfWord::AlignJustify},
            {"line", RtfWord::Line},         {"tab", RtfWord::Tab},
            {"cell", RtfWord::Tab},          {"nestcell", RtfWord::Tab},
            {"u", RtfWord::Unicode},         {"uc", RtfWord::UnicodeSkip},
        };
        words.insert("v", RtfWord::Hidden);
        words.insert("ansicpg", RtfWord::CodePage);
        words.insert("fcharset", RtfWord::FontCharset);
        // Every underline style shows as a plain underline; \ulc (its colour) is not one.
        for (const char* style : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                                  "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                                  "ulthldash", "ululdbwave", "ulw", "ulwave"})
            words.insert(style, RtfWord::Underline);
        // Each of these names opens a group whose contents the reader skips rather than shows.
        for (const char* destination : {"info",
                                        "stylesheet",
                                        "pict",
                                        "nonshppict",
                                        "object",
                                        "objdata",
                                        "header",
                                        "headerl",
                                        "headerr",
                                        "headerf",
                                        "footer",
                                        "footerl",
                                        "footerr",
                                        "footerf",
                                        "footnote",
                                        "annotation",
                                        "atnid",
                                        "atnauthor",
                                        "fldinst",
                                        "listtable",
                                        "listoverridetable",
                                        "revtbl",
                                        "rsidtbl",
                                        "filetbl",
                                        "xmlnstbl",
                                        "template",
                                        "themedata",
                                        "colorschememapping",
                                        "latentstyles",
                                        "datastore",
                                        "generator",
                                        "pgdsctbl",
                                        "bkmkstart",
                                        "bkmkend",
                                        "xe",
                                        "tc",
                                        "txe",
                                        "private",
                                        "docvar",
                                        "userprops",
                                        "title",
                                        "subject",
                                        "author",
                                        "operator",
                                        "keywords",
                                        "comment",
                                        "doccomm",
                                        "company",
                                        "creatim",
                                        "revtim",
                                        "printim",
                                        "buptim",
                                        "shpinst"})
            words.insert(destination, RtfWord::SkippedDestination);
        return words;
    }();
    return table;
}

// Maps each named punctuation word to its Unicode character, for example emdash to U+2014 and
// ldblquote to U+201C.
const QHash<QString, QChar>& characters()
{
    static const QHash<QString, QChar> table{
        {"emdash", QChar(0x2014)},    {"endash", QChar(0x2013)},  {"emspace", QChar(0x2003)},
        {"enspace", QChar(0x2002)},   {"qmspace", QChar(0x2005)}, {"bullet", QChar(0x2022)},
        {"lquote", QChar(0x2018)},    {"rquote", QChar(0x2019)},  {"ldblquote", QChar(0x201C)},
        {"rdblquote", QChar(0x201D)},
    };
    return table;
}

} // namespace

// Lookup is exact and case-sensitive, so "Par" or "ulc" gives Ignored.
RtfWord rtfWord(QStringView name)
{
    // Both tables are keyed by QString, so the view is copied into a key first.
    const QString key = name.toString();
    // The action table is checked first, so a name in both tables would take its action rather
    // than Character.
    if (const auto word = words().constFind(key); word != words().constEnd())
        return *word;
    return characters().contains(key) ? RtfWord::Character : RtfWord::Ignored;
}

QChar characterOfWord(QStringView name)
{
    // An unknown name gives a default-constructed QChar (code 0), so call this only for names that
    // rtfWord reports as Character.
    return characters().value(name.toString());
}

} // namespace platform::rtf
