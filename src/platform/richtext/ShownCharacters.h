#pragma once

#include <QChar>

namespace platform::rtf {

// A character that a document's text carries, read or written: a tab or a printable
// character. Control characters and the object mark a document keeps for an image are not
// text to keep.
inline bool isShownCharacter(QChar c)
{
    const char16_t code = c.unicode();
    if (code == u'\t')
        return true;
    return code >= 0x20 && !(code >= 0x7F && code < 0xA0) &&
           code != QChar::ObjectReplacementCharacter;
}

} // namespace platform::rtf
