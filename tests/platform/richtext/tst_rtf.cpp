/*
 * Checks the RTF layer against the results it should give. readRtf fills a QTextDocument,
 * plainTextOfRtf gives text without a document, writeRtf writes RTF from a document or a
 * selection, insertRtf pastes at a cursor, and decodeRtfFile turns file bytes into a string. Most
 * reading cases go through described, which shows a document as one line per paragraph: its
 * alignment, then runs in brackets giving family, size in points, b/i/u flags and a #rrggbb
 * colour. Round-trip cases compare that description before and after writeRtf followed by readRtf.
 * Each data slot feeds rows through QFETCH to the slot of the same name without the suffix.
 */
#include "DocumentDescription.h"
#include "TestMain.h"
#include "platform/richtext/Rtf.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace tst_rtf {

using namespace platform::rtf;

namespace {

// As a word processor writes a page: code page, default font, font and colour tables,
// a generator stamp, language and spacing words this layer does not know.
const QString wordProcessorPage = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1046"
    "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}{\\f1\\froman\\fprq2\\fcharset0 Times New "
    "Roman{\\*\\panose 02020603050405020304};}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
    "\\pard\\sa200\\sl276\\slmult1\\f0\\fs20\\lang22 Relat\\'f3rio di\\'e1rio\\par\r\n"
    "\\pard\\qc\\b\\f1\\fs28 T\\'edtulo\\b0\\par\r\n"
    "\\pard\\qr\\cf1 vermelho\\cf0  e \\cf2\\i azul\\i0\\cf0\\par\r\n"
    "\\pard\\qj\\ul sublinhado\\ulnone  normal\\tab fim\\line nova linha\\par\r\n"
    "}\r\n");

// Returns the description of the RTF (or plain text) after reading it into an empty document with
// the base font set.
QString described(const QString& rtf)
{
    // The base font is set first, so runs with no font word show as the base font, which the
    // expected strings write as "Base 11".
    QTextDocument document;
    useBaseFont(document);
    readRtf(rtf, document);
    return describeDocument(document);
}

// Writes the document to RTF and reads it into a fresh document with the same base font. Any
// format that writing or reading loses or changes shows up as a difference from the source's
// description.
QString roundTripped(const QTextDocument& document)
{
    QTextDocument back;
    useBaseFont(back);
    readRtf(writeRtf(document), back);
    return describeDocument(back);
}

} // namespace

// QtTest runs the private slots in the order they are declared.
class RtfTest : public QObject {
    Q_OBJECT

  private slots:
    void readsAWordProcessorPage();
    void readsPlainTextAsIs_data();
    void readsPlainTextAsIs();
    void readsEscapes_data();
    void readsEscapes();
    void readsBytesInTheirCodePage_data();
    void readsBytesInTheirCodePage();
    void readsFormats_data();
    void readsFormats();
    void skipsWhatIsNotText_data();
    void skipsWhatIsNotText();
    void closesTheLastParagraphWithTheFinalPar_data();
    void closesTheLastParagraphWithTheFinalPar();
    void writesAValidAsciiDocument();
    void writesAccentsAsCodePageEscapes();
    void writesOnlyChangedFormats();
    void roundTripsFormats_data();
    void roundTripsFormats();
    void roundTripsAWordProcessorPage();
    void selectionPastesWithItsFormatsAsOneUndoStep();
    void selectionOfWholeParagraphsKeepsTheirBreaks();
    void textAfterPastedParagraphsKeepsTheTargetsFormat();
    void decodesFileBytesInTheDeclaredCodePage();
};

void RtfTest::readsAWordProcessorPage()
{
    QCOMPARE(described(wordProcessorPage),
             "left:[Arial 10]Relatório diário\n"
             "centre:[Times New Roman 14 b]Título\n"
             "right:[Times New Roman 14 #ff0000]vermelho[Times New Roman 14] e [Times New Roman "
             "14 i #0000ff]azul\n"
             "justify:[Times New Roman 14 u]sublinhado[Times New Roman 14] normal\tfim\u2028nova "
             "linha");
    // Plain text drops the formats and turns both paragraph ends and \line into '\n'.
    QCOMPARE(plainTextOfRtf(wordProcessorPage),
             "Relatório diário\nTítulo\nvermelho e azul\nsublinhado normal\tfim\nnova linha");
}

