// The programming sheet's title rows, period views and column chooser.
#include "programming/ProgrammingSheet.h"

#include "files/ProgrammingFile.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/WindowRegistry.h"
#include "programming/ProgrammingMenuNames.h"
#include "programming/ProgrammingRules.h"
#include "programming/ProgrammingWindows.h"
#include "sheets/PeriodViews.h"
#include "sheets/SheetMenuNames.h"
#include "sheets/TitleRowOptions.h"
#include "shell/Suite.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QToolTip>

namespace programming {

namespace {

namespace file = files::programmingFile;

} // namespace

void ProgrammingSheet::connectTitlesAndViews()
{
    // Looks up a button inside the options area by object name, so the names must match those the
    // build steps gave.
    const auto option = [this](const char* name) {
        return optionsArea->findChild<QAbstractButton*>(QLatin1String(name));
    };
    // A single section (sectionOf always 0). Rows lock from the first day to columnCount - 3, and
    // title rows use the item, service and unit columns.
    titleOptions = new sheets::TitleRowOptions(
        {.grid = sheetGrid,
         .titles = {.item = file::item, .services = file::services, .unit = file::unit},
         .lock = {.kind = file::kind,
                  .service = file::services,
                  .item = file::item,
                  .firstLocked = file::firstDay,
                  .lastLocked = file::columnCount - 3,
                  .sectionOf = [](int) { return 0; }},
         .modeButton = modeButton,
         .tallerRows = option("SSCommand3"),
         .shorterRows = option("SSCommand4"),
         .lockOption = option("SSCheck3"),
         .header = headerControl,
         .modeField = file::header::modeCaption,
         .rowOperations = rowOperations,
         .messageTitle = messageTitle,
         .titleBands = true},
        this);
    sheetGrid->setColumnBackColor(file::services, QToolTip::palette().color(QPalette::ToolTipBase));
    // Each highlight pairs a check box with one column in each week: SSCheck1 the column before
    // each Sunday, SSCheck2 the Sundays. Both consult the title options.
    weekendHighlights = {
        new sheets::WeekendHighlight(*option("SSCheck1"), *sheetGrid,
                                     {file::sunday - 1, file::sunday2 - 1}, *titleOptions, this),
        new sheets::WeekendHighlight(*option("SSCheck2"), *sheetGrid, {file::sunday, file::sunday2},
                                     *titleOptions, this)};

    const auto onMenu = [this](const char* name, auto handler) {
        connect(&frame.item(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    // The setup is copied into both handlers, with the second week running from monday2 to
    // sunday2.
    const sheets::PeriodViewSetup periods{.grid = sheetGrid,
                                          .hiddenColumn = file::index,
                                          .firstSecondWeek = file::monday2,
                                          .lastSecondWeek = file::sunday2,
                                          .fortnightItem = &frame.item(menu::Fortnight),
                                          .weekItem = &frame.item(menu::Week)};
    // Switching the period changes which columns show, so the widths are shared again afterwards.
    onMenu(menu::Fortnight, [this, periods] {
        sheets::showFortnight(periods);
        shareServiceWidth();
    });
    onMenu(menu::Week, [this, periods] {
        sheets::showWeek(periods);
        shareServiceWidth();
    });
    // The chooser is a separate window kind, shown through the registry.
    onMenu(sheets::menu::Columns, [this] { suite.windows.show(columnChooserKind); });
}

} // namespace programming
