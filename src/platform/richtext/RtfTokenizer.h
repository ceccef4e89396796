#pragma once

#include <QStringView>

#include <optional>

namespace platform::rtf {

struct RtfToken {
    enum class Kind { End, GroupStart, GroupEnd, Word, Symbol, Text, Byte };
    Kind kind = Kind::End;
    QStringView word;             // Word: the control word's letters
    std::optional<int> parameter; // Word: its number, clamped to the int range
    QChar character;              // Symbol: the character after the backslash
    QStringView text;             // Text: characters up to a brace, a backslash or a line break
    uchar byte = 0;               // Byte: the value of a \'hh escape
};

// Splits RTF text into tokens; every call moves forward, so reading always ends. Line breaks
// in the text are not tokens: RTF ignores them, and a backslash before one gives the
// Symbol '\n', which stands for \par. The characters between them come as one Text token, so
// that a page's text is taken in runs rather than character by character.
class RtfTokenizer {
  public:
    explicit RtfTokenizer(QStringView input) : input(input) {}

    RtfToken next();

  private:
    RtfToken control();
    RtfToken textRun();
    RtfToken word();
    RtfToken hexByte();
    std::optional<int> parameter();

    QStringView input;
    qsizetype position = 0;
};

} // namespace platform::rtf