// Input that does not begin with "{\rtf", even when only a space comes first, is read as plain
// text. Braces and backslashes stay, \r\n and a lone \r each end a paragraph, and every paragraph
// takes the base font. Empty input still leaves one empty left-aligned paragraph, described as
// "left:".
void RtfTest::readsPlainTextAsIs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("windows lines") << "ação\r\npé\rfim"
                                   << "left:[Base 11]ação\nleft:[Base 11]pé\n"
                                      "left:[Base 11]fim";
    QTest::newRow("braces kept") << "{a} \\b c"
                                 << "left:[Base 11]{a} \\b c";
    QTest::newRow("rtf not at the start") << " {\\rtf1 x}"
                                          << "left:[Base 11] {\\rtf1 x}";
    QTest::newRow("empty") << ""
                           << "left:";
    // Builds a string holding U+0001 and a high surrogate with no low one after it. The reader
    // drops the control character and replaces the lone surrogate with U+FFFD.
    const QString damaged = QString("a") + QChar(0x01) + "b" + QChar(0xD83D) + "c";
    QTest::newRow("control characters and a lone surrogate")
        << damaged << "left:[Base 11]ab\ufffdc";
}

void RtfTest::readsPlainTextAsIs()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(described(text), expected);
}

// readsEscapes compares only the raw text, so these rows test characters alone, read under code
// page 1252.
void RtfTest::readsEscapes_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("code page") << "a\\'e7\\'e3o p\\'e9 \\'c7 \\'fc"
                               << "ação pé Ç ü";
    QTest::newRow("code page above Latin-1") << "\\'80 \\'93x\\'94 \\'85"
                                             << "€ “x” …";
    // A byte that has no character in the code page is dropped, not replaced.
    QTest::newRow("unassigned code page byte") << "a\\'81b"
                                               << "ab";
    QTest::newRow("upper case hex") << "\\'E7\\'C3"
                                    << "çÃ";
    QTest::newRow("unicode with fallback") << "a\\u231?\\u227?o"
                                           << "ação";
    // The fallback can itself be an escape: \'80 counts as the one character skipped, so '!' is
    // kept.
    QTest::newRow("fallback escape skipped") << "\\u8364\\'80!"
                                             << "€!";
    QTest::newRow("no fallback") << "\\uc0\\u233 x"
                                 << "éx";
    QTest::newRow("two fallback characters") << "\\uc2\\u8364 EUx"
                                             << "€x";
    QTest::newRow("fallback cut by a group") << "\\uc3\\u233{x}y"
                                             << "éxy";
    QTest::newRow("skip count is per group") << "{\\uc0\\u233 x}\\u233 yz"
                                             << "éxéz";
    // A negative parameter is taken as 65536 plus the value: -3 gives 65533 (U+FFFD) and -32768
    // gives 32768 (U+8000).
    QTest::newRow("negative above 32767") << "\\u-3?\\u-32768?"
                                          << "\ufffd\u8000";
    // 65536 - 10179 = 55357 (0xD83D) and 65536 - 8704 = 56832 (0xDE00). That is a high and a low
    // surrogate, which join into one character.
    QTest::newRow("surrogate pair") << "\\u-10179?\\u-8704?"
                                    << "\U0001F600";
    QTest::newRow("escaped specials") << "\\\\ \\{ \\}"
                                      << "\\ { }";
    QTest::newRow("named characters")
        << "\\ldblquote a\\rdblquote  \\lquote b\\rquote \\emdash\\endash\\bullet"
        << "“a” ‘b’—–•";
    // \~, \- and \_ become a no-break space, a soft hyphen and a non-breaking hyphen.
    QTest::newRow("control symbols") << "a\\~b\\-c\\_d"
                                     << "a\u00a0b\u00adc\u2011d";
    // Raw line breaks in RTF text mean nothing. Only a backslash before a newline makes a
    // paragraph, as the next row shows.
    QTest::newRow("line breaks in the text are ignored") << "a\r\nb\nc"
                                                         << "abc";
    QTest::newRow("escaped line break is a paragraph") << "a\\\nb"
                                                       << "a\nb";
    // One space after a control word only ends the word; a second space is text.
    QTest::newRow("space after a word is its end") << "\\b  x"
                                                   << " x";
}

