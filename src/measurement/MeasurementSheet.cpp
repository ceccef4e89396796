/*
 * Holds the behaviour of the measurement sheet window in either mode. The constructor builds the
 * controls and registers the item and header data controls with the file session. It then sets the
 * session hooks that run enterFileOpenState and applyFileSettings and that ask closeFileWindows.
 * Next it wires the toolbar, menus, boxes and grid signals, and last, load sizes, themes and lays
 * out the window. layOutControls derives each control's size from the window size in twips and
 * runs again on every resize and window-state change. The file commands (new, save as, next
 * period, backup) go through the sheets family's helpers with the mode's file setup.
 */
#include "measurement/MeasurementSheet.h"

#include "files/MeasurementFile.h"
#include "measurement/MeasurementFileSetup.h"
#include "measurement/MeasurementMenuNames.h"
#include "measurement/MeasurementWindows.h"
#include "measurement/SheetDatePicker.h"
#include "measurement/SheetDesign.h"
#include "measurement/SheetViewSetup.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "sheets/ContractValue.h"
#include "sheets/SheetMenuNames.h"
#include "shell/ColumnWidthMemory.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/TransitionEffect.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

namespace measurement {

namespace {

namespace file = files::measurementFile;
using platform::toTwips;
using platform::twips;

// Describes measurement files to the shell. New files are named from the stem "Medições" and
// ".mdb" in the program's measurement folder, and the template path, requirements and filter are
// given for checking and picking them. The open dialog's title and the caption prefix come from
// the mode's design, so the quantity and percentage sheets differ only there.
shell::FileKind measurementFileKind(const SheetDesign& design)
{
    shell::FileKind kind;
    // The same folder serves as the place for new file names and as the open dialog's starting
    // folder.
    const QString folder = platform::programPath(file::folder);
    kind.newNames = {.folder = folder,
                     .stem = QStringLiteral("Medições"),
                     .extension = QStringLiteral(".mdb"),
                     .lastNumber = {}};
    kind.templatePath = platform::programPath(file::templateFile);
    kind.requirements = file::requirements();
    kind.kindName = file::kindName;
    kind.filter = QStringLiteral("Bancos-de-dados *.mdb (*.mdb)");
    kind.messageTitle = QStringLiteral("Medição de Obra");
    kind.captionPrefix = design.captionPrefix;
    kind.openFolder = folder;
    kind.openFile = {.question = {},
                     .dialogTitle = design.openTitle,
                     .existsText = {},
                     .failedText = QStringLiteral("O arquivo não foi aberto."),
                     .failedIcon = platform::PromptIcon::Question,
                     .cancelFails = true};
    return kind;
}

} // namespace

// The file kind is built from the mode's design before the base window exists, because the base
// constructor takes it; the design member is looked up again for the window's own use.
MeasurementSheet::MeasurementSheet(shell::Suite& suite, SheetMode mode, QWidget* parent)
    : SheetWindow(withFileCommandTexts(measurementFileKind(sheetDesign(mode)), mode), parent),
      suite(suite), sheetMode(mode), design(sheetDesign(mode))
{
    setObjectName(design.name);
    setWindowTitle(design.caption);
    setCentralWidget(new QWidget(this));
    buildStrip();
    buildHeaderFrame();
    buildGridAndNotes();
    buildMenus();
    // This runs after the build steps, which create the grid and header boxes over these two
    // controls; the session then binds both the item table and the header table of whatever file
    // it opens.
    session.addControl(*itemControl, file::itemTable);
    session.addControl(*headerControl, file::headerTable);
    session.setHooks({{},
                      [this] {
                          enterFileOpenState();
                          applyFileSettings();
                      },
                      {},
                      [this] { return closeFileWindows(); }});
    // This must follow the build steps, since it connects to the toolbar actions, buttons, header
    // boxes and grid they create; load comes last so layout sees every control.
    connectCommands();
    load();
}

MeasurementSheet::~MeasurementSheet() = default;

QString MeasurementSheet::filePath() const
{
    return itemControl->database().path();
}

// A text the box refuses is no contract value: the formulas go on with the file's, never with 0.
QString MeasurementSheet::contractValueText() const
{
    // boxes.at(1) is read as the contract-value box, the second entry of the header table in
    // buildHeaderFrame.
    if (headerControl->refusal(file::header::contractValue).isEmpty())
        return boxes.at(1)->text();
    return sheets::contractValueShown(headerControl->storedValue(file::header::contractValue));
}

void MeasurementSheet::enableSave(bool enabled)
{
    // The save state lives only in the toolbar's Update action, so isSaveEnabled and enableSave
    // always agree with what the user sees.
    frame.item(sheets::button::Update).setEnabled(enabled);
}

bool MeasurementSheet::isSaveEnabled() const
{
    return frame.item(sheets::button::Update).isEnabled();
}

void MeasurementSheet::connectCommands()
{
    // Each toolbar action carries its key in its data, captured by value, and onToolbarButton
    // dispatches on that key string.
    for (QAction* button : toolbar->actions())
        connect(button, &QAction::triggered, this,
                [this, key = button->data().toString()] { onToolbarButton(key); });
    // Menu items are found by their given names, from this sheet's menu names or the family's.
    const auto onMenu = [this](const char* name, auto handler) {
        connect(&frame.item(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    onMenu(sheets::menu::Open, [this] { onOpenClicked(); });
    onMenu(sheets::menu::New, [this] { sheets::newSheetFile(*this, fileSetup(sheetMode)); });
    // Save as, next period and backup load the sheet afresh: nothing of this one is used after.
    onMenu(sheets::menu::SaveAs,
           [this] { sheets::saveSheetAs(suite.windows, fileSetup(sheetMode), measurementCopy()); });
    onMenu(menu::SaveAsNextPeriod, [this] {
        sheets::saveSheetAs(suite.windows, fileSetup(sheetMode), nextPeriodCopy(sheetMode));
    });
    onMenu(menu::Backup, [this] {
        sheets::backUpSheet(suite.windows, fileSetup(sheetMode), measurementBackup(sheetMode));
    });
    onMenu(menu::Headers, [this] {
        // The pending row is written first; if the file refuses it, the header dialog does not
        // open.
        if (itemControl->update())
            suite.windows.show(headerDialogKind(sheetMode));
    });
    connect(dateButton, &QPushButton::clicked, this, [this] {
        showSheetDatePicker(suite, dateCode(sheetMode, DateBox::SheetDate), *dateButton);
    });
    onMenu(sheets::menu::Close, [this] { close(); });
    onMenu(sheets::menu::Columns, [this] { suite.windows.show(chooserKind(sheetMode)); });
    onMenu(menu::InsertRow, [this] { onInsertRowClicked(); });
    onMenu(menu::DeleteRow, [this] { onDeleteRowClicked(); });
    connect(totalsButton, &QPushButton::clicked, this, &MeasurementSheet::onTotalsClicked);
    onMenu(menu::ExcelTransactions, [this] { suite.windows.show(shell::kinds::Exchange); });
    for (QLineEdit* box : boxes)
        connect(box, &QLineEdit::textChanged, this, [this] { enableSave(true); });
    connect(sheetGrid, &platform::grid::DataGrid::afterColumnEdit, this,
            &MeasurementSheet::onCellEdited);
    // The scroll bar takes or gives width; a figure wider than its column widens it; a width the
    // user drags shows at once, as it will when the sheet opens again.
    const auto shareWidth = [this] {
        // While minimized, nothing is shared, matching the same check in layOutControls.
        if (!isMinimized())
            shareSheetGridWidth(*sheetGrid);
    };
    for (const auto change : {&platform::grid::DataGrid::rowsScrollBarToggled,
                              &platform::grid::DataGrid::figuresWidened})
        connect(sheetGrid, change, this, shareWidth);
    connect(sheetGrid, &platform::grid::DataGrid::columnResized, this, shareWidth);
    viewCommands = new sheets::SheetViewCommands(*this, viewCommandsSetup(sheetMode));
    // Both data controls report failures the same way, as an exclamation message box.
    for (platform::db::DataControl* control : {itemControl, headerControl}) {
        connect(control, &platform::db::DataControl::failed, this, [](const QString& message) {
            platform::showMessage(message, {}, platform::PromptIcon::Exclamation);
        });
        control->writePendingOnClose(this);
    }
}

void MeasurementSheet::load()
{
    resize(twips(design.width), twips(9405));
    shell::CentreForm(*this);
    shell::Theme& theme = suite.theme;
    theme.ApplyGridTheme(*this, 1);
    sheetGrid->fitNumberColumns();
    shell::keepColumnWidths(*sheetGrid, design.name);
    theme.ApplyControlTheme(*this, {.text = 10, .ssCommand = 5, .data = 1, .combo = 5});
    theme.ApplyFormTheme(*this);
    // The themed back colour of box Text1 is copied to the other listed boxes and the tips box so
    // they match after theming.
    const QColor boxColour = shell::backColour(frame.headerBox(QStringLiteral("Text1")));
    for (QWidget* control :
         std::initializer_list<QWidget*>{boxes.at(0), boxes.at(1), boxes.at(2), boxes.at(4), tips})
        shell::setBackColour(*control, boxColour);
    // The header frame takes the window's own back colour rather than the boxes' colour.
    shell::setBackColour(*headerFrame, shell::backColour(*this));
    // The number columns' widths follow the theme's font: the sections share the width anew.
    layOutControls();
}

void MeasurementSheet::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layOutControls();
}

// Each step leaves a size that would be negative as it was.
void MeasurementSheet::layOutControls()
{
    // All sizes are worked in twips. For example, a window 14525 by 9405 twips gets a grid of
    // 14175 by 6105, notes at 7905 from the top, and, when neither shared nor maximized, a
    // services column of 14525 − 12360 = 2165 twips.
    const int windowWidth = toTwips(width());
    const int windowHeight = toTwips(height());
    const auto setWidth = [](QWidget* widget, int width) {
        if (width >= 0)
            widget->resize(twips(width), widget->height());
    };
    const int gridWidth = windowWidth - 350;
    const int gridHeight = windowHeight - 3300;
    // A window narrower than 350 twips or shorter than 3300 keeps the grid's previous size.
    if (gridWidth >= 0 && gridHeight >= 0)
        sheetGrid->resize(twips(gridWidth), twips(gridHeight));
    // The header frame, notes and tips follow the grid's new width, so the grid must be resized
    // first.
    setWidth(headerFrame, toTwips(sheetGrid->width()) - design.frameShrink);
    notesBox->move(notesBox->x(), twips(windowHeight - 1500));
    setWidth(notesBox, toTwips(sheetGrid->width()));
    setWidth(tips, windowWidth - toTwips(toolbar->width()) - design.tipsMargin);
    // The strip is sized in pixels to the full window width, keeping its own height.
    strip->resize(width(), strip->height());
    // If shareSheetGridWidth reports true, the services column keeps its width. Otherwise it takes
    // what is left after 12360 twips of other columns, or 12820 when the window is maximized.
    if (isMinimized() || shareSheetGridWidth(*sheetGrid))
        return;
    const int services = windowWidth - (isMaximized() ? 12820 : 12360);
    if (services >= 0)
        sheetGrid->setColumnWidth(file::servicos, twips(services), file::description);
}

void MeasurementSheet::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Activation turns on row styling, which buildGridAndNotes leaves off until then; a state
    // change re-lays out for minimize and maximize.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        onActivated();
    else if (event->type() == QEvent::WindowStateChange)
        layOutControls();
}

void MeasurementSheet::onActivated()
{
    sheetGrid->setFetchRowStyle(true);
}

void MeasurementSheet::onToolbarButton(const QString& key)
{
    // New, Open, Update, Close and Tips are the family's keys; "inserir" and "excluir" are this
    // sheet's own keys given in buildStrip.
    if (key == QLatin1String(sheets::button::New))
        sheets::newSheetFile(*this, fileSetup(sheetMode));
    else if (key == QLatin1String(sheets::button::Open))
        onOpenClicked();
    else if (key == QLatin1String(sheets::button::Update))
        onSaveClicked();
    else if (key == QLatin1String(sheets::button::Close))
        close();
    else if (key == QLatin1String(sheets::button::Tips))
        viewCommands->showNextTip();
    else if (key == QLatin1String("inserir"))
        onInsertRowClicked();
    else if (key == QLatin1String("excluir"))
        onDeleteRowClicked();
    // A closed window plays nothing.
    if (isVisible() && suite.effectsFlag()) {
        shell::TransitionEffect(*strip, 800, 0);
        // The toolbar is repainted after the effect on the strip it sits in.
        toolbar->repaint();
    }
}

void MeasurementSheet::onOpenClicked()
{
    session.openFile();
}

void MeasurementSheet::onSaveClicked()
{
    // A row the file refuses stays pending, and Save with it; the control has said why.
    if (!itemControl->update())
        return;
    // Save turns off only after the pending row was written.
    enableSave(false);
}

void MeasurementSheet::enterFileOpenState()
{
    // Re-enables every item buildMenus disabled, plus Transactions with Excel. The toolbar's
    // delete and insert buttons, created disabled, are enabled too, while Update waits for an
    // edit.
    for (const char* name :
         {menu::Edit, menu::View, menu::Headers, sheets::menu::SaveAs, menu::SaveAsNextPeriod,
          menu::Backup, menu::Printing, sheets::menu::QuickExport, menu::ExcelTransactions})
        frame.item(QLatin1String(name)).setEnabled(true);
    for (const char* key : {"excluir", "inserir"})
        frame.item(QLatin1String(key)).setEnabled(true);
    for (QLineEdit* box : boxes)
        box->setEnabled(true);
    dateButton->setEnabled(true);
    totalsButton->setEnabled(true);
}

void MeasurementSheet::applyFileSettings()
{
    // Loading binds the chooser to the file now bound; closing applies its row.
    if (suite.windows.window(chooserKind(sheetMode)))
        suite.windows.close(chooserKind(sheetMode));
}

// An open chooser writes its ticks to the file it was opened on, and applies them, before the
// sheet turns to another file; an open header dialog writes its boxes there, and one the file
// refuses stops the change.
bool MeasurementSheet::closeFileWindows()
{
    // The chooser closes first; if that fails, the header dialog is left open and false stops the
    // change.
    return suite.windows.close(chooserKind(sheetMode)) &&
           suite.windows.close(headerDialogKind(sheetMode));
}

} // namespace measurement

#include "moc_MeasurementSheet.cpp"
