/*
 * Tests the RTF reader and writer against damaged, deeply nested and random input. Each input is
 * read into a document, written back and read again. The checks are that the output is 7-bit and
 * gives the same description, and that plainTextOfRtf agrees with the document's plain text. A
 * generator with a fixed seed builds three thousand inputs, either from fixed pieces or by
 * mutating two sample pages, so any failure repeats. Other cases count the document's content
 * changes while reading, list the tokens RtfTokenizer yields, and check how depth past the nesting
 * cap is handled.
 */
#include "DocumentDescription.h"
#include "TestMain.h"
#include "platform/richtext/Rtf.h"
#include "platform/richtext/RtfTokenizer.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace tst_rtf_robustness {

using namespace platform::rtf;

namespace {

// The sample pages the mutations start from: a word processor's page and our own output.
QStringList samplePages()
{
    // The second sample is the writer's own output for HTML with centring, bold, a colour, italic,
    // underline, a tab, a line break, an emoji and a second font.
    QTextDocument formatted;
    formatted.setHtml("<p align=center><b>Título</b> <span style='color:#ff0000'>ação</span></p>"
                      "<p><i>pé</i>\t<u>Ç ü €</u><br>😀 <span style=\"font-family:'Courier "
                      "New'; font-size:14pt\">{x}</span></p>");
    // The first sample has a \bin4 whose four raw characters are closing braces, plus nested font
    // and \* groups, so mutations can cut into binary data and nested destinations.
    return {
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\froman Times New Roman{\\*\\panose 02020603}};}}{\\colortbl ;\\red255\\green0"
        "\\blue0;}{\\*\\generator Riched20}{\\info{\\author Ana}}\\viewkind4\\uc1\\pard\\qc\\f0"
        "\\fs20 Relat\\'f3rio\\par\\pard\\b\\f1\\cf1 a\\u231?\\u227?o\\b0\\tab{\\pict\\bin4 "
        "}}}}x}\\line fim\\par}",
        writeRtf(formatted),
    };
}

// The pieces random input is built from: braces, control words with and without parameters, an
// eleven-digit parameter, partial escapes, semicolons, non-ASCII characters, a surrogate pair and
// a line break.
const QStringList fuzzPieces = {
    "{",      "}",      "\\",          "\\b",    "\\b0",   "\\i",       "\\ul",       "\\ulnone",
    "\\par",  "\\pard", "\\qc",        "\\qr",   "\\line", "\\tab",     "\\f",        "\\fs",
    "\\cf",   "\\u",    "\\uc",        "\\'",    "\\*",    "\\fonttbl", "\\colortbl", "\\red",
    "\\pict", "\\bin",  "\\plain",     "\\deff", "\\info", ";",         " ",          "-",
    "0",      "1",      "99999999999", "e7",     "zz",     "a",         "ç",          "€",
    "\r\n",   "\\\\",   "\\{",         "\\}",    "\\~",    "😀",         "\\u-10179",  "?",
};

// Starts with "{\rtf1" so the input is read as RTF and never closes that group, then appends 0 to
// 59 random pieces.
QString randomRtf(QRandomGenerator& random)
{
    QString rtf = "{\\rtf1";
    const int pieces = random.bounded(60);
    for (int i = 0; i < pieces; ++i)
        rtf += fuzzPieces[random.bounded(fuzzPieces.size())];
    return rtf;
}

