#pragma once

#include <QColor>
#include <QString>
#include <Qt>
#include <optional>

class QTextCursor;

namespace diary {

// What a page's selection looks like, as the main window's buttons and boxes show it: each
// character property is empty when the selection mixes values. With nothing selected the
// properties are those of the text typed at the cursor.
struct SelectionState {
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<QString> fontName;
    std::optional<double> fontSize;
    std::optional<QColor> colour;
    Qt::Alignment alignment = Qt::AlignLeft; // of the paragraph at the cursor
};

SelectionState selectionState(const QTextCursor& cursor);

} // namespace diary
