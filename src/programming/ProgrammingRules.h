#pragma once

#include "sheets/ActivityRows.h"

#include <QMap>
#include <QString>

#include <optional>

// The programming sheet's own values for the pieces it shares with the control sheet, its tips
// and its layout on resize.
namespace programming {

inline const QString messageTitle = QStringLiteral("  Programação de serviços");

sheets::ActivityRowParameters rowParameters();

// The record source after an activity pair: every row by item, then kind.
QString byItemAndKind();

// The texts the tips box shows by the counter's value after a click of "Dicas"; at the last the
// counter starts again at 0, so the click after it shows the opening text.
const QMap<int, QString>& tips();
inline constexpr int tipsReset = 20;

// The sheet's layout for a window of `width` x `height` twips. Widths that would fall under a
// column's least width are left out and the control keeps its own. The service column takes
// what the grid leaves beside the other columns, in either period view: the sheet shares it.
struct LayoutInput {
    int width;
    int height;
    bool maximised;
    bool notesShown; // the column "Observações"
    int gridLeft;
    int gridTop;
};
struct Place {
    int left;
    int top;
    std::optional<int> width;
};
struct ProgrammingLayout {
    std::optional<int> dayWidth;
    int gridHeight;
    std::optional<int> gridWidth;
    std::optional<int> headerWidth; // Frame3
    int tipsWidth;                  // Text27
    Place notes;                    // Text5
    Place entry;                    // Frame1
    Place options;                  // Frame2
};
inline constexpr int leastWidth = 15; // twips: one pixel
inline constexpr int notesHeight = 495;
ProgrammingLayout layoutFor(const LayoutInput& input);

} // namespace programming