// Makes one to four edits at random positions. An edit deletes 1 to 19 characters, copies 1 to 19
// from elsewhere, inserts a piece, overwrites one character with a brace, backslash or other
// syntax character, or cuts off the rest. The loop stops once truncation has emptied the string,
// since a position needs a non-empty string.
QString mutated(QString rtf, QRandomGenerator& random)
{
    const int mutations = 1 + random.bounded(4);
    for (int i = 0; i < mutations && !rtf.isEmpty(); ++i) {
        const int at = random.bounded(rtf.size());
        const int length = random.bounded(1, 20);
        switch (random.bounded(5)) {
        case 0:
            rtf.remove(at, length);
            break;
        case 1:
            rtf.insert(at, rtf.mid(random.bounded(rtf.size()), length));
            break;
        case 2:
            rtf.insert(at, fuzzPieces[random.bounded(fuzzPieces.size())]);
            break;
        case 3:
            rtf[at] = QStringLiteral("{}\\;' 0-?")[random.bounded(9)];
            break;
        default:
            rtf.truncate(at);
            break;
        }
    }
    return rtf;
}

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// What reading must keep whatever the input: the text written back is 7-bit and reads as
// the same text in the same formats.
void checkSurvivesRoundTrip(const QString& input)
{
    QTextDocument document;
    useBaseFont(document);
    readRtf(input, document);
    const QString rtf = writeRtf(document);
    // Percent-encodes the input except for the characters that matter to RTF, so the failure
    // message shows control and non-ASCII characters plainly while the syntax stays readable.
    const QByteArray context =
        "input: " + input.toUtf8().toPercentEncoding(" {}\\;'?") + "\nwritten: " + rtf.toUtf8();
    QVERIFY2(isAscii(rtf), context.constData());
    QTextDocument back;
    useBaseFont(back);
    readRtf(rtf, back);
    // Comparing descriptions instead of strings lets the writer choose its own words, as long as
    // the same text and formats come back.
    QVERIFY2(describeDocument(back) == describeDocument(document), context.constData());
}

// The plain text read without a document is the text a document read from the same input holds.
void checkPlainTextIsTheDocuments(const QString& input)
{
    QTextDocument document;
    // No base font is set, since only plain text is compared.
    readRtf(input, document);
    QVERIFY2(plainTextOfRtf(input) == document.toPlainText(),
             ("input: " + input.toUtf8().toPercentEncoding(" {}\\;'?")).constData());
}

} // namespace

// Each data slot supplies the rows for the slot named without the suffix.
class RtfRobustnessTest : public QObject {
    Q_OBJECT

  private slots:
    void readsWhatItCanOfMalformedText_data();
    void readsWhatItCanOfMalformedText();
    void groupsPastTheDepthCapLeaveNoStateBehind_data();
    void groupsPastTheDepthCapLeaveNoStateBehind();
    void fuzzedTextNeverBreaksReadingOrWriting();
    void readsAParagraphOfManyFormatChangesAtOnce();
    void takesTheTextBetweenControlsAsOneToken();
    void plainTextHoldsWhatADocumentHolds_data();
    void plainTextHoldsWhatADocumentHolds();
};

