#pragma once

#include <QChar>
#include <QStringView>

namespace platform::db {

// How the file's text matching folds the case of a text: each code point on its own, as the
// whole text folds it. Whatever compares texts as the matching does (an index of rows kept beside
// a data control) folds them with these, so that the two never disagree.

// A code point with its case folded; ASCII, most of what the files hold, without asking the
// Unicode tables.
inline char32_t foldedPoint(char32_t point)
{
    if (point >= 0x80)
        return QChar::toCaseFolded(point);
    return point >= U'A' && point <= U'Z' ? point + (U'a' - U'A') : point;
}

// Calls `take` with each code point of the text as QString::toUcs4() gives them (an unpaired
// surrogate reads as the replacement character).
template <typename Take> void eachCodePoint(QStringView text, Take take)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t point = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            point = QChar::surrogateToUcs4(c, text[++i]);
        else if (c.isSurrogate())
            point = QChar::ReplacementCharacter;
        take(point);
    }
}

// Calls `take` with each code point of the text, folded.
template <typename Take> void eachFoldedPoint(QStringView text, Take take)
{
    eachCodePoint(text, [&take](char32_t point) { take(foldedPoint(point)); });
}

} // namespace platform::db