void RtfTest::readsEscapes()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QTextDocument document;
    // Byte escapes in each body are read under the declared code page 1252. Paragraph separators
    // in the raw text are turned into '\n' so they compare with the expected strings.
    readRtf("{\\rtf1\\ansi\\ansicpg1252 " + body + "}", document);
    QCOMPARE(document.toRawText().replace(QChar::ParagraphSeparator, '\n'), expected);
}

// Each row joins a header, which may declare \ansicpg and a font table, to escapes that are read
// under it. With no code page declared, or with an unknown one, bytes are read as Western 1252.
void RtfTest::readsBytesInTheirCodePage_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Cyrillic") << "\\ansicpg1251 "
                              << "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2"
                              << "Привет";
    QTest::newRow("Central European") << "\\ansicpg1250 "
                                      << "\\'8a\\'9a\\'b9\\'e6\\'f8\\'ec\\'b3"
                                      << "Ššąćřěł";
    QTest::newRow("Greek") << "\\ansicpg1253 "
                           << "\\'e1\\'e2\\'e3\\'a2"
                           << "αβγΆ";
    QTest::newRow("Turkish") << "\\ansicpg1254 "
                             << "\\'f0\\'fe\\'fd\\'d0"
                             << "ğşıĞ";
    QTest::newRow("Baltic") << "\\ansicpg1257 "
                            << "\\'e0\\'f0\\'fe\\'eb"
                            << "ąšžė";
    QTest::newRow("Western") << "\\ansicpg1252 "
                             << "\\'e7\\'80\\'8a"
                             << "ç€Š";
    QTest::newRow("none declared") << ""
                                   << "\\'e7\\'80"
                                   << "ç€";
    QTest::newRow("unknown code page read as Western") << "\\ansicpg4242 "
                                                       << "\\'e7\\'80"
                                                       << "ç€";
    // Switching to f1, whose \fcharset204 yields the Cyrillic letters in the expected text,
    // changes how the same byte \'e0 reads. Back in f0, or after the group that set f1 closes, the
    // document's 1252 applies again.
    QTest::newRow("a font's character set") << "\\ansicpg1252{\\fonttbl{\\f0 Arial;}"
                                               "{\\f1\\fcharset204 Arial CYR;}}"
                                            << "\\'e0\\f1\\'e0\\f0\\'e0{\\f1\\'e1}\\'e1"
                                            << "àаàбá";
    // \deff1 makes f1 the font before any \f word, so the first \'b9 uses f1's character set. The
    // second, after \f0, uses the document's 1252.
    QTest::newRow("the default font's character set")
        << "\\ansicpg1252\\deff1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}}"
        << "\\'b9\\f0\\'b9"
        << "ą¹";
    // \fcharset0 leaves the document's code page in force, so the byte still decodes by the
    // declared 1251.
    QTest::newRow("ANSI character set is the document's")
        << "\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}}"
        << "\\f0\\'e0"
        << "а";
}

// A byte escape is a character of the font's code page when its character set names one, else
// of the code page the document declares.
void RtfTest::readsBytesInTheirCodePage()
{
    QFETCH(QString, header);
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QCOMPARE(plainTextOfRtf("{\\rtf1\\ansi" + header + body + "}"), expected);
}

