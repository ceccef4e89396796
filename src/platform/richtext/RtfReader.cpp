#include "platform/longtext/LongParagraphs.h"
#include "platform/richtext/CodePages.h"
#include "platform/richtext/Rtf.h"
#include "platform/richtext/RtfTokenizer.h"
#include "platform/richtext/RtfWords.h"
#include "platform/richtext/ShownCharacters.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <atomic>
#include <vector>

namespace platform::rtf {

namespace {

// Groups nested deeper than this get no state of their own, so deep input costs no memory.
constexpr std::size_t maxGroupDepth = 512;
constexpr int maxHalfPoints = 3276;
constexpr int maxUnicodeSkip = 16;

std::atomic<int> filledDocuments = 0;

struct CharState {
    int font = -1;      // -1: the document's default font (\deff)
    int halfPoints = 0; // 0: the size of the document the text goes into
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;
    int colour = 0;

    bool operator==(const CharState&) const = default;
};

enum class Destination { Text, FontTable, ColourTable, Skipped };

struct GroupState {
    CharState chars;
    Qt::Alignment alignment = Qt::AlignLeft;
    int unicodeSkip = 1;
    Destination destination = Destination::Text;
};

enum class Placement { WholeDocument, AtCursor };

// Text as a document can show it: no control characters but tabs and line feeds, and no
// lone surrogates (from a damaged \u pair), which would make the document's text invalid.
QString shownText(const QString& text)
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) {
            return !c.isSurrogate() && (isShownCharacter(c) || c == u'\n');
        }))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            shown += c;
            shown += text[++i];
        } else if (c.isSurrogate()) {
            shown += QChar(QChar::ReplacementCharacter);
        } else if (isShownCharacter(c) || c == u'\n') {
            shown += c;
        }
    }
    return shown;
}

// The characters a document's text gives for text inserted into it, as its plain text shows
// them: what starts a paragraph or breaks a line becomes a line feed, a no-break space a space.
void appendAsPlainText(QString& plainText, QStringView text)
{
    const qsizetype start = plainText.size();
    plainText.append(text);
    for (auto c = plainText.begin() + start; c != plainText.end(); ++c) {
        switch (c->unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // what a document takes for the start and the end of a frame
        case 0xFDD1:
            *c = u'\n';
            break;
        case QChar::Nbsp:
            *c = u' ';
            break;
        default:
            break;
        }
    }
}

// Reads into a document at a cursor, or into plain text alone: the text the document would
// hold, without building it.
class RtfReader {
  public:
    RtfReader(QTextCursor& cursor, Placement placement)
        : cursor(&cursor), placement(placement), targetParagraph(cursor.blockFormat())
    {
    }
    explicit RtfReader(QString& plainText)
        : plainText(&plainText), placement(Placement::WholeDocument)
    {
    }

    void read(QStringView rtf);

  private:
    bool take(const RtfToken& token);
    bool takesBeyondDepth(const RtfToken& token);
    int byteCodePage() const;
    void openGroup();
    bool closeGroup();
    void controlWord(QStringView name, std::optional<int> parameter);
    void controlSymbol(QChar symbol);
    void characters(QStringView run);
    void character(QChar c);
    void startText();
    void unicodeCharacter(int code);
    void endParagraph();
    void applyAlignment();
    void flushText();
    void flushBreak();
    void finish();
    void commitFontName();
    void setColourComponent(int& component, std::optional<int> parameter);
    void commitColour();
    QTextCharFormat format(const CharState& chars) const;
    GroupState& state() { return groups.back(); }

    QTextCursor* cursor = nullptr;
    QString* plainText = nullptr;
    Placement placement;
    QTextBlockFormat targetParagraph;
    std::vector<GroupState> groups;
    qsizetype groupsBeyondDepth = 0;
    qsizetype hiddenFromDepth = 0; // the group past the cap from which on nothing is read
    int charactersToSkip = 0;
    int documentCodePage = westernCodePage;
    int defaultFont = -1;
    QHash<int, QString> fonts;
    QHash<int, int> fontCodePages; // of fonts whose character set names a code page
    int fontEntry = -1;
    QString fontName;
    QList<QColor> colours;
    int red = 0, green = 0, blue = 0;
    bool colourGiven = false;
    QString text;
    CharState textChars;
    bool breakPending = false;
    bool paragraphsInserted = false;
};

void RtfReader::read(QStringView rtf)
{
    RtfTokenizer tokenizer(rtf);
    for (RtfToken token = tokenizer.next(); token.kind != RtfToken::Kind::End;
         token = tokenizer.next()) {
        if (!take(token))
            break;
    }
    finish();
}

