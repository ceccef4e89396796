#pragma once

#include <QMap>
#include <QString>

#include <optional>

// Which periods the control sheet shows, from the texts of its two boxes: the number of periods
// and their unit. Group sizes are the grids' section weights.
namespace measurement_control {

inline const QString noCountChosen = QStringLiteral("Período...");
inline const QString noUnitChosen = QStringLiteral("Duração...");
inline constexpr int mostPeriods = 18;
// The groups' sizes as designed; the sheet shows each shown group as wide as its columns.
inline constexpr int shownPeriodSize = 430;
inline constexpr int descriptionGroupSize = 1400;
inline constexpr int notesGroupSize = 600;
// How far the scrolling area scrolls beyond the right edge of the grids, in twips.
inline constexpr int extentBeyondGrids = 300;

QString tooManyPeriodsMessage();

struct PeriodLayout {
    QMap<int, int> periodSizes;  // by group, in both grids
    QMap<int, QString> captions; // by group, of the rows grid
    // The count was over the most: the message is shown and the count box (and so the file's
    // header) reads "18".
    bool countCapped = false;
};

// Nothing when the count is no number, negative or beyond a 16-bit whole number: the sheet
// stays as it is. A count with decimals is rounded to the nearest whole number, halves to even.
// Without a unit ("Duração...") no group is shown or hidden.
std::optional<PeriodLayout> periodLayoutFor(const QString& countText, const QString& unitText);

} // namespace measurement_control
