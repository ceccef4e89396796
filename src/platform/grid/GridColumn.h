#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace platform::grid {

// A value-list item whose text in the list and in the cell differs from the value stored.
struct ShownValue {
    QString stored;
    QString shown;
};

// A drop-down line read from rows: the value it writes, with a text shown beside it so that
// the user chooses by both (a document's number beside its title).
struct ValueLine {
    QString value;
    QString beside;
};

// What a grid column shows, the same in every section.
struct GridColumn {
    enum class Presentation { Text, CheckBox, ValueList };
    // What the column's values are, when its width must hold the widest of them whole: money up
    // to 99.999.999,99, prices (money with every decimal it has, up to four) up to
    // 9.999.999,9999, quantities up to 9.999.999,999, shares up to 100%, or dates, each shown in
    // its format. Figures are text the user types quantities into (a day's quantity), with no
    // least width of their own: such a column is as wide as the widest figure it shows, and as a
    // three-decimal thousand ("9.999,999") where the grid has room for it.
    enum class Holds { Anything, Money, Price, Quantity, Share, Date, Figures };

    GridColumn(QString caption = {}, QString dataField = {}, QString numberFormat = {},
               Holds holds = Holds::Anything)
        : caption(std::move(caption)), dataField(std::move(dataField)),
          numberFormat(std::move(numberFormat)), holds(holds)
    {
    }

    QString caption;
    QString dataField; // matched against the model's field names, ignoring case
    // "General Number", "Currency", "Fixed", "Standard", "Percent", "Short Date", or a pattern
    // such as "#,##0.00", "0.00%" or "dd/mm/yyyy"; empty shows the value as it is.
    QString numberFormat;
    Holds holds = Holds::Anything; // no narrower than its widest value, in every section
    // Its width holds a real contract's figures (money up to 9.999.999,99, prices up to
    // 99.999,9999, quantities up to 99.999,999) rather than the largest a file can hold, leaving
    // room for more columns; a wider number shows as "###" with the whole number in its tip.
    bool contractFigures = false;
    Qt::Alignment alignment = {}; // none: numbers to the right, the rest to the left
    Presentation presentation = Presentation::Text;
    QStringList valueItems;                       // the drop-down's fixed list
    std::function<QStringList()> valueSource;     // or the list read each time it opens
    std::function<QList<ValueLine>()> valueLines; // or lines of two texts read each time
    QList<ShownValue> shownValues;                // list items shown otherwise than stored
    int maxLength = 0;   // the most characters the cell editor takes; 0: no limit of the column's
    bool memo = false;   // edited in a multi-line editor
    bool button = false; // a button in the current row's cell
    int width = 100;     // pixels, in each section until it sets its own
};

// How a column looks in one section.
struct SectionColumn {
    bool visible = true;
    int width = 100;
    bool chosen = false;     // the user gave it its width: layouts leave it
    bool locked = false;     // its cells cannot be edited
    bool merged = false;     // a run of equal neighbouring cells shows as one cell
    QColor backColor;        // invalid: the row colours
    QColor headingBackColor; // invalid: the grid's heading colour
    QString footerText;
};

// A group of columns side by side with the others, sharing their rows and current row.
struct GridSection {
    QString caption;
    int weight = 1;           // its share of the grid's width, or its width in pixels; 0 hides it
    bool exact = false;       // the weight is the section's width in pixels
    bool focusAllowed = true; // its cells can be entered
    QColor headForeColor;     // invalid: the grid's heading text colour
    std::vector<SectionColumn> columns;
};

} // namespace platform::grid
