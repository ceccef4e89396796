#pragma once

#include <QMap>
#include <QString>

#include <optional>

// Which periods the control sheet shows, from the texts of its two boxes: the number of periods
// and their unit. Lengths in twips; group sizes are the grids' section weights.
namespace measurement_control {

inline const QString noCountChosen = QStringLiteral("Período...");
inline const QString noUnitChosen = QStringLiteral("Duração...");
inline constexpr int mostPeriods = 18;
// A shown period's group, 430 of the 9740 shares of the full width, holds its quantity and its
// value side by side, each wide enough for the widest amount (9.999.999,999 and 99.999.999,99).
inline constexpr int fullGridWidth = 74750;
inline constexpr int fullScrollExtent = 75050;
inline constexpr int hiddenPeriodWidth = 3300;
inline constexpr int shownPeriodSize = 430;
inline constexpr int descriptionGroupSize = 1400;
inline constexpr int notesGroupSize = 600;

QString tooManyPeriodsMessage();

struct PeriodLayout {
    int gridWidth = fullGridWidth; // both grids
    int scrollExtent = fullScrollExtent;
    QMap<int, int> periodSizes;  // by group, in both grids
    QMap<int, QString> captions; // by group, of the rows grid
    // The count was over the most: the message is shown and the count box (and so the file's
    // header) reads "18".
    bool countCapped = false;
};

// Nothing when the count is no number, negative or beyond a 16-bit whole number: the sheet
// stays as it is. A count with decimals is rounded to the nearest whole number, halves to even.
// Without a unit ("Duração...") only the full widths are set.
std::optional<PeriodLayout> periodLayoutFor(const QString& countText, const QString& unitText);

} // namespace measurement_control
