#pragma once

#include <QColor>
#include <QString>

namespace documents {

class DocumentsSheet;

// The three looks the styles dialog gives the documents sheet.
enum class SheetStyle { Standard, Second, Third };

// What a look reads besides the sheet: the home page's header text and one-section option, and
// the colour of a dialog button's face for the caption bar.
struct StyleOptions {
    QString headerText;
    bool oneSection = false;
    QColor buttonFace;
};

// A look's handler as its button's state changes: `down` when its button is now pressed. Each
// look changes some of the sheet even when released (the standard one its caption bar and
// panels, the second its panels, the third everything).
void applySheetStyle(DocumentsSheet& sheet, SheetStyle style, bool down,
                     const StyleOptions& options);

// The colour texts a look writes for the sheet's text (cor) and heading text (cor2), as decimal
// colour numbers; empty when it writes none. The second look also writes grey to the heading
// through its other box, first, so that the yellow it writes last is what the file keeps.
struct StyleColourTexts {
    QString text;
    QString heading;
    QString headingFirst;
};
StyleColourTexts styleColourTexts(SheetStyle style, bool down);

} // namespace documents
