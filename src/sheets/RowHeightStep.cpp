/*
 * Changes a grid's row height from two auto-repeating buttons, one fixed step per click. The
 * height is kept in twips and converted to pixels on every step, so steps smaller than a pixel
 * still add up.
 */
#include "sheets/RowHeightStep.h"

#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"

#include <QAbstractButton>

#include <algorithm>

namespace sheets {

RowHeightStep::RowHeightStep(platform::grid::DataGrid& grid, QAbstractButton& taller,
                             QAbstractButton& shorter, QObject* parent)
    : QObject(parent), grid(grid), height(platform::toTwips(grid.rowHeight()))
{
    for (QAbstractButton* button : {&taller, &shorter})
        button->setAutoRepeat(true);
    connect(&taller, &QAbstractButton::clicked, this, [this] { step(stepTwips); });
    connect(&shorter, &QAbstractButton::clicked, this, [this] { step(-stepTwips); });
}

void RowHeightStep::step(int twips)
{
    const int oneLine = platform::toTwips(grid.fontMetrics().height());
    // The floor is the grid font's line height: at 230 twips with a 220-twip line, "-" gives 220,
    // and a second "-" stays at 220.
    height = std::max(height + twips, oneLine);
    grid.setRowHeight(platform::twips(height));
}

} // namespace sheets

#include "moc_RowHeightStep.cpp"