// False once the document's outer group has closed: what follows is not part of it.
bool RtfReader::take(const RtfToken& token)
{
    if (token.kind == RtfToken::Kind::GroupStart) {
        charactersToSkip = 0;
        openGroup();
        return true;
    }
    if (token.kind == RtfToken::Kind::GroupEnd) {
        charactersToSkip = 0;
        return closeGroup();
    }
    if (groups.empty())
        return true;
    QStringView run = token.text;
    if (charactersToSkip > 0) {
        // The stand-ins of a \u character: characters of a run, or whole tokens.
        const qsizetype skipped = token.kind == RtfToken::Kind::Text
                                      ? std::min<qsizetype>(charactersToSkip, run.size())
                                      : 1;
        charactersToSkip -= int(skipped);
        if (token.kind != RtfToken::Kind::Text || skipped == run.size())
            return true;
        run = run.sliced(skipped);
    }
    if (groupsBeyondDepth > 0 && !takesBeyondDepth(token))
        return true;
    switch (token.kind) {
    case RtfToken::Kind::Word:
        controlWord(token.word, token.parameter);
        break;
    case RtfToken::Kind::Symbol:
        controlSymbol(token.character);
        break;
    case RtfToken::Kind::Text:
        characters(run);
        break;
    case RtfToken::Kind::Byte:
        character(fromCodePage(byteCodePage(), token.byte));
        break;
    default:
        break;
    }
    return true;
}

// Groups past the depth cap share the state of the innermost group that has one, so they take
// only what changes no state: text, characters and paragraph ends. A state they changed would
// stay in force after them. What a group past the cap hides (a destination, hidden text) is
// hidden to the group's end.
bool RtfReader::takesBeyondDepth(const RtfToken& token)
{
    if (hiddenFromDepth > 0)
        return false;
    bool hides = false;
    bool changesState = false;
    if (token.kind == RtfToken::Kind::Symbol) {
        hides = token.character == u'*';
    } else if (token.kind == RtfToken::Kind::Word) {
        switch (rtfWord(token.word)) {
        case RtfWord::Ignored:
        case RtfWord::Paragraph:
        case RtfWord::Line:
        case RtfWord::Tab:
        case RtfWord::Unicode:
        case RtfWord::Character:
            break;
        case RtfWord::SkippedDestination:
        case RtfWord::FontTable:
        case RtfWord::ColourTable:
            hides = true;
            break;
        case RtfWord::Hidden:
            hides = token.parameter.value_or(1) != 0;
            changesState = true;
            break;
        default:
            changesState = true;
            break;
        }
    }
    if (hides)
        hiddenFromDepth = groupsBeyondDepth;
    return !hides && !changesState;
}

// A \'hh byte is in the code page of the font in use (in the font table, of the entry being
// read) when the font's character set names one, else in the document's.
int RtfReader::byteCodePage() const
{
    const GroupState& group = groups.back();
    const int font = group.destination == Destination::FontTable ? fontEntry
                     : group.chars.font >= 0                     ? group.chars.font
                                                                 : defaultFont;
    return fontCodePages.value(font, documentCodePage);
}

void RtfReader::openGroup()
{
    if (groups.size() >= maxGroupDepth)
        ++groupsBeyondDepth;
    else
        groups.push_back(groups.empty() ? GroupState{} : groups.back());
}

bool RtfReader::closeGroup()
{
    if (groupsBeyondDepth > 0) {
        if (hiddenFromDepth == groupsBeyondDepth)
            hiddenFromDepth = 0;
        --groupsBeyondDepth;
        return true;
    }
    if (groups.empty())
        return false;
    if (state().destination == Destination::FontTable)
        commitFontName();
    // The outer group stays, as the state the last paragraph ends in.
    if (groups.size() == 1)
        return false;
    groups.pop_back();
    return true;
}