// Each body is wrapped in "{\rtf1\ansi " and described, so the expected strings show the runs with
// their fonts, sizes, flags and colours.
void RtfTest::readsFormats_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    const QString fonts = "{\\fonttbl{\\f0 Arial;}{\\f1\\fnil Courier New;}}";
    // With no \deff, text before any \f word keeps the base font.
    QTest::newRow("fonts") << fonts + "a\\f1 b\\f0 c"
                           << "left:[Base 11]a[Courier New 11]b[Arial 11]c";
    // With \deff1, both the document start and \plain select f1.
    QTest::newRow("default font") << "\\deff1" + fonts + "a\\f0 b\\plain c"
                                  << "left:[Courier New 11]a[Arial 11]b[Courier New 11]c";
    QTest::newRow("font table without groups")
        << "{\\fonttbl\\f0\\fswiss Arial;\\f1 Verdana;}\\f1 a"
        << "left:[Verdana 11]a";
    QTest::newRow("font name without semicolon") << "{\\fonttbl{\\f3 Tahoma}}\\f3 a"
                                                 << "left:[Tahoma 11]a";
    QTest::newRow("accented font name") << "{\\fonttbl{\\f0 Fonte \\'c1gil;}}\\f0 a"
                                        << "left:[Fonte Ágil 11]a";
    QTest::newRow("unknown font index") << fonts + "\\f7 a"
                                        << "left:[Base 11]a";
    // \fs counts half-points, so 20 gives 10 and 17 gives 8.5. \fs0 is ignored: 'c' stays at 8.5
    // and joins the run before it.
    QTest::newRow("sizes") << "\\fs20 a\\fs17 b\\fs0 c"
                           << "left:[Base 10]a[Base 8.5]bc";
    // Sizes are capped: 99999 half-points would be 49999.5 points, but the run shows 1638.
    QTest::newRow("size capped") << "\\fs99999 a"
                                 << "left:[Base 1638]a";
    QTest::newRow("bold italic underline") << "\\b a\\i b\\ul c\\b0 d\\i0\\ulnone e"
                                           << "left:[Base 11 b]a[Base 11 b i]b[Base 11 b i "
                                              "u]c[Base 11 i u]d[Base 11]e";
    QTest::newRow("underline styles") << "\\uldb a\\ul0 b\\ulw c\\ulc1 d\\ulnone e"
                                      << "left:[Base 11 u]a[Base 11]b[Base 11 u]cd[Base 11]e";
    // Index 0 is the empty first entry of the table and gives the default colour. \cf9 names no
    // entry, so 'd' stays like 'c'.
    QTest::newRow("colours") << "{\\colortbl ;\\red0\\green128\\blue0;}a\\cf1 b\\cf0 c\\cf9 d"
                             << "left:[Base 11]a[Base 11 #008000]b[Base 11]cd";
    // When the table's first entry is a real colour, \cf0 uses it: red 10, green 20, blue 30 give
    // #0a141e.
    QTest::newRow("explicit first colour") << "{\\colortbl\\red10\\green20\\blue30;}\\cf0 a"
                                           << "left:[Base 11 #0a141e]a";
    // Each '}' brings back the formats from before its '{'. 'c' is italic and underlined after \b0
    // in the inner group, and 'd' is bold italic again.
    QTest::newRow("groups restore the state")
        << "a{\\b\\i b{\\ul\\b0 c}d}e"
        << "left:[Base 11]a[Base 11 b i]b[Base 11 i u]c[Base 11 b "
           "i]d[Base 11]e";
    QTest::newRow("plain resets") << "\\b\\i\\ul\\fs30 a\\plain b"
                                  << "left:[Base 15 b i u]a[Base 11]b";
    // A paragraph takes the alignment in force at its \par. Alignment carries over \par until
    // \pard sets it back to left, and the last paragraph, which has no \par, takes \qj.
    QTest::newRow("alignment at the paragraph's end")
        << "\\qc a\\par\\qr b\\par\\pard c\\par\\qj d"
        << "centre:[Base 11]a\nright:[Base 11]b\nleft:[Base 11]c\njustify:[Base 11]d";
    QTest::newRow("alignment of empty paragraphs") << "\\qc\\par\\qr\\par\\pard x"
                                                   << "centre:\nright:\nleft:[Base 11]x";
    QTest::newRow("tab and line") << "a\\tab b\\line c"
                                  << "left:[Base 11]a\tb\u2028c";
    // Inside a table \cell becomes a tab and \row ends the paragraph, so the cells flatten into
    // one tab-separated line.
    QTest::newRow("table cells and rows") << "\\intbl a\\cell b\\cell\\row c"
                                          << "left:[Base 11]a\tb\t\nleft:[Base 11]c";
}

void RtfTest::readsFormats()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QCOMPARE(described("{\\rtf1\\ansi " + body + "}"), expected);
}

