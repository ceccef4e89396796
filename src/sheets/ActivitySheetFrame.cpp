/*
 * Builds and wires an activity sheet window. The constructor lays out the tip strip with its
 * toolbar, the header frame of bound boxes, the notes box, the row entry area and the options
 * area. finishFrame, which needs all of these, then registers the item, header and visibility data
 * controls with the session, connects the toolbars, menu items and header boxes, creates the
 * ActivityRowOperations over the entry area's widgets and sets the file hooks. Layout follows
 * resizes and window state changes, and it fits the edge controls and the mode button's font only
 * once finishFrame has run. Closing waits for the header dialog to close first.
 */
#include "sheets/ActivitySheetFrame.h"

#include "files/ActivityFile.h"
#include "platform/database/DataControl.h"
#include "platform/database/WriteNotice.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/WindowRegistry.h"
#include "sheets/ActivityEntryArea.h"
#include "sheets/ActivityPairs.h"
#include "sheets/ActivityRowOperations.h"
#include "sheets/RowKindFilter.h"
#include "sheets/SheetMenuNames.h"
#include "sheets/TitleEditMode.h"
#include "shell/Colours.h"
#include "shell/ControlKit.h"
#include "shell/FontFit.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/TransitionEffect.h"
#include "shell/TwipsGeometry.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

#include <utility>

