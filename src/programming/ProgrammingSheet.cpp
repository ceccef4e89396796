/*
 * Builds and runs the programming sheet window on top of ActivitySheetFrame. The constructor
 * builds the toolbar, grid, options and menus before connecting commands, because connectCommands
 * and connectTitlesAndViews look up the menu items and check boxes those steps made.
 * layOutControls places the controls from layoutFor. shareServiceWidth fits the visible columns
 * into the grid and gives "Serviços" the rest; it runs again after a resize, a column resize, a
 * scroll bar toggle, figure widening, a period switch and applyFileSettings. File state arrives
 * through enterFileOpenState, enterCopiedFileState and applyFileSettings.
 */
#include "programming/ProgrammingSheet.h"

#include "files/ProgrammingFile.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "programming/FlowchartWindow.h"
#include "programming/ProgrammingFileSetup.h"
#include "programming/ProgrammingMenuNames.h"
#include "programming/ProgrammingPrintSetup.h"
#include "programming/ProgrammingRules.h"
#include "programming/ProgrammingWindows.h"
#include "programming/RowRecompute.h"
#include "sheets/ActivityPrintCommands.h"
#include "sheets/PeriodViews.h"
#include "sheets/SectionFit.h"
#include "sheets/SheetFileCommands.h"
#include "sheets/SheetMenuNames.h"
#include "shell/ColumnWidthMemory.h"
#include "shell/DatePickerWindow.h"
#include "shell/HeaderSort.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace programming {

namespace {

namespace file = files::programmingFile;
using platform::toTwips;
using platform::twips;
using platform::grid::GridColumn;

// dayMarkColour greys day cells that hold a value (styleDayCell); weekendColour is the back colour
// load gives four fixed columns.
const QColor dayMarkColour(128, 128, 128);
const QColor weekendColour(224, 224, 224);

// Every position and size in the layout is in twips; stripWidth matches the 14325-twip width that
// load gives the window. The taller and shorter row tips are left empty.
sheets::ActivitySheetParameters sheetParameters()
{
    return {.kind = shell::kinds::Programming,
            .caption = QStringLiteral(" Programação de serviço"),
            .headerDialogKind = headerDialogKind,
            .fileKind = programmingFileKind(),
            .numberLabel = QStringLiteral("Programação Nº"),
            .sortOrder = byItemAndKind(),
            .sortedOn = shell::FileSession::OrderedOn::Open,
            .tips = programming::tips(),
            .tipsReset = tipsReset,
            .rows = rowParameters(),
            .layout = {.stripWidth = 14325,
                       .toolbar = {75, 90, 7320, 540},
                       .tips = {7560, 75, 6015, 540},
                       .tipsPointSize = 9,
                       .tipsText = QStringLiteral("Página do dimensionamento dos insumos.\n"),
                       .headerLeft = 90,
                       .notes = {120, 7680, 14055, 495},
                       .notesPointSize = 9,
                       .entryArea = {120, 8280, 10335, 1335},
                       .optionsArea = {10560, 8280, 3615, 1335},
                       .rowHeightLeft = 2700,
                       .tallerTip = {},
                       .shorterTip = {}},
            .kindField = file::field(file::kind),
            .rowViewsTitle = QStringLiteral(" Quintara: Serventa")};
}

} // namespace

// Order matters: each build step makes controls that the steps after it find by name or pointer,
// and load sizes columns that buildGrid created.
ProgrammingSheet::ProgrammingSheet(shell::Suite& suite, QWidget* parent)
    : ActivitySheetFrame(suite, sheetParameters(), parent)
{
    addToolbarButtons();
    buildGrid();
    buildOptions();
    buildMenus();
    finishFrame();
    connectCommands();
    load();
}

ProgrammingSheet::~ProgrammingSheet() = default;

