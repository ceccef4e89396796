#include "diary/PageSelection.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace diary {

namespace {

// Keeps a property while every character agrees on it, and empties it at the first that does
// not.
template <typename Value> class Agreement {
  public:
    void take(const Value& value)
    {
        if (!seen) {
            agreed = value;
            seen = true;
        } else if (agreed && *agreed != value) {
            agreed.reset();
        }
    }
    std::optional<Value> result() const { return agreed; }

  private:
    bool seen = false;
    std::optional<Value> agreed;
};

struct CharacterAgreement {
    Agreement<bool> bold, italic, underline;
    Agreement<QString> fontName;
    Agreement<double> fontSize;
    Agreement<QRgb> colour;

    void take(const QTextCharFormat& format, const QFont& documentFont)
    {
        const QFont font = format.font().resolve(documentFont);
        bold.take(font.bold());
        italic.take(font.italic());
        underline.take(font.underline());
        fontName.take(font.family());
        fontSize.take(font.pointSizeF());
        colour.take(format.foreground().color().rgb());
    }
};

} // namespace

SelectionState selectionState(const QTextCursor& cursor)
{
    const QTextDocument* document = cursor.document();
    const QFont documentFont = document ? document->defaultFont() : QFont();
    CharacterAgreement agreement;
    if (!cursor.hasSelection() || !document) {
        agreement.take(cursor.charFormat(), documentFont);
    } else {
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        for (QTextBlock block = document->findBlock(start);
             block.isValid() && block.position() < end; block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                    continue;
                agreement.take(fragment.charFormat(), documentFont);
            }
        }
    }
    SelectionState state;
    state.bold = agreement.bold.result();
    state.italic = agreement.italic.result();
    state.underline = agreement.underline.result();
    state.fontName = agreement.fontName.result();
    state.fontSize = agreement.fontSize.result();
    if (const auto colour = agreement.colour.result())
        state.colour = QColor::fromRgb(*colour);
    state.alignment = cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    return state;
}

} // namespace diary