namespace sheets {

namespace {

namespace kit = shell::kit;

} // namespace

// The tip cycler reaches tipCount and tips through lambdas over this; those boxes exist only after
// buildStrip, so the cycler must not be used before the body has run.
ActivitySheetFrame::ActivitySheetFrame(shell::Suite& suite, ActivitySheetParameters given,
                                       QWidget* parent)
    : SheetWindow(given.fileKind, parent), suite(suite),
      visibilityControl(new platform::db::DataControl(this)), parameters(std::move(given)),
      tipCycler(
          {[this] { return tipCount->text(); },
           [this](const QString& value) { tipCount->setText(value); }},
          [this](const QString& text) { tips->setPlainText(text); }, parameters.tips,
          parameters.tipsReset)
{
    setObjectName(parameters.kind);
    setWindowTitle(parameters.caption);
    visibilityControl->setObjectName(QStringLiteral("Data4"));
    setCentralWidget(new QWidget(this));
    buildStrip();
    buildHeaderFrame();
    buildNotesBox(parameters.layout.notes, parameters.layout.notesPointSize,
                  files::activityFile::header::notes);
    buildEntryArea();
    buildOptionsArea();
}

ActivitySheetFrame::~ActivitySheetFrame() = default;

void ActivitySheetFrame::buildStrip()
{
    const ActivitySheetLayout& layout = parameters.layout;
    strip = kit::named<QFrame>(centralWidget(), QStringLiteral("SSTransition1"));
    strip->setAutoFillBackground(true);
    shell::setGeometryTwips(strip, 0, 0, layout.stripWidth, 675);

    toolbar = kit::named<QToolBar>(strip, QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    shell::setGeometryTwips(toolbar, layout.toolbar);

    tips = kit::named<QPlainTextEdit>(strip, QStringLiteral("Text27"));
    shell::setGeometryTwips(tips, layout.tips);
    tips->setFont(QFont(QStringLiteral("Arial"), layout.tipsPointSize));
    tips->setReadOnly(true);
    tips->setFocusPolicy(Qt::NoFocus);
    tips->setPlainText(layout.tipsText);
    // Both hidden boxes start at "1"; tipCount holds the cycler's position, which is read and
    // written through the constructor's lambdas.
    tipCount = kit::hiddenBox(strip, QStringLiteral("Text4"), QStringLiteral("1"));
    sortState = kit::hiddenBox(strip, QStringLiteral("Text28"), QStringLiteral("1"));
}

void ActivitySheetFrame::buildHeaderFrame()
{
    headerFrame = kit::named<QFrame>(centralWidget(), QStringLiteral("Frame3"));
    headerFrame->setAutoFillBackground(true);
    shell::setGeometryTwips(headerFrame, parameters.layout.headerLeft, 690, 14175, 825);
    using Binding = HeaderBox::Binding;
    namespace fields = files::activityFile::header;
    // The label is kept in a local byte array because the table takes only its constData pointer;
    // the array lives until addHeaderBoxes has read the table.
    const QByteArray numberLabel = parameters.numberLabel.toUtf8();
    const HeaderBox headerTable[] = {
        {.label = " Empreendimento / Serviço",
         .name = "Text42(4)",
         .left = 120,
         .width = 3900,
         .field = fields::work,
         .bold = true,
         .maxLength = 250,
         .tip = "O nome do empreendimento / projeto."},
        {.label = numberLabel.constData(),
         .name = "Text41(0)",
         .left = 4080,
         .width = 1500,
         .field = fields::number,
         .centred = true,
         .maxLength = 95,
         .tip = "Número da programação"},
        {.label = "Elaborado por...",
         .name = "Text41(4)",
         .left = 5640,
         .width = 2400,
         .field = fields::madeBy,
         .maxLength = 95,
         .tip = "Responsável pela elaboração"},
        {.label = "Em",
         .name = "Text3",
         .left = 8100,
         .width = 1300,
         .field = fields::date,
         .binding = Binding::Date,
         .centred = true,
         .tip = "Data da elaboração"},
        {.label = "Período",
         .name = "Text84",
         .left = 9840,
         .width = 1800,
         .field = fields::period,
         .centred = true,
         .tip = "Período programado"},
        {.label = "Empresa",
         .name = "Text2",
         .left = 11700,
         .width = 2400,
         .field = fields::company,
         .bold = true,
         .tip = "Nome da empresa"},
    };
    // headerControl is dereferenced here, so it must point to a control before the constructor
    // reaches this step.
    boxes = frame.addHeaderBoxes(*headerFrame, headerTable, *headerControl);
    // The date picker and the header dialog write the date; the box only shows it.
    frame.headerBox(QStringLiteral("Text3")).setReadOnly(true);
    dateButton = kit::button(headerFrame, QStringLiteral("SSCommand1"), QStringLiteral("..."),
                             QStringLiteral("Lança a data na caixa de textos"));
    shell::setGeometryTwips(dateButton, 9420, 360, 330, 375);
    // The date button stays disabled until enableFileCommands frees it along with the file
    // commands.
    dateButton->setEnabled(false);
}

void ActivitySheetFrame::buildEntryArea()
{
    const ActivityEntryArea area = buildActivityEntryArea(centralWidget(), frame, itemControl);
    entryArea = area.frame;
    shell::setGeometryTwips(entryArea, parameters.layout.entryArea);
    rowToolbar = area.toolbar;
    rowBoxes = area.rowBoxes;
    entryBoxes = area.entryBoxes;
}

void ActivitySheetFrame::buildOptionsArea()
{
    const ActivitySheetLayout& layout = parameters.layout;
    optionsArea =
        kit::frame(centralWidget(), QStringLiteral("Frame2"), QStringLiteral("  Opções  "));
    shell::setGeometryTwips(optionsArea, layout.optionsArea);
    modeButton = kit::button(optionsArea, QStringLiteral("SSCommand2"),
                             QStringLiteral("Editar &títulos diretamente na planilha"));
    // The mode button starts with the direct-mode caption, whose "&" makes entryModeOf read direct
    // mode, and stays disabled until a file is bound.
    shell::setGeometryTwips(modeButton, 30, 200, 3570, 345);
    modeButton->setEnabled(false);
    // The unshrunk font is kept as the starting point of layOut's fitting, so repeated layouts
    // never compound a reduction.
    modeButtonFont = modeButton->font();
    auto* taller = kit::button(optionsArea, QStringLiteral("SSCommand3"), QStringLiteral("+"),
                               layout.tallerTip);
    auto* shorter = kit::button(optionsArea, QStringLiteral("SSCommand4"), QStringLiteral("-"),
                                layout.shorterTip);
    shell::setGeometryTwips(taller, layout.rowHeightLeft, 920, 390, 300);
    // The two row-height buttons sit 420 twips apart: 390 wide plus a 30-twip gap.
    shell::setGeometryTwips(shorter, layout.rowHeightLeft + 420, 920, 390, 300);
}

void ActivitySheetFrame::finishFrame()
{
    // The header's last box and the options' buttons stand past their area's edge when the
    // window keeps its default size.
    QList<QWidget*> kept(boxes.begin(), boxes.end());
    for (QPushButton* button : optionsArea->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        kept << button;
    // edgeFit exists only from here on, which is what lets layOut skip fitting for resizes that
    // come while the window is still being built.
    edgeFit.emplace(kept);
    session.addControl(*itemControl, files::activityFile::itemTable, parameters.sortOrder,
                       parameters.sortedOn);
    session.addControl(*headerControl, files::activityFile::headerTable);
    session.addControl(*visibilityControl, files::activityFile::visibilityTable);
    // The hooks, in order: leaving a file, entering one, an empty third slot, and one that returns
    // whether the header dialog closed.
    session.setHooks({[this] { onFileLeaving(); },
                      [this] { onFileEntered(); },
                      {},
                      [this] { return suite.windows.close(parameters.headerDialogKind); }});

    // Each main toolbar action is routed by the key in its data(), captured once when it is
    // connected.
    for (QAction* button : toolbar->actions())
        connect(button, &QAction::triggered, this,
                [this, key = button->data().toString()] { onToolbarClicked(key); });
    // A button that stays down acts as it goes down, whatever puts it down: a click, Space or
    // a screen reader's toggle, which triggers nothing.
    for (QAction* button : rowToolbar->actions()) {
        const QString key = button->data().toString();
        if (button->isCheckable())
            connect(button, &QAction::toggled, this, [this, key](bool down) {
                // Going up is ignored, so only the press reaches onRowToolbarClicked.
                if (down)
                    onRowToolbarClicked(key);
            });
        else
            connect(button, &QAction::triggered, this, [this, key] { onRowToolbarClicked(key); });
    }
    connect(&frame.item(menu::Close), &QAction::triggered, this, [this] { close(); });
    // The dialog reads the rows and the header as the file holds them.
    connect(&frame.item(menu::Header), &QAction::triggered, this, [this] {
        // Both controls write their pending edits first, the item rows before the header; if
        // either refuses, the dialog is not shown.
        if (itemControl->update() && headerControl->update())
            suite.windows.show(parameters.headerDialogKind);
    });
    // "Em" is written by the picker and the header dialog only: it does not ask for "Atualizar".
    for (QLineEdit* box : boxes)
        if (box->objectName() != QLatin1String("Text3"))
            connect(box, &QLineEdit::textChanged, this,
                    [this] { frame.item(sheets::button::Update).setEnabled(true); });
    // The filter setup is copied by value into each lambda, so it outlives this function; only the
    // pointers inside it refer back to the window's controls.
    const RowKindFilterSetup rowKinds{.rows = itemControl,
                                      .grid = &grid(),
                                      .table = files::activityFile::itemTable,
                                      .kindField = parameters.kindField,
                                      .messageTitle = parameters.rowViewsTitle};
    for (const auto& [name, view] : {std::pair{menu::PlannedOnly, RowKindView::Planned},
                                     std::pair{menu::RealizedOnly, RowKindView::Realized},
                                     std::pair{menu::AllActivities, RowKindView::All}})
        connect(&frame.item(QLatin1String(name)), &QAction::triggered, this,
                [rowKinds, view] { showRowKind(rowKinds, view); });
    // The row operations are created only now, when the entry area's widgets, the data controls
    // and the grid exist; their constructor shows the initial toolbar state at once.
    rowOperations = new ActivityRowOperations(
        activityRowControls({entryArea, rowToolbar, rowBoxes, entryBoxes}, itemControl,
                            headerControl, &grid(), modeButton),
        parameters.rows, this);
    connect(&grid(), &platform::grid::DataGrid::mousePressed, rowOperations,
            &ActivityRowOperations::gridClicked);
    for (platform::db::DataControl* control : {itemControl, headerControl}) {
        // A failure of either control shows as an exclamation prompt with no title.
        connect(control, &platform::db::DataControl::failed, this, [](const QString& message) {
            platform::showMessage(message, {}, platform::PromptIcon::Exclamation);
        });
        control->writePendingOnClose(this);
    }
}

void ActivitySheetFrame::onFileEntered()
{
    enterFileOpenState();
    applyFileSettings();
}

void ActivitySheetFrame::colourFrameControls()
{
    // rowBoxes.at(0) needs at least one row box. Its background colours four header boxes and the
    // tips, while "Em" and "Empresa" keep their own and the three areas take the window's colour.
    const QColor boxColour = shell::backColour(*rowBoxes.at(0));
    for (QWidget* control :
         std::initializer_list<QWidget*>{&frame.headerBox(QStringLiteral("Text42(4)")),
                                         &frame.headerBox(QStringLiteral("Text41(0)")),
                                         &frame.headerBox(QStringLiteral("Text41(4)")),
                                         &frame.headerBox(QStringLiteral("Text84")), tips})
        shell::setBackColour(*control, boxColour);
    for (QWidget* area : std::initializer_list<QWidget*>{entryArea, optionsArea, headerFrame})
        shell::setBackColour(*area, shell::backColour(*this));
}

void ActivitySheetFrame::setRowRule(std::function<void(platform::db::RowValues& row)> recompute)
{
    // The notice reads and writes the tips box and is parented to the window, so the single notice
    // created here lives as long as the sheet and every write-rule call can reach it.
    auto* updated =
        new platform::db::WriteNotice(*itemControl,
                                      {[this] { return tips->toPlainText(); },
                                       [this](const QString& text) { tips->setPlainText(text); }},
                                      this);
    // Each write runs keepActivityPair before the sheet's own recompute, so the recompute sees the
    // row as the pair rule left it; the notice is expected last.
    itemControl->setWriteRule(
        [this, recompute = std::move(recompute), updated](platform::db::RowValues& row) {
            platform::db::Database file = itemControl->database();
            keepActivityPair(row, file, files::activityFile::itemTable);
            recompute(row);
            updated->expect(QStringLiteral("  Registro atualizado."));
        });
}

void ActivitySheetFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layOut();
}

void ActivitySheetFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The activation hook runs only when the window becomes active, not when it loses activation;
    // a maximise or a restore lays the window out as a resize does.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        onActivated();
    else if (event->type() == QEvent::WindowStateChange)
        layOut();
}

void ActivitySheetFrame::layOut()
{
    layOutControls();
    // Before finishFrame there is no edgeFit, so only the controls are placed.
    if (!edgeFit)
        return;
    edgeFit->apply();
    // Fitting against both mode captions gives one font that holds either, so switching modes
    // never changes the font size.
    modeButton->setFont(shell::largestFittingFont(modeButtonFont, [this](const QFont& font) {
        return shell::textFitsButton(*modeButton, font, {boxEntryCaption, directModeCaption});
    }));
}

// The header dialog copies into the header boxes as it closes: their edits are written as the
// sheet hides.
void ActivitySheetFrame::closeEvent(QCloseEvent* event)
{
    // A header dialog that refuses to close keeps the sheet open.
    if (!suite.windows.close(parameters.headerDialogKind)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void ActivitySheetFrame::onToolbarClicked(const QString& key)
{
    // Close returns before any transition plays.
    if (key == QLatin1String(sheets::button::Close)) {
        close();
        return;
    }
    if (key == QLatin1String(sheets::button::Tips)) {
        tipCycler.click();
    } else if (key == QLatin1String(sheets::button::New)) {
        onNewClicked();
    } else if (key == QLatin1String(sheets::button::Open)) {
        onOpenClicked();
    } else if (key == QLatin1String(sheets::button::Update)) {
        // Update is disabled before the write, so a refused write leaves it disabled until a
        // header box's text changes again.
        frame.item(sheets::button::Update).setEnabled(false);
        beforeHeaderUpdate();
        headerControl->update();
    } else if (key == QLatin1String(sheets::button::Sort) && itemControl->database().isOpen()) {
        itemControl->setQuery(files::activityFile::itemTable, parameters.sortOrder);
        grid().refresh();
    }
    playTransition();
}

void ActivitySheetFrame::onRowToolbarClicked(const QString& key)
{
    // There is no transition when click returns false, that is, right after update mode is
    // entered.
    if (rowOperations->click(key))
        playTransition();
}

void ActivitySheetFrame::playTransition()
{
    // The effect plays only with the suite's effects flag on, and both toolbars are repainted
    // after it.
    if (!suite.effectsFlag())
        return;
    shell::TransitionEffect(*strip, 800, 0);
    toolbar->repaint();
    rowToolbar->repaint();
}

void ActivitySheetFrame::enableFileCommands()
{
    for (const char* name :
         {menu::Header, menu::SaveAs, menu::Print, menu::QuickExport, menu::Edit, menu::View})
        frame.item(QLatin1String(name)).setEnabled(true);
    dateButton->setEnabled(true);
    modeButton->setEnabled(true);
    // fileBound comes last, so the row toolbar's state follows the current mode and rows once the
    // file commands are on.
    rowOperations->fileBound();
}

} // namespace sheets

#include "moc_ActivitySheetFrame.cpp"
