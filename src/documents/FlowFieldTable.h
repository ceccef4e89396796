#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

// The flow analysis's own rules: its 23 columns, its three views, the query a click on an
// upper column makes and its tips. No window.
namespace documents::flow {

enum class Match { Equal, DateBeginning };

// One column of the four grids, at the same index in each.
struct FlowColumn {
    QString field;
    QString upperCaption;
    QString lowerCaption;
    int upperSection; // the section of the upper grid that shows it
    Match match;
};
const std::vector<FlowColumn>& flowColumns();
inline constexpr int flowColumnCount = 23;

// The upper grid's sections: two that always show, then one per view.
struct UpperSection {
    QString caption;
    QColor colour;
};
const std::vector<UpperSection>& upperSections();
inline constexpr int firstViewSection = 2;
inline constexpr int openViewWeight = 600;
// The two fixed sections are two columns wide beside the open view's 600.
inline constexpr int fixedSectionWeight = 340;

// The views: which lower grid shows and which columns it shows.
struct FlowView {
    QString option; // the option's caption, with its Alt letter
    QString optionName;
    QString gridName;
    QString gridCaption;
    QColor colour; // its section's colour in the upper grid
    QList<int> hiddenColumns;
};
const std::vector<FlowView>& flowViews();

// An entry of the caption table: the field a click on the upper column of that caption looks
// up, how it matches and the lower column it marks.
struct FlowField {
    QString field;
    Match match;
    int lowerColumn;
};
std::optional<FlowField> flowFieldTable(const QString& upperCaption);

// The lower grids' record source after a click: the rest of "SELECT ... FROM Docs" with its
// bound values, and the date's text the window keeps in Text2 (empty for equality).
struct FlowQuery {
    QString clause;
    QVariantList params;
    QString dateText;
};
// Equality matches the stored value exactly; the date form matches entries whose date, written
// "dd/MM/yyyy", begins with the clicked date's text. Text that is no stored date matches as
// the beginning of the stored text.
FlowQuery flowQuery(const FlowField& field, const QVariant& value);

// The tips by the counter's value after a click: the heading at 1, two tips, the end line, an
// empty text at 5; at 6 the text stays and the counter starts again.
QMap<int, QString> flowTips();
inline constexpr int flowTipsReset = 6;

inline const QColor markedBackColour(255, 0, 0);
inline const QColor markedTextColour(255, 255, 0);

} // namespace documents::flow