// Each row gives the plain text expected from malformed RTF. The slot also runs both round-trip
// checks on the same input.
void RtfRobustnessTest::readsWhatItCanOfMalformedText_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("text");
    const QString start = "{\\rtf1 ";
    QTest::newRow("unclosed groups") << start + "a{\\b b{\\i c"
                                     << "abc";
    // The first '}' closes the document's group, so text after it is ignored.
    QTest::newRow("surplus closing braces") << start + "a}}}}b"
                                            << "a";
    QTest::newRow("closed before any text") << start + "}abc"
                                            << "";
    QTest::newRow("only the start") << "{\\rtf"
                                    << "";
    QTest::newRow("truncated word") << start + "abc\\fs"
                                    << "abc";
    // A '-' with no digits after it is no parameter, so it stays as text.
    QTest::newRow("minus without digits") << start + "abc\\fs-"
                                          << "abc-";
    QTest::newRow("truncated hex escape") << start + "abc\\'e"
                                          << "abc";
    QTest::newRow("backslash at the end") << start + "abc\\"
                                          << "abc";
    QTest::newRow("truncated unicode escape") << start + "abc\\u"
                                              << "abc";
    // The hex digits taken are dropped; a character that is not a hex digit, and everything after
    // it, is text. So "\'zz" keeps "zz" and "\'4z" keeps "z".
    QTest::newRow("bad hex digits") << start + "a\\'zzb\\'4zc}"
                                    << "azzbzc";
    QTest::newRow("huge parameters")
        << start + "\\fs99999999999 a\\f99999999999 b\\cf99999999999 c\\uc99999999999 "
                   "d\\u99999999999 efghijklmnopqrstuvwxyz}"
        << "abcduvwxyz";
    QTest::newRow("huge negative parameters")
        << start + "\\fs-99999999999 a\\u-99999999999 bc\\b-99999999999 d}"
        << "acd";
    // A \bin length past the end takes the rest of the input, so nothing after 'a' is kept.
    QTest::newRow("huge binary length") << start + "a{\\pict\\bin99999999999 xyz}b}"
                                        << "a";
    QTest::newRow("negative binary length") << start + "a\\bin-5 b}"
                                            << "ab";
    // 100000 unclosed groups must neither lose the text nor fail the read.
    QTest::newRow("deep nesting") << start + QString("{").repeated(100000) + "abc"
                                  << "abc";
    QTest::newRow("deep nesting closed")
        << start + QString("{").repeated(100000) + "abc" + QString("}").repeated(100000) + "d}"
        << "abcd";
    QTest::newRow("nesting past the cap keeps the inner state")
        << start + QString("{\\b ").repeated(2000) + "x" + QString("}").repeated(2000) + "y}"
        << "xy";
    // Every group nested in a \* destination is skipped, however deep, so 'b' is lost.
    QTest::newRow("deep skipped nesting") << start + "a" + QString("{\\*").repeated(100000) + "b"
                                          << "a";
    QTest::newRow("only closing braces") << start + "a" + QString("}").repeated(100000) << "a";
    QTest::newRow("lone surrogates") << start + "\\u-10179?x\\u-8704?y}"
                                     << "\ufffdx\ufffdy";
    QTest::newRow("control characters") << start + "a" + QChar(0) +
                                               "b\x01"
                                               "c\x7f"
                                               "d\\u0?e\\u31?f\\u-4?g}"
                                        << "abcdefg";
    QTest::newRow("unterminated font table") << "{\\rtf1{\\fonttbl{\\f0 Arial"
                                             << "";
    // Out-of-range colour values and a stray word in the table do not stop reading, and \cf-1 has
    // no visible effect.
    QTest::newRow("damaged colour table")
        << "{\\rtf1{\\colortbl x;\\red300\\green-5;}\\cf1 a\\cf-1 b}"
        << "ab";
    // A \* that does not start a group drops "def" to the document's end.
    QTest::newRow("stray ignorable mark") << start + "abc\\*def}"
                                          << "abc";
    // A word or parameter of 100000 characters is taken whole, and the text after it still reads.
    QTest::newRow("word of many letters") << start + "a\\" + QString("x").repeated(100000) + " b}"
                                          << "ab";
    QTest::newRow("parameter of many digits")
        << start + "a\\fs" + QString("9").repeated(100000) + " b}"
        << "ab";
    QTest::newRow("unknown code page read as Windows-1252") << "{\\rtf1\\ansi\\ansicpg99999 \\'e7}"
                                                            << "ç";
}

void RtfRobustnessTest::readsWhatItCanOfMalformedText()
{
    QFETCH(QString, rtf);
    QFETCH(QString, text);
    QCOMPARE(plainTextOfRtf(rtf), text);
    checkSurvivesRoundTrip(rtf);
    checkPlainTextIsTheDocuments(rtf);
}