// Destination groups such as \info, \stylesheet, \pict, \header and \footer, and any group
// starting with \*, are dropped together with their nested groups.
void RtfTest::skipsWhatIsNotText_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("document info") << "{\\info{\\title T\\'edtulo}{\\author Ana}}a"
                                   << "a";
    QTest::newRow("style sheet") << "{\\stylesheet{\\s0 Normal;}{\\s1 Heading 1;}}a"
                                 << "a";
    QTest::newRow("picture") << "a{\\pict\\pngblip\\picw10 89504e470d0a}b"
                             << "ab";
    // \bin6 takes the next six characters as raw data, so the "}{x\'b" inside it does not end the
    // picture group early.
    QTest::newRow("binary picture") << "a{\\pict\\bin6 }{x\\'b}b"
                                    << "ab";
    QTest::newRow("header and footer") << "{\\header Cabe\\'e7alho\\par}{\\footer P\\'e9}a"
                                       << "a";
    QTest::newRow("ignorable destination") << "a{\\*\\unknown x{y}z}b"
                                           << "ab";
    // Of a field only the \fldrslt text is kept; the \* instruction group is skipped.
    QTest::newRow("field shows its result")
        << "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}"
        << "link";
    QTest::newRow("unknown words") << "\\lang1046\\kerning1\\widctlpar\\nosuchword-12 a"
                                   << "a";
    // \pntext is read as text, so the list's bullet and tab stay, while the \* \pn group is
    // skipped.
    QTest::newRow("list bullet text") << "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt}a"
                                      << "·\ta";
    // Text after the '}' that closes the document's group is ignored.
    QTest::newRow("text after the document") << "a}b{c}"
                                             << "a";
    // \v hides text until \v0, the end of its group or \plain.
    QTest::newRow("hidden text") << "a\\v b\\v0 c{\\v d}e\\v f\\plain g"
                                 << "aceg";
    QTest::newRow("hidden tabs, breaks and characters") << "a\\v\\tab\\line\\u233?\\'e9\\~x\\v0 b"
                                                        << "ab";
    // A \par met while hidden is dropped with the hidden text, so 'b' forms no paragraph.
    QTest::newRow("hidden paragraph") << "a\\par\\v b\\par\\v0 c\\par d"
                                      << "a\nc\nd";
    QTest::newRow("hidden within a group") << "a{\\b\\v b{\\v0 c}d}e"
                                           << "ace";
}

void RtfTest::skipsWhatIsNotText()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QCOMPARE(plainTextOfRtf("{\\rtf1\\ansi " + body + "}"), expected);
}

// The final \par closes the last paragraph without opening an empty one, but a second \par does
// open one. With no \par at all the document still has one block.
void RtfTest::closesTheLastParagraphWithTheFinalPar_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << "" << 1 << "";
    QTest::newRow("only par") << "\\par" << 1 << "";
    QTest::newRow("text and par") << "a\\par" << 1 << "a";
    QTest::newRow("empty last paragraph") << "a\\par\\par" << 2 << "a\n";
    QTest::newRow("no final par") << "a\\par b" << 2 << "a\nb";
}

void RtfTest::closesTheLastParagraphWithTheFinalPar()
{
    QFETCH(QString, body);
    QFETCH(int, paragraphs);
    QFETCH(QString, text);
    QTextDocument document;
    readRtf("{\\rtf1 " + body + "}", document);
    QCOMPARE(document.blockCount(), paragraphs);
    QCOMPARE(document.toPlainText(), text);
}