void RtfReader::controlWord(QStringView name, std::optional<int> parameter)
{
    GroupState& group = state();
    if (group.destination == Destination::Skipped)
        return;
    const bool on = parameter.value_or(1) != 0;
    switch (rtfWord(name)) {
    case RtfWord::Ignored:
        break;
    case RtfWord::SkippedDestination:
        group.destination = Destination::Skipped;
        break;
    case RtfWord::FontTable:
        group.destination = Destination::FontTable;
        fontEntry = -1;
        fontName.clear();
        break;
    case RtfWord::ColourTable:
        group.destination = Destination::ColourTable;
        colours.clear();
        break;
    case RtfWord::CodePage:
        documentCodePage = parameter.value_or(westernCodePage);
        break;
    case RtfWord::FontCharset:
        if (group.destination == Destination::FontTable && fontEntry >= 0) {
            if (const std::optional<int> codePage = codePageOfCharset(parameter.value_or(0)))
                fontCodePages.insert(fontEntry, *codePage);
        }
        break;
    case RtfWord::DefaultFont:
        defaultFont = parameter.value_or(0);
        break;
    case RtfWord::Font:
        if (group.destination == Destination::FontTable) {
            commitFontName();
            fontEntry = parameter.value_or(0);
        } else {
            group.chars.font = parameter.value_or(0);
        }
        break;
    case RtfWord::FontSize:
        if (parameter.value_or(0) > 0)
            group.chars.halfPoints = std::min(*parameter, maxHalfPoints);
        break;
    case RtfWord::Bold:
        group.chars.bold = on;
        break;
    case RtfWord::Italic:
        group.chars.italic = on;
        break;
    case RtfWord::Underline:
        group.chars.underline = on;
        break;
    case RtfWord::UnderlineNone:
        group.chars.underline = false;
        break;
    case RtfWord::Hidden:
        group.chars.hidden = on;
        break;
    case RtfWord::Plain:
        group.chars = CharState{};
        break;
    case RtfWord::Colour:
        group.chars.colour = parameter.value_or(0);
        break;
    case RtfWord::Red:
        setColourComponent(red, parameter);
        break;
    case RtfWord::Green:
        setColourComponent(green, parameter);
        break;
    case RtfWord::Blue:
        setColourComponent(blue, parameter);
        break;
    case RtfWord::Paragraph:
        if (group.destination == Destination::Text && !group.chars.hidden)
            endParagraph();
        break;
    case RtfWord::ParagraphDefaults:
    case RtfWord::AlignLeft:
        group.alignment = Qt::AlignLeft;
        break;
    case RtfWord::AlignCentre:
        group.alignment = Qt::AlignHCenter;
        break;
    case RtfWord::AlignRight:
        group.alignment = Qt::AlignRight;
        break;
    case RtfWord::AlignJustify:
        group.alignment = Qt::AlignJustify;
        break;
    case RtfWord::Line:
        character(QChar::LineSeparator);
        break;
    case RtfWord::Tab:
        character(u'\t');
        break;
    case RtfWord::Unicode:
        if (parameter)
            unicodeCharacter(*parameter);
        break;
    case RtfWord::UnicodeSkip:
        group.unicodeSkip = std::clamp(parameter.value_or(1), 0, maxUnicodeSkip);
        break;
    case RtfWord::Character:
        character(characterOfWord(name));
        break;
    }
}

void RtfReader::controlSymbol(QChar symbol)
{
    switch (symbol.unicode()) {
    case u'\\':
    case u'{':
    case u'}':
        character(symbol);
        break;
    case u'~':
        character(QChar::Nbsp);
        break;
    case u'-':
        character(QChar::SoftHyphen);
        break;
    case u'_':
        character(QChar(0x2011));
        break;
    case u'*':
        state().destination = Destination::Skipped;
        break;
    case u'\n':
        if (state().destination == Destination::Text && !state().chars.hidden)
            endParagraph();
        break;
    default:
        break;
    }
}

void RtfReader::unicodeCharacter(int code)
{
    if (code < 0)
        code += 0x10000;
    if (code > 0xFFFF && code <= 0x10FFFF) {
        const char32_t point = char32_t(code);
        character(QChar(QChar::highSurrogate(point)));
        character(QChar(QChar::lowSurrogate(point)));
    } else if (code >= 0 && code <= 0xFFFF) {
        character(QChar(char16_t(code)));
    }
    charactersToSkip = state().unicodeSkip;
}

// Shown text takes each stretch of shown characters at once; a table takes them one by one.
void RtfReader::characters(QStringView run)
{
    if (state().destination != Destination::Text) {
        for (const QChar c : run)
            character(c);
        return;
    }
    if (state().chars.hidden)
        return;
    qsizetype from = 0;
    for (qsizetype at = 0; at <= run.size(); ++at) {
        if (at < run.size() && isShownCharacter(run[at]))
            continue;
        if (at > from) {
            startText();
            text.append(run.sliced(from, at - from));
        }
        from = at + 1;
    }
}

void RtfReader::character(QChar c)
{
    if (!isShownCharacter(c))
        return;
    switch (state().destination) {
    case Destination::Text:
        // Hidden text, its paragraph marks included, is not shown; \v0 or the group's end
        // shows the text after it.
        if (state().chars.hidden)
            return;
        startText();
        text.append(c);
        break;
    case Destination::FontTable:
        if (c == u';')
            commitFontName();
        else
            fontName.append(c);
        break;
    case Destination::ColourTable:
        if (c == u';')
            commitColour();
        break;
    case Destination::Skipped:
        break;
    }
}

// Text of another format goes in before the text about to be added, and so does a paragraph
// break that waited for more text.
void RtfReader::startText()
{
    if (!text.isEmpty() && textChars != state().chars)
        flushText();
    flushBreak();
    textChars = state().chars;
}

