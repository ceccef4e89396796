/*
 * Switches an activity sheet's grid between a two-week and a one-week view, and greys the weekend
 * columns. showFortnight and showWeek take the same path: set the visibility of the second week's
 * day columns while always hiding the setup's hidden column, then set the first section's caption
 * and check one menu item while unchecking the other. WeekendHighlight recolours its columns on
 * every toggle of its box, then has the title options merge again.
 */
#include "sheets/PeriodViews.h"

#include "platform/grid/DataGrid.h"
#include "sheets/TitleRowOptions.h"

#include <QAbstractButton>
#include <QAction>
#include <QToolTip>

namespace sheets {

namespace {

const QColor weekendGrey(224, 224, 224);

void setSecondWeekShown(const PeriodViewSetup& setup, bool shown)
{
    platform::grid::DataGrid& grid = *setup.grid;
    // The hidden column is set hidden first in both views, before the second week's columns are
    // shown or hidden.
    grid.setColumnVisible(setup.hiddenColumn, false);
    for (int column = setup.firstSecondWeek; column <= setup.lastSecondWeek; ++column)
        grid.setColumnVisible(column, shown);
}

void markView(const PeriodViewSetup& setup, bool weekly)
{
    setup.grid->setSectionCaption(0, weekly ? weekCaption : fortnightCaption);
    setup.weekItem->setChecked(weekly);
    setup.fortnightItem->setChecked(!weekly);
}

} // namespace

void showFortnight(const PeriodViewSetup& setup)
{
    setSecondWeekShown(setup, true);
    markView(setup, false);
}

void showWeek(const PeriodViewSetup& setup)
{
    setSecondWeekShown(setup, false);
    markView(setup, true);
}

WeekendHighlight::WeekendHighlight(QAbstractButton& box, platform::grid::DataGrid& grid,
                                   QList<int> columns, TitleRowOptions& titles, QObject* parent)
    : QObject(parent), box(box), grid(grid), columns(std::move(columns)), titles(titles)
{
    connect(&box, &QAbstractButton::toggled, this, &WeekendHighlight::apply);
}

void WeekendHighlight::apply()
{
    // Unchecked cells take the base colour of the application's tooltip palette.
    const QColor colour =
        box.isChecked() ? weekendGrey : QToolTip::palette().color(QPalette::ToolTipBase);
    for (const int column : columns)
        grid.setColumnBackColor(column, colour);
    titles.mergeAll();
}

} // namespace sheets

#include "moc_PeriodViews.cpp"