void RtfTest::writesAValidAsciiDocument()
{
    QTextDocument document;
    document.setDefaultFont(QFont("Arial", 10));
    document.setPlainText("Ação {chave} \\ barra\tΩ 😀");
    const QString rtf = writeRtf(document);

    QVERIFY2(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"), qPrintable(rtf));
    QVERIFY2(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"), qPrintable(rtf));
    QVERIFY2(rtf.contains("{\\colortbl ;}"), qPrintable(rtf));
    QVERIFY2(rtf.endsWith("\\par\n}"), qPrintable(rtf));
    QVERIFY2(rtf.contains("A\\'e7\\'e3o \\{chave\\} \\\\ barra\\tab\\u937? \\u-10179?\\u-8704?"),
             qPrintable(rtf));
    // Every written character is below 0x80, so the output is 7-bit.
    for (const QChar c : rtf)
        QVERIFY2(c.unicode() < 0x80, qPrintable(rtf));
    QCOMPARE(plainTextOfRtf(rtf), document.toPlainText());
}

void RtfTest::writesAccentsAsCodePageEscapes()
{
    QTextDocument document;
    document.setPlainText("ação, pé, Ç, ü, €, “aspas”, ½");
    const QString rtf = writeRtf(document);
    QVERIFY2(rtf.contains("a\\'e7\\'e3o, p\\'e9, \\'c7, \\'fc, \\'80, \\'93aspas\\'94, \\'bd"),
             qPrintable(rtf));
    QCOMPARE(plainTextOfRtf(rtf), "ação, pé, Ç, ü, €, “aspas”, ½");
}

// A format word is written only when it differs from the run before. \qc and \f0\fs20 (10 points
// in half-points) come once; \b and \b0 come around "dois". The second paragraph keeps centring,
// so it writes no \pard, only the end of bold and italic and \cf1. The third writes \pard because
// its alignment goes back to left, and \cf0 because its colour goes back to the default.
void RtfTest::writesOnlyChangedFormats()
{
    QTextDocument document;
    document.setDefaultFont(QFont("Arial", 10));
    document.setHtml("<p align=center>um <b>dois</b> <b><i>três</i></b></p><p align=center>"
                     "<span style='color:#ff0000'>quatro</span></p><p>cinco</p>");
    const QString body = writeRtf(document).section("\\uc1", 1);
    QCOMPARE(body, "\\pard\\qc\\f0\\fs20 um \\b dois\\b0  \\b\\i tr\\'eas\\par\n"
                   "\\b0\\i0\\cf1 quatro\\par\n"
                   "\\pard\\cf0 cinco\\par\n}");
}

// Each row's HTML is loaded into a document with the base font. Reading back what was written must
// give the same description.
void RtfTest::roundTripsFormats_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("accents") << "<p>ação, pé, Ç, ü, € — “citação” ½ ñ Ω 😀</p>";
    QTest::newRow("paragraphs and alignment")
        << "<p align=left>a</p><p align=center>b</p><p align=right>c</p><p "
           "align=justify>d</p><p align=center></p><p>e</p>";
    QTest::newRow("bold italic underline")
        << "<p>n <b>b</b> <i>i</i> <u>u</u> <b><i><u>biu</u></i></b> n</p>";
    QTest::newRow("fonts and sizes")
        << "<p><span style=\"font-family:'Courier New'; font-size:14pt\">c</span> <span "
           "style=\"font-family:'Times New Roman'; font-size:8.5pt\">t</span> <span "
           "style='font-size:30pt'>g</span></p>";
    QTest::newRow("colours") << "<p><span style='color:#ff0000'>r</span><span "
                                "style='color:#00ff00'>g</span><span style='color:#ff0000'>r</span>"
                                "<span style='color:#000000'>k</span> auto</p>";
    QTest::newRow("tabs and line breaks") << "<p style='white-space:pre-wrap'>a\tb<br>c</p>";
    QTest::newRow("characters rtf escapes") << "<p>{x} \\y\\ a&nbsp;b c&shy;d e&#x2011;f</p>";
    QTest::newRow("formats across paragraphs")
        << "<p><b>um</b></p><p><b>dois</b> <span style='font-size:20pt'>três</span></p>"
           "<p align=right><span style='font-size:20pt'>quatro</span></p>";
    QTest::newRow("empty") << "";
    // Qt's HTML form of an empty paragraph, used with and without alignment, so the test can show
    // that empty paragraphs keep their alignment.
    const QString emptyParagraph = "<p style='-qt-paragraph-type:empty'%1><br /></p>";
    QTest::newRow("empty paragraphs") << "<p>a</p>" + emptyParagraph.arg("") +
                                             emptyParagraph.arg(" align=center") +
                                             emptyParagraph.arg("");
    QTest::newRow("font name with accents") << "<p><span style=\"font-family:'Fonte Ágil'\">"
                                               "x</span></p>";
}

void RtfTest::roundTripsFormats()
{
    QFETCH(QString, html);
    QTextDocument document;
    useBaseFont(document);
    document.setHtml(html);
    QCOMPARE(roundTripped(document), describeDocument(document));
}

void RtfTest::roundTripsAWordProcessorPage()
{
    QTextDocument document;
    useBaseFont(document);
    readRtf(wordProcessorPage, document);
    QCOMPARE(roundTripped(document), describeDocument(document));
}

// Positions 1 to 5 of "abcdef" select "bcde" inside one paragraph, so the RTF written has no \par.
// Pasted over 'Y' in the centred "XY", the text keeps the source's bold and colour but takes the
// target's centring, not the source's right alignment. One undo removes the whole paste.
void RtfTest::selectionPastesWithItsFormatsAsOneUndoStep()
{
    QTextDocument source;
    useBaseFont(source);
    source.setHtml("<p align=right>ab<b>cd</b><span style='color:#0000ff'>ef</span></p>");
    QTextCursor selection(&source);
    selection.setPosition(1);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    const QString rtf = writeRtf(selection);
    // The \b in the pattern keeps \pard from matching, so only a paragraph end fails the check.
    QVERIFY2(!rtf.contains(QRegularExpression(R"(\\par\b)")), qPrintable(rtf));

    QTextDocument target;
    useBaseFont(target);
    target.setHtml("<p align=center>XY</p>");
    QTextCursor at(&target);
    at.setPosition(1);
    at.setPosition(2, QTextCursor::KeepAnchor);
    insertRtf(rtf, at);
    QCOMPARE(describeDocument(target), "centre:[Base 11]Xb[Base 11 b]cd[Base 11 #0000ff]e");

    target.undo();
    QCOMPARE(target.toPlainText(), "XY");
}

// Position 3 is the start of the second paragraph: "um" is 0 to 1 and its separator 2. The
// selection runs to the start of the third, so it holds all of "dois" with its break. Pasted
// before "fim", it becomes a centred italic paragraph of its own, and "fim" keeps its left
// alignment.
void RtfTest::selectionOfWholeParagraphsKeepsTheirBreaks()
{
    QTextDocument source;
    useBaseFont(source);
    source.setHtml("<p>um</p><p align=center><i>dois</i></p><p>três</p>");
    QTextCursor selection(&source);
    selection.setPosition(3);
    selection.setPosition(source.findBlockByNumber(2).position(), QTextCursor::KeepAnchor);
    const QString rtf = writeRtf(selection);

    QTextDocument target;
    useBaseFont(target);
    target.setPlainText("fim");
    QTextCursor at(&target);
    insertRtf(rtf, at);
    QCOMPARE(describeDocument(target), "centre:[Base 11 i]dois\nleft:[Base 11]fim");
}

// Two paragraphs pasted at position 1 split "XY". The first pasted paragraph joins 'X' and takes
// \qr; the last joins 'Y' and keeps the target's centring instead of \qj.
void RtfTest::textAfterPastedParagraphsKeepsTheTargetsFormat()
{
    QTextDocument target;
    useBaseFont(target);
    target.setHtml("<p align=center>XY</p>");
    QTextCursor at(&target);
    at.setPosition(1);
    insertRtf("{\\rtf1\\qr a\\par\\qj b}", at);
    QCOMPARE(describeDocument(target), "right:[Base 11]Xa\ncentre:[Base 11]bY");
}

// Raw bytes above 0x7f are decoded by the code page the file declares, 1252 when none is given. e7
// and e3 give ç and ã, 80 gives €, and 81, which 1252 leaves unassigned, gives U+FFFD. \' escapes
// are left for the reader.
void RtfTest::decodesFileBytesInTheDeclaredCodePage()
{
    const QByteArray bytes("{\\rtf1 a\xe7\xe3o \x80 \x81 \\'e9}");
    QCOMPARE(decodeRtfFile(bytes), "{\\rtf1 ação € \ufffd \\'e9}");
    QCOMPARE(plainTextOfRtf(decodeRtfFile(bytes)), "ação € \ufffd é");
    // With \ansicpg1251 declared, both the raw bytes and the \'e0 escape decode under 1251.
    const QByteArray cyrillic("{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Arial;}}"
                              "\xcf\xf0\xe8\xe2\xe5\xf2 \\'e0}");
    QCOMPARE(plainTextOfRtf(decodeRtfFile(cyrillic)), "Привет а");

    QTextDocument document;
    document.setPlainText("pé €");
    // What writeRtf gives is pure ASCII, so decoding its Latin-1 bytes returns it unchanged.
    QCOMPARE(decodeRtfFile(writeRtf(document).toLatin1()), writeRtf(document));
}

} // namespace tst_rtf

SERVENTA_TEST_WIDGETS_MAIN(tst_rtf, RtfTest)
#include "tst_rtf.moc"
