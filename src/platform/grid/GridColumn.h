#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace platform::grid {

// What a grid column shows, the same in every section.
struct GridColumn {
    enum class Presentation { Text, CheckBox, ValueList };

    GridColumn(QString caption = {}, QString dataField = {}, QString numberFormat = {})
        : caption(std::move(caption)), dataField(std::move(dataField)),
          numberFormat(std::move(numberFormat))
    {
    }

    QString caption;
    QString dataField; // matched against the model's field names, ignoring case
    // "General Number", "Currency", "Fixed", "Standard", "Percent", "Short Date", or a pattern
    // such as "#,##0.00", "0.00%" or "dd/mm/yyyy"; empty shows the value as it is.
    QString numberFormat;
    Qt::Alignment alignment = {}; // none: numbers to the right, the rest to the left
    Presentation presentation = Presentation::Text;
    QStringList valueItems;                   // the drop-down's fixed list
    std::function<QStringList()> valueSource; // or the list read each time it opens
    bool button = false;                      // a button in the current row's cell
    int width = 100;                          // pixels, in each section until it sets its own
};

// How a column looks in one section.
struct SectionColumn {
    bool visible = true;
    int width = 100;
    bool locked = false;     // its cells cannot be edited
    bool merged = false;     // a run of equal neighbouring cells shows as one cell
    QColor backColor;        // invalid: the row colours
    QColor headingBackColor; // invalid: the grid's heading colour
    QString footerText;
};

// A group of columns side by side with the others, sharing their rows and current row.
struct GridSection {
    QString caption;
    int weight = 1; // its share of the grid's width; 0 hides it
    std::vector<SectionColumn> columns;
};

} // namespace platform::grid