void RtfReader::commitFontName()
{
    const QString name = fontName.trimmed();
    if (fontEntry >= 0 && !name.isEmpty())
        fonts.insert(fontEntry, name);
    fontName.clear();
}

void RtfReader::setColourComponent(int& component, std::optional<int> parameter)
{
    if (state().destination != Destination::ColourTable)
        return;
    component = std::clamp(parameter.value_or(0), 0, 255);
    colourGiven = true;
}

void RtfReader::commitColour()
{
    colours.append(colourGiven ? QColor(red, green, blue) : QColor());
    red = green = blue = 0;
    colourGiven = false;
}

// A paragraph's properties are those in force at its \par; its break is inserted only when
// more text follows, so the final \par of a document can close the last paragraph.
void RtfReader::endParagraph()
{
    flushText();
    flushBreak();
    applyAlignment();
    breakPending = true;
}

void RtfReader::applyAlignment()
{
    if (!cursor)
        return;
    QTextBlockFormat format;
    format.setAlignment(state().alignment);
    cursor->mergeBlockFormat(format);
}

void RtfReader::flushText()
{
    if (text.isEmpty())
        return;
    if (cursor)
        cursor->insertText(shownText(text), format(textChars));
    else
        appendAsPlainText(*plainText, shownText(text));
    text.resize(0); // keeping its room for the next run
}

void RtfReader::flushBreak()
{
    if (breakPending) {
        if (cursor)
            cursor->insertBlock();
        else
            *plainText += u'\n';
        paragraphsInserted = true;
    }
    breakPending = false;
}

// Text pasted into a paragraph keeps that paragraph's alignment unless it brings a \par;
// then the text after the cursor stays a paragraph of the target's own format, whether or not
// pasted text after the last \par goes in front of it.
void RtfReader::finish()
{
    flushText();
    if (placement == Placement::AtCursor) {
        if (breakPending)
            cursor->insertBlock(targetParagraph);
        else if (paragraphsInserted)
            cursor->setBlockFormat(targetParagraph);
    } else if (!breakPending && !groups.empty()) {
        applyAlignment();
    }
}

QTextCharFormat RtfReader::format(const CharState& chars) const
{
    QTextCharFormat format;
    const auto font = fonts.constFind(chars.font >= 0 ? chars.font : defaultFont);
    if (font != fonts.constEnd())
        format.setFontFamilies(QStringList{*font});
    if (chars.halfPoints > 0)
        format.setFontPointSize(chars.halfPoints / 2.0);
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontUnderline(chars.underline);
    if (chars.colour >= 0 && chars.colour < colours.size() && colours[chars.colour].isValid())
        format.setForeground(colours[chars.colour]);
    return format;
}

QString withUnixLineEnds(const QString& text)
{
    QString unixText = text;
    return unixText.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

void insertInto(const QString& rtf, QTextCursor& cursor, Placement placement)
{
    if (isRtf(rtf)) {
        RtfReader(cursor, placement).read(rtf);
    } else {
        cursor.insertText(shownText(withUnixLineEnds(rtf)));
    }
}

void replaceContent(const QString& rtf, QTextDocument& into, bool inPieces)
{
    ++filledDocuments;
    const bool undoRedo = into.isUndoRedoEnabled();
    into.setUndoRedoEnabled(false);
    into.clear();
    QTextCursor cursor(&into);
    // One edit block: the document lays out the text and announces the change once, not at
    // every run, which made a page of many format changes take minutes to open.
    cursor.beginEditBlock();
    insertInto(rtf, cursor, Placement::WholeDocument);
    if (inPieces)
        text::splitLongParagraphs(into);
    cursor.endEditBlock();
    into.setUndoRedoEnabled(undoRedo);
}

} // namespace

bool isRtf(QStringView text)
{
    return text.startsWith(u"{\\rtf");
}

void readRtf(const QString& rtf, QTextDocument& into)
{
    replaceContent(rtf, into, false);
}

void showRtf(const QString& rtf, QTextDocument& shown)
{
    replaceContent(rtf, shown, true);
}

void insertRtf(const QString& rtf, QTextCursor& at)
{
    at.beginEditBlock();
    at.removeSelectedText();
    insertInto(rtf, at, Placement::AtCursor);
    at.endEditBlock();
}

QString plainTextOfRtf(const QString& rtf)
{
    QString plainText;
    plainText.reserve(rtf.size());
    if (isRtf(rtf))
        RtfReader(plainText).read(rtf);
    else
        appendAsPlainText(plainText, shownText(withUnixLineEnds(rtf)));
    return plainText;
}

int documentsFilled()
{
    return filledDocuments;
}

} // namespace platform::rtf
