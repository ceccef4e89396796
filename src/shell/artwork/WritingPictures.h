#pragma once

#include <QIcon>

// The pictures of the writing commands (files, clipboard, text style, alignment, day moves),
// drawn in code like the suite's command pictures; the site diary's toolbar shows them.
namespace artwork {

enum class WritingPicture {
    Open,      // an open folder
    Save,      // a diskette
    Print,     // a printer with its sheet
    Find,      // a magnifying glass
    Cut,       // scissors
    Copy,      // two sheets, one over the other
    Paste,     // a clipboard holding a sheet
    Bold,      // a heavy "N" (negrito)
    Italic,    // a slanted "I"
    Underline, // an "S" over a line (sublinhado)
    Colour,    // a painter's palette
    AlignLeft,
    Centre,
    AlignRight,
    PreviousDay, // an arrow pointing left
    NextDay,     // an arrow pointing right
};

QIcon writingIcon(WritingPicture picture);

} // namespace artwork