void ProgrammingSheet::connectCommands()
{
    // Finds a menu action by its registered name and connects it with the sheet as context, so Qt
    // drops the connection when the sheet is destroyed.
    const auto onMenu = [this](const char* name, auto handler) {
        connect(&frame.item(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    onMenu(sheets::menu::New, [this] { onNewClicked(); });
    onMenu(sheets::menu::Open, [this] { onOpenClicked(); });
    onMenu(menu::Flowchart, [this] { showFlowchart(suite.windows, *this); });
    new sheets::ActivityPrintCommands(*this, programmingPrintSetup());
    // Save as loads the sheet afresh: nothing of this one is used after.
    onMenu(sheets::menu::SaveAs, [this] {
        sheets::saveSheetAs(suite.windows, programmingFileSetup(), programmingCopy());
    });
    // The picker writes its date to the target registered under sheetDateCode, which is the
    // sheet's "Text3" box, and opens at the button's on-screen rectangle.
    connect(dateButton, &QPushButton::clicked, this, [this] {
        shell::DatePicker(suite.windows, sheetDateCode,
                          shell::onScreen(*dateButton, dateButton->rect()));
    });
    setRowRule(RowRecompute);
    // "Observações" neither sorts nor changes the sort state; a failed read is said by Data1.
    connect(sheetGrid, &platform::grid::DataGrid::headerClicked, this, [this](int column) {
        shell::sortByHeader(*sheetGrid, column, *itemControl, *sortState, file::itemTable,
                            {QStringLiteral("Observações")});
    });
    // The index column is hidden again after every column resize.
    connect(sheetGrid, &platform::grid::DataGrid::columnResized, this, [this](int column) {
        sheetGrid->setColumnVisible(file::index, false);
        // "Serviços" gives or takes what another column took or gave.
        if (column != file::services)
            shareServiceWidth();
    });
    // Both signals change the room the columns have: a scroll bar takes contents width, and wider
    // figures raise what the day and sum columns want.
    for (const auto change : {&platform::grid::DataGrid::rowsScrollBarToggled,
                              &platform::grid::DataGrid::figuresWidened})
        connect(sheetGrid, change, this, &ProgrammingSheet::shareServiceWidth);
    // The handler ignores the first argument and styles only by row and column.
    sheetGrid->setRowStyleHandler(
        [this](int, int row, int column, platform::grid::CellStyle& style) {
            styleDayCell(row, column, style);
        });
    connectTitlesAndViews();
}

// An open column chooser writes its row to the file it was opened on before the sheet leaves it.
void ProgrammingSheet::onFileLeaving()
{
    suite.windows.close(columnChooserKind);
}

// Sets the designed window size, the merged text columns and a 500-twip day width, then applies
// the theme. fitNumberColumns runs after ApplyGridTheme so that figures are measured in the themed
// font.
void ProgrammingSheet::load()
{
    resize(twips(14325), twips(9840));
    shell::CentreForm(*this);
    for (const int column : {file::item, file::services, file::unit})
        sheetGrid->setColumnMerged(column, true);
    laidOutDayWidth = twips(500);
    for (int day = file::firstDay; day <= file::lastDay; ++day)
        sheetGrid->setColumnWidth(day, laidOutDayWidth);
    for (const int weekend : {12, 19, 13, 20})
        sheetGrid->setColumnBackColor(weekend, weekendColour);
    sheetGrid->setColumnVisible(file::serviceTotal, false);
    sheetGrid->setColumnVisible(file::conclusion, false);
    shell::Theme& theme = suite.theme;
    theme.ApplyGridTheme(*this, 1);
    sheetGrid->fitNumberColumns();
    shell::keepColumnWidths(*sheetGrid, objectName());
    theme.ApplyControlTheme(*this, {.text = 10, .ssCommand = 5, .data = 1, .combo = 5});
    theme.ApplyFormTheme(*this);
    colourFrameControls();
}

// Widths under a column's least width are skipped, the control keeping its own.
void ProgrammingSheet::layOutControls()
{
    // A minimised window has no useful size, so nothing is moved.
    if (isMinimized())
        return;
    const ProgrammingLayout layout =
        layoutFor({.width = toTwips(width()),
                   .height = toTwips(height()),
                   .maximised = isMaximized(),
                   .notesShown = sheetGrid->isColumnVisible(file::notes),
                   .gridLeft = toTwips(sheetGrid->x()),
                   .gridTop = toTwips(sheetGrid->y())});
    // An empty width leaves the control's own width untouched.
    const auto setWidth = [](QWidget* control, std::optional<int> width) {
        if (width)
            control->resize(twips(*width), control->height());
    };
    const auto place = [&setWidth](QWidget* control, const Place& place) {
        control->move(twips(place.left), twips(place.top));
        setWidth(control, place.width);
    };
    // The layout's twips are stored in pixels; layOutDays then gives that width to each day the
    // user has not sized.
    laidOutDayWidth = twips(*layout.dayWidth);
    layOutDays();
    // A height under leastWidth (15 twips, one pixel) is skipped and the grid keeps its height.
    if (layout.gridHeight >= leastWidth)
        sheetGrid->resize(sheetGrid->width(), twips(layout.gridHeight));
    setWidth(sheetGrid, layout.gridWidth);
    // Runs after the grid's new width is set, because it divides contentsRect().width().
    shareServiceWidth();
    setWidth(headerFrame, layout.headerWidth);
    setWidth(tips, layout.tipsWidth);
    place(notesBox, layout.notes);
    place(entryArea, layout.entry);
    place(optionsArea, layout.options);
    // The strip always spans the whole window width.
    strip->resize(width(), strip->height());
}

// The grid keeps each day at least as wide as its widest figure.
void ProgrammingSheet::layOutDays()
{
    // A day whose width the user chose keeps it; every other day gets laidOutDayWidth.
    for (int day = file::firstDay; day <= file::lastDay; ++day) {
        if (!sheetGrid->isColumnWidthChosen(day))
            sheetGrid->setColumnWidth(day, laidOutDayWidth);
    }
}

void ProgrammingSheet::shareServiceWidth()
{
    // Returning when "Serviços" is hidden also ensures that room.stretching points at a real entry
    // before it is used to index room.columns.
    if (isMinimized() || !sheetGrid->isColumnVisible(file::services))
        return;
    layOutDays();
    // An unsized "Observações" goes back to its column's own width, so each share starts from that
    // width and not from an earlier narrowing.
    if (!sheetGrid->isColumnWidthChosen(file::notes))
        sheetGrid->setColumnWidth(file::notes, sheetGrid->column(file::notes).width);
    sheets::SectionRoom room;
    room.frame = sheetGrid->sectionFrame(0);
    std::vector<int> shown;
    std::vector<int> wanted;
    std::vector<int> notesLeast;
    std::vector<int> daysLeast;
    // One pass over the visible columns only, building parallel lists: current widths, the width
    // each wants, and how far the notes and the days may shrink. A column the user sized gets its
    // current width in all three.
    for (int column = 0; column < file::columnCount; ++column) {
        if (!sheetGrid->isColumnVisible(column))
            continue;
        if (column == file::services)
            room.stretching = int(room.columns.size());
        const int width = sheetGrid->columnWidth(column);
        room.columns.push_back(width);
        const bool chosen = sheetGrid->isColumnWidthChosen(column);
        const bool figures = sheetGrid->column(column).holds != GridColumn::Holds::Anything;
        // Only figure columns the user has not sized ask for more room; text columns want what
        // they have.
        wanted.push_back(figures && !chosen ? sheetGrid->wantedWidth(column) : width);
        // The floor is whichever is wider, the snug width or the widest figure.
        const int snug = std::max(sheetGrid->snugWidth(column), sheetGrid->figureWidth(column));
        const bool day = column >= file::firstDay && column <= file::lastDay;
        notesLeast.push_back(column == file::notes && !chosen ? snug : width);
        daysLeast.push_back(day && !chosen ? snug : width);
        shown.push_back(column);
    }
    const int width = sheetGrid->contentsRect().width();
    const int leastServices = twips(sheets::leastServiceWidth);
    // Three passes keep "Serviços" at least leastServices wide: first the figures widen, then
    // "Observações" narrows, then the days narrow.
    room.columns = sheets::widenIntoRoom(room, wanted, width, leastServices);
    room.columns = sheets::narrowIntoRoom(room, notesLeast, width, leastServices);
    room.columns = sheets::narrowIntoRoom(room, daysLeast, width, leastServices);
    // Only widths that changed are set. "Serviços" is skipped here because it is set last.
    for (std::size_t column = 0; column < shown.size(); ++column) {
        if (int(column) != room.stretching &&
            room.columns[column] != sheetGrid->columnWidth(shown[column]))
            sheetGrid->setColumnWidth(shown[column], room.columns[column]);
    }
    // With "Serviços" counted as 0, wholeWidth gives what everything else takes. For example, a
    // 1000-pixel grid with 760 taken leaves "Serviços" 240 pixels, unless leastServices is larger;
    // then the row runs past the edge and is reached by scrolling.
    room.columns[room.stretching] = 0;
    sheetGrid->setColumnWidth(file::services,
                              std::max(width - sheets::wholeWidth(room), leastServices));
}

void ProgrammingSheet::onActivated()
{
    // The update button stays off on activation, and rows can be added at the grid's end.
    frame.item(sheets::button::Update).setEnabled(false);
    sheetGrid->setAllowAddNew(true);
}

void ProgrammingSheet::onNewClicked()
{
    sheets::newSheetFile(*this, programmingFileSetup());
}

void ProgrammingSheet::onOpenClicked()
{
    session.openFile();
}

// A day cell holding anything at all is grey, the current row's highlight aside.
void ProgrammingSheet::styleDayCell(int row, int column, platform::grid::CellStyle& style) const
{
    // Columns outside the days, and the current row, keep their style so the row highlight shows.
    if (column < file::firstDay || column > file::lastDay || row == sheetGrid->currentRow())
        return;
    // Any text counts: 0 reads as "0" and greys the cell, while a null value reads as empty and
    // does not.
    if (!sheetGrid->cellValue(row, column).toString().isEmpty())
        style.backColor = dayMarkColour;
}

void ProgrammingSheet::enterFileOpenState()
{
    // The header boxes open for editing, and the mode button shows the caption the header row
    // saved.
    for (QLineEdit* box : boxes)
        box->setEnabled(true);
    modeButton->setText(headerControl->value(file::header::modeCaption).toString());
    enableFileCommands();
}

// The header row is edited through the header dialog until the next new or open, and the entry
// mode starts as designed, whatever the file saved.
void ProgrammingSheet::enterCopiedFileState()
{
    enableFileCommands();
}

void ProgrammingSheet::applyFileSettings()
{
    const QStringList& fields = file::visibilityFields();
    // Field i of the visibility row drives grid column i + 1, so column 0 is never touched. A null
    // or empty value leaves the column as it is.
    for (int field = 0; field < fields.size(); ++field) {
        const QVariant shown = visibilityControl->value(fields.at(field));
        if (!shown.isNull() && !shown.toString().isEmpty())
            sheetGrid->setColumnVisible(field + 1, platform::db::isYes(shown));
    }
    // Weekend colours are applied again after visibility changes, and widths are shared last over
    // the columns now shown.
    for (sheets::WeekendHighlight* weekend : weekendHighlights)
        weekend->apply();
    shareServiceWidth();
}

} // namespace programming

#include "moc_ProgrammingSheet.cpp"