// Each body is read inside "{\rtf1 ", so one group is already open before the repeated braces.
void RtfRobustnessTest::groupsPastTheDepthCapLeaveNoStateBehind_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    // The outer group and 511 more reach the cap: the groups opened after them are past it.
    const QString toTheCap = QString("{").repeated(511);
    const QString pastTheCap = QString("{").repeated(600);
    QTest::newRow("bold at the cap") << toTheCap + "{\\b a}b"
                                     << "left:[Base 11]ab";
    // Six hundred groups go well past the cap. Closing all of them returns to the document level
    // with no bold left.
    QTest::newRow("bold past the cap") << pastTheCap + "{\\b a}b" + QString("}").repeated(600) + "c"
                                       << "left:[Base 11]abc";
    QTest::newRow("formats past the cap")
        << toTheCap + "{\\i\\ul\\fs40\\plain\\b\\uc0\\qc a}b\\u233?c\\par"
        << "left:[Base 11]abéc";
    QTest::newRow("ignorable destination past the cap") << toTheCap + "{{\\*\\x secret}a}b"
                                                        << "left:[Base 11]ab";
    // Font and colour tables past the cap are neither recorded nor shown as text, so \f0 and \cf1
    // later find no entries.
    QTest::newRow("tables past the cap")
        << toTheCap + "{\\fonttbl{\\f0 Times;}}a{\\colortbl;\\red255;}b\\f0\\cf1 c"
        << "left:[Base 11]abc";
    // Only 'a' of this group is kept: the text after \v0 in the same group stays dropped along
    // with "secret".
    QTest::newRow("hidden past the cap") << toTheCap + "{a\\v secret\\v0 more}b"
                                         << "left:[Base 11]ab";
    // Text, tabs, line breaks, byte escapes and paragraph ends still read at any depth.
    QTest::newRow("text and characters past the cap")
        << pastTheCap + "a\\tab b\\line c\\'e7\\par d"
        << "left:[Base 11]a\tb\u2028cç\nleft:[Base 11]d";
    // The groups within the cap set bold for 'x'; 'y' comes after all 600 have closed.
    QTest::newRow("state set below the cap still holds")
        << QString("{\\b ").repeated(600) + "x" + QString("}").repeated(600) + "y"
        << "left:[Base 11 b]x[Base 11]y";
}

// Groups nested past the cap get no state of their own: what they would change would stay in
// force after them, in the group that holds them.
void RtfRobustnessTest::groupsPastTheDepthCapLeaveNoStateBehind()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QTextDocument document;
    useBaseFont(document);
    readRtf("{\\rtf1 " + body + "}", document);
    QCOMPARE(describeDocument(document), expected);
}

void RtfRobustnessTest::fuzzedTextNeverBreaksReadingOrWriting()
{
    // The fixed seed makes every run produce the same inputs.
    QRandomGenerator random(20240613);
    const QStringList samples = samplePages();
    for (int i = 0; i < 3000; ++i) {
        // Even steps build random input; odd steps mutate one of the sample pages.
        const QString input = i % 2 == 0 ? randomRtf(random)
                                         : mutated(samples[random.bounded(samples.size())], random);
        checkSurvivesRoundTrip(input);
        checkPlainTextIsTheDocuments(input);
        // QVERIFY2 inside a helper returns only from that helper, so the failure is checked here
        // to stop at the first failing input.
        if (QTest::currentTestFailed())
            return;
        // Every tenth input is also pasted at position 6, between "antes " and "depois". Both must
        // survive whatever the input holds.
        if (i % 10 == 0) {
            QTextDocument document;
            document.setPlainText("antes depois");
            QTextCursor cursor(&document);
            cursor.setPosition(6);
            insertRtf(input, cursor);
            QVERIFY(document.toPlainText().startsWith("antes "));
            QVERIFY(document.toPlainText().endsWith("depois"));
        }
    }
}

// A document builds its text in one edit, so a paragraph of many runs opens at once rather than
// being laid out again at every run.
void RtfRobustnessTest::readsAParagraphOfManyFormatChangesAtOnce()
{
    QString text;
    // The helper returns the RTF and fills text with the plain text it should read as.
    const QString rtf = manyFormatChangesRtf(&text);
    QTextDocument document;
    document.documentLayout(); // laid out at every change, as a shown document is
    // Counts the contentsChange signals the document emits while readRtf runs.
    const QSignalSpy changes(&document, &QTextDocument::contentsChange);
    readRtf(rtf, document);
    QCOMPARE(document.toPlainText(), text);
    // A handful of changes, each laid out once, not a change for each of the twenty thousand runs.
    QVERIFY2(changes.count() < 10, qPrintable(QString::number(changes.count())));
}

