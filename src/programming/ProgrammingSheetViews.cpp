// The programming sheet's title rows, period views and column chooser.
#include "programming/ProgrammingSheet.h"

#include "files/ProgrammingFile.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/WindowRegistry.h"
#include "programming/ProgrammingRules.h"
#include "programming/ProgrammingWindows.h"
#include "sheets/PeriodViews.h"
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
    const auto option = [this](const char* name) {
        return optionsArea->findChild<QAbstractButton*>(QLatin1String(name));
    };
    titleOptions =
        new sheets::TitleRowOptions({sheetGrid,
                                     {file::item, file::services, file::unit},
                                     {file::kind, file::services, file::item, file::firstDay,
                                      file::columnCount - 3, [](int) { return 0; }},
                                     modeButton,
                                     option("SSCommand3"),
                                     option("SSCommand4"),
                                     option("SSCheck3"),
                                     headerControl,
                                     file::header::modeCaption,
                                     rowOperations,
                                     messageTitle},
                                    this);
    sheetGrid->setColumnBackColor(file::services, QToolTip::palette().color(QPalette::ToolTipBase));
    weekendHighlights = {
        new sheets::WeekendHighlight(*option("SSCheck1"), *sheetGrid,
                                     {file::sunday - 1, file::sunday2 - 1}, *titleOptions, this),
        new sheets::WeekendHighlight(*option("SSCheck2"), *sheetGrid, {file::sunday, file::sunday2},
                                     *titleOptions, this)};

    const auto onMenu = [this](const char* name, auto handler) {
        connect(&frame.item(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    const sheets::PeriodViewSetup periods{sheetGrid,
                                          this,
                                          file::index,
                                          file::services,
                                          file::monday2,
                                          file::sunday2,
                                          &frame.item(QStringLiteral("mnuquinzena")),
                                          &frame.item(QStringLiteral("mnusemana"))};
    onMenu("mnuquinzena", [periods] { sheets::showFortnight(periods); });
    onMenu("mnusemana", [periods] { sheets::showWeek(periods); });
    onMenu("mnucolunas", [this] { suite.windows.show(columnChooserKind); });
}

} // namespace programming