// A page's text is taken in runs, not a token for each of its thousands of characters; a line
// break in the text ends a run, and the text after it starts another.
void RtfRobustnessTest::takesTheTextBetweenControlsAsOneToken()
{
    // A CRLF inside the text splits it into two runs: the break itself is dropped, and the second
    // run starts with the space after it.
    RtfTokenizer tokenizer(u"{\\rtf1 Dia 1: concretagem da laje,\r\n armação\\par}");
    QStringList tokens;
    // next() is called until it returns End. Each token is written as quoted text, a backslash
    // word with its parameter, or a brace.
    for (RtfToken token = tokenizer.next(); token.kind != RtfToken::Kind::End;
         token = tokenizer.next()) {
        if (token.kind == RtfToken::Kind::Text)
            tokens << u'"' + token.text.toString() + u'"';
        else if (token.kind == RtfToken::Kind::Word)
            tokens << u'\\' + token.word.toString() +
                          (token.parameter ? QString::number(*token.parameter) : QString());
        else
            tokens << (token.kind == RtfToken::Kind::GroupStart ? "{" : "}");
    }
    QCOMPARE(tokens.join(u' '), "{ \\rtf1 \"Dia 1: concretagem da laje,\" \" armação\" \\par }");
}

// Each row's plain text must match the document's: a no-break space becomes a space, and \line,
// U+2028, U+2029 and the frame marks each become '\n'.
void RtfRobustnessTest::plainTextHoldsWhatADocumentHolds_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    const QString start = "{\\rtf1\\ansi ";
    QTest::newRow("no-break spaces") << start + "a\\~b\\u160?c}"
                                     << "a b c";
    QTest::newRow("line breaks") << start + "a\\line b\\u8232?c}"
                                 << "a\nb\nc";
    QTest::newRow("paragraph and frame marks") << start + "a\\u8233?b\\u64976?c\\u64977?d}"
                                               << "a\nb\nc\nd";
    // A leading \par gives an empty first line, and "\par\par" leaves an empty line between 'a'
    // and 'b'.
    QTest::newRow("empty paragraphs") << start + "\\par a\\par\\par b\\par}"
                                      << "\na\n\nb";
    QTest::newRow("hyphens, tabs and cells") << start + "a\\-b\\_c\\tab d\\cell e}"
                                             << "a\u00adb\u2011c\td\te";
    // Formats, hidden text and skipped groups leave only their visible characters.
    QTest::newRow("formats, hidden text and skipped groups")
        << start + "{\\fonttbl{\\f0 Arial;}}{\\b a}{\\v b}{\\*\\x c}\\'e7\\u233?}"
        << "açé";
    // Input that does not begin with "{\rtf" is plain text. \r\n and \r end lines, U+00A0 becomes
    // a space, U+2028 and U+2029 become '\n', and U+0001 is dropped.
    QTest::newRow("plain text") << "a\r\nb\rc\u00a0d\u2028e\u2029f\x01g"
                                << "a\nb\nc d\ne\nfg";
}

// A search reads a page's plain text without building a document: the same text, paragraph
// for paragraph.
void RtfRobustnessTest::plainTextHoldsWhatADocumentHolds()
{
    QFETCH(QString, input);
    QFETCH(QString, text);
    QCOMPARE(plainTextOfRtf(input), text);
    checkPlainTextIsTheDocuments(input);
}

} // namespace tst_rtf_robustness

SERVENTA_TEST_WIDGETS_MAIN(tst_rtf_robustness, RtfRobustnessTest)
#include "tst_rtf_robustness.moc"
