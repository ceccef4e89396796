/*
 * Builds the measurement control sheet on the shared activity sheet frame and wires up its
 * commands: new, open and save as, printing, the period count and unit boxes, the formula
 * highlight, the row rule, the totals run and the chart. It keeps two grids in step inside a
 * scrolling area, the rows grid and the totals grid under it. Both have the same column groups,
 * and their widths, scroll offsets and chosen column widths are copied between them under the
 * aligning and fitting flags, so that a change does not echo back. layOutControls places every
 * control from resizeFor's results.
 */
#include "measurement_control/ControlSheet.h"

#include "files/ControlFile.h"
#include "measurement_control/ChartWindow.h"
#include "measurement_control/ControlPrintSetup.h"
#include "measurement_control/ControlResize.h"
#include "measurement_control/ControlRowRecompute.h"
#include "measurement_control/ControlRules.h"
#include "measurement_control/PeriodLayout.h"
#include "measurement_control/PeriodTotals.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "sheets/SectionFit.h"
#include "sheets/SheetFileCommands.h"
#include "sheets/SheetMenuNames.h"
#include "shell/ColumnWidthMemory.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolBar>
#include <QToolTip>

namespace measurement_control {

namespace {

namespace file = files::controlFile;
using platform::toTwips;
using platform::twips;
using platform::grid::DataGrid;

// One column group per period, plus two more; every group loop below covers this many groups in
// both grids.
inline constexpr int groupCount = file::periodCount + 2;
// The background of the formula columns while the highlight box is checked. Unchecked, they take
// the tooltip background, like the services column.
const QColor formulaHighlight(224, 224, 224);

QColor infoBackground()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

// The file commands' values; a new file takes its name from the control's title.
shell::FileKind controlFileKind(const QString& title)
{
    // The same failure text serves both new file and save as.
    const QString notMade = QStringLiteral("O arquivo não foi criado.");
    shell::FileKind kind;
    const QString folder = platform::programPath(file::folder);
    // A new file is proposed in the program's control folder, named after the cleaned title with
    // ".mdb".
    kind.newNames = {.folder = folder,
                     .stem = fileStemOf(title),
                     .extension = QStringLiteral(".mdb"),
                     .lastNumber = {}};
    kind.templatePath = platform::programPath(file::templateFile);
    kind.requirements = file::requirements();
    kind.kindName = file::kindName;
    kind.contentCheck = shell::rowRequired(file::headerTable);
    kind.filter = QStringLiteral("Bancos-de-dados *.mdb (*.mdb)");
    kind.messageTitle = QStringLiteral("Lumareth");
    kind.captionPrefix = QStringLiteral(" Controle de Medições: ");
    kind.openFolder = folder;
    kind.newFile = {.question = QStringLiteral(" Criando novo Controle de Medições. Continuar?"),
                    .dialogTitle = QStringLiteral("Criar novo ") + title,
                    .existsText =
                        QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório."),
                    .failedText = notMade,
                    .failedIcon = platform::PromptIcon::Exclamation,
                    .cancelFails = false,
                    .title = QStringLiteral(" Lumareth")};
    // Unlike new file, open asks no question first, and a cancelled dialog counts as a failure.
    kind.openFile = {.question = {},
                     .dialogTitle = QStringLiteral(" Abrir Controle de Medições"),
                     .existsText = {},
                     .failedText = QStringLiteral("O arquivo não foi aberto."),
                     .failedIcon = platform::PromptIcon::Question,
                     .cancelFails = true,
                     .title = messageTitle};
    kind.saveAs = {.question = {},
                   .dialogTitle = QStringLiteral("Salvar como..."),
                   .existsText =
                       QStringLiteral("Este arquivo já existe. Escolha outro nome ou delete-o do "
                                      "diretório"),
                   .failedText = notMade};
    return kind;
}

sheets::SheetFileSetup fileSetup()
{
    return {.sheetKind = shell::kinds::MeasurementControl,
            .headerDialogKind = headerDialogKind,
            .messageTitle = QStringLiteral("Lumareth"),
            .newCaption = QStringLiteral(" Controle: "),
            .saveAsCaption = QStringLiteral(" Cronograma: ")};
}

sheets::ActivitySheetParameters sheetParameters()
{
    return {
        .kind = shell::kinds::MeasurementControl,
        .caption = QStringLiteral(" Acompanhamento & Controle das Medições"),
        .headerDialogKind = headerDialogKind,
        .fileKind = controlFileKind(initialTitle),
        .numberLabel = QStringLiteral("Controle Nº"),
        .sortOrder = byItemAndKind(),
        .sortedOn = shell::FileSession::OrderedOn::EveryEntry,
        .tips = measurement_control::tips(),
        .tipsReset = tipsReset,
        .rows = rowParameters(),
        .layout = {.stripWidth = 14310,
                   .toolbar = {60, 75, 5445, 540},
                   .tips = {5640, 75, 4695, 540},
                   .tipsPointSize = 8,
                   .tipsText = QStringLiteral("Página do controle das medições\n"),
                   .headerLeft = 65,
                   .notes = {60, 7800, 14175, 495},
                   .notesPointSize = 8,
                   .entryArea = {65, 8400, 10335, 1335},
                   .optionsArea = {10500, 8400, 3735, 1335},
                   .rowHeightLeft = 2820,
                   .tallerTip = QStringLiteral("Aumenta a altura das linhas (manter precionado)"),
                   .shorterTip = QStringLiteral("Diminue a altura das linhas (manter precionado)")},
        .kindField = file::field(file::kind),
        .rowViewsTitle = QStringLiteral("Lumareth")};
}

} // namespace

// The build steps run before connectCommands and load, so every control they wire and fill already
// exists. load runs after the connections, which is why it silences the boxes while their lists
// fill.
ControlSheet::ControlSheet(shell::Suite& suite, QWidget* parent)
    : ActivitySheetFrame(suite, sheetParameters(), parent)
{
    addToolbarButtons();
    buildTitleBoxes();
    buildGrids();
    buildTotalsButtons();
    buildOptions();
    buildMenus();
    finishFrame();
    connectCommands();
    load();
}

ControlSheet::~ControlSheet() = default;

void ControlSheet::connectCommands()
{
    // The menu's new and open are the toolbar's buttons.
    connect(&frame.item(sheets::menu::New), &QAction::triggered, &frame.item(sheets::button::New),
            &QAction::trigger);
    connect(&frame.item(sheets::menu::Open), &QAction::triggered, &frame.item(sheets::button::Open),
            &QAction::trigger);
    // The print commands take the sheet and the control's report, quick export and draft item.
    new sheets::ActivityPrintCommands(*this, controlPrintSetup());
    // Save as loads the sheet afresh on the copy: nothing of this one is used after.
    connect(&frame.item(sheets::menu::SaveAs), &QAction::triggered, this, [this] {
        sheets::saveSheetAs(suite.windows, fileSetup(), {session.kind().saveAs, nullptr});
    });
    // Choosing a title shows it as the rows grid's caption and enables Update.
    connect(titleBox, &QComboBox::activated, this, [this] {
        rowsGrid->setCaption(titleBox->currentText());
        frame.item(sheets::button::Update).setEnabled(true);
    });
    // A change in either the count box or the unit box lays out the periods again.
    for (QComboBox* box : {countBox, unitBox})
        connect(box, &QComboBox::currentTextChanged, this, &ControlSheet::applyPeriodLayout);
    connect(highlightBox, &QCheckBox::toggled, this, &ControlSheet::applyFormulaHighlight);
    // Each row is recomputed before it is written, and the rule then enables the "incluir" item
    // again.
    setRowRule([this](platform::db::RowValues& row) {
        RecomputeControlRow(row);
        frame.item(QStringLiteral("incluir")).setEnabled(true);
    });
    connect(totalsButton, &QPushButton::clicked, this, &ControlSheet::onTotalsClicked);
    connect(chartButton, &QPushButton::clicked, this, [this] {
        // The chart opens only after the pending edits are written, so it reads current data. A
        // refused write opens nothing.
        if (platform::db::writePendingEdits(*this))
            showChartWindow(suite.windows);
    });
    for (DataGrid* grid : {rowsGrid, totalsGrid}) {
        // Any change in column geometry in either grid re-aligns the totals grid with the rows
        // grid.
        connect(grid, &DataGrid::columnGeometryChanged, this, &ControlSheet::alignTotalsScroll);
        // A column the user resizes in either grid is copied to the other grid, and then the
        // groups are fitted to the new widths.
        connect(grid, &DataGrid::columnResized, this, [this, grid](int column) {
            copyGroupSizes(*grid, grid == rowsGrid ? *totalsGrid : *rowsGrid, column);
            fitGroupsToColumns();
        });
    }
    // The rows' scroll bar comes or goes in the rightmost group, taking or giving width; a
    // figure that came widens its column in either grid.
    connect(rowsGrid, &DataGrid::rowsScrollBarToggled, this, &ControlSheet::fitGroupsToColumns);
    for (DataGrid* grid : {rowsGrid, totalsGrid})
        connect(grid, &DataGrid::figuresWidened, this, &ControlSheet::fitGroupsToColumns);
    connectTitlesAndViews();
}

void ControlSheet::load()
{
    // Equal cells in the services, item and unit columns are merged.
    for (const int column : {file::services, file::item, file::unit})
        rowsGrid->setColumnMerged(column, true);
    rowsGrid->setColumnBackColor(file::services, infoBackground());
    {
        // A list's first item is the box's text for a moment while it fills: no layout of that.
        const QSignalBlocker countQuiet(countBox);
        const QSignalBlocker unitQuiet(unitBox);
        countBox->addItems({"3", "6", "10", "12", "15", "18"});
        unitBox->addItems(
            {"Dia", "Semana", "Quinzena", "Mês", "Bimestre", "Trimestre", "Semestre", "Ano"});
        // Index -1 leaves no item chosen, so each box shows only the edit text set below.
        for (QComboBox* box : {countBox, unitBox})
            box->setCurrentIndex(-1);
    }
    titleBox->setEditText(initialTitle);
    countBox->setEditText(noCountChosen);
    unitBox->setEditText(noUnitChosen);
    applyFormulaHighlight();
    clearTotals();
    shell::CentreForm(*this);
    // The window size is given in twips and turned into pixels.
    resize(twips(14430), twips(10680));
    shell::Theme& theme = suite.theme;
    theme.ApplyGridTheme(*this, 1);
    theme.ApplyGridTheme(*this, 2);
    // Column widths are kept for both grids under the form's object name.
    shell::keepColumnWidths({rowsGrid, totalsGrid}, objectName());
    // The columns' widths follow the theme's font and the user's own widths.
    fitGroupsToColumns();
    theme.ApplyControlTheme(*this, {.text = 10, .data = 1, .combo = 5});
    theme.ApplyFormTheme(*this);
    colourFrameControls();
}

void ControlSheet::layOutControls()
{
    const WindowState state = isMinimized()   ? WindowState::Minimised
                              : isMaximized() ? WindowState::Maximised
                                              : WindowState::Normal;
    // The totals grid first takes the height of its header, one scroll bar and its footer, so
    // resizeFor works from its real height.
    totalsGrid->resize(totalsGrid->width(), totalsLinesHeight());
    // Every size goes to resizeFor in twips, and every result comes back in twips.
    const ControlResize out = resizeFor(
        {.height = toTwips(height()),
         .width = toTwips(width()),
         .state = state,
         .toolbarHeight = toTwips(toolbar->height()),
         .headerHeight = toTwips(headerFrame->height()),
         .notesHeight = toTwips(notesBox->height()),
         .entryHeight = toTwips(entryArea->height()),
         .totalsHeight = toTwips(totalsGrid->height()),
         .rowsGridWidth = toTwips(rowsGrid->width()),
         .scrollHeight = toTwips(scrollArea->height()),
         .scrollWidth = toTwips(scrollArea->width()),
         .scrollExtent = toTwips(scrolled->width()),
         .scrollBarHeight = toTwips(scrollArea->horizontalScrollBar()->sizeHint().height())});
    // Each setter applies only a value that resizeFor kept; a value left out leaves the control as
    // it was.
    const auto setHeight = [](QWidget* control, std::optional<int> height) {
        if (height)
            control->resize(control->width(), twips(*height));
    };
    const auto setWidth = [](QWidget* control, std::optional<int> width) {
        if (width)
            control->resize(twips(*width), control->height());
    };
    const auto setTop = [](QWidget* control, std::optional<int> top) {
        if (top)
            control->move(control->x(), twips(*top));
    };
    setHeight(scrollArea, out.scrollHeight);
    setHeight(rowsGrid, out.rowsGridHeight);
    setTop(totalsGrid, out.totalsTop);
    setTop(notesBox, out.notesTop);
    setTop(entryArea, out.entryTop);
    setTop(optionsArea, out.optionsTop);
    setWidth(headerFrame, out.headerWidth);
    setWidth(notesBox, out.notesWidth);
    setWidth(optionsArea, out.optionsWidth);
    setWidth(totalsGrid, out.totalsWidth);
    setWidth(scrollArea, out.scrollWidth);
    // The bar the layout made room for, whatever the area would work out for itself later.
    scrollArea->setHorizontalScrollBarPolicy(out.scrollsSideways ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
    // Nothing below the totals: the area never scrolls them under its scroll bar.
    scrolled->resize(scrolled->width(), totalsGrid->geometry().bottom() + 1);
    // The strip always spans the window's full width.
    strip->resize(width(), strip->height());
    // The rows grid's group sizes are copied to the totals grid again after the resizing above.
    copyGroupSizes(*rowsGrid, *totalsGrid);
}

void ControlSheet::onActivated()
{
    // On each activation, the rows grid accepts new rows again.
    rowsGrid->setAllowAddNew(true);
}

// A header row without notes is written with a blank in them.
void ControlSheet::beforeHeaderUpdate()
{
    // The blank is written only while a file is open; notes that hold text are written as they
    // are.
    if (headerControl->database().isOpen() && notesBox->toPlainText().isEmpty())
        headerControl->setValue(file::header::notes, QStringLiteral(" "));
}

// The new file is named after the title the sheet shows, and the grid takes that title.
void ControlSheet::onNewClicked()
{
    // The title is read before the kind is replaced, so the proposed name and the dialog's title
    // come from it.
    const QString title = titleBox->currentText();
    const QString before = session.path();
    session.setKind(controlFileKind(title));
    sheets::newSheetFile(*this, fileSetup());
    // The caption changes only if a file is open and its path differs from before, that is, only
    // if a new file was actually made.
    if (session.database().isOpen() && session.path() != before)
        rowsGrid->setCaption(titleBox->currentText());
}

void ControlSheet::onOpenClicked()
{
    session.openFile();
}

void ControlSheet::onFileEntered()
{
    ActivitySheetFrame::onFileEntered();
    // The previous file's totals no longer apply, so they are cleared and the chart stays off
    // until the next totals run.
    clearTotals();
    chartButton->setEnabled(false);
}

// A refused write of the pending row stops the run with the data layer's message. The run reads
// the rows the record source holds, so a view's rows are the rows totalled.
void ControlSheet::onTotalsClicked()
{
    // update() first writes the pending row; false means the write was refused.
    if (!itemControl->update())
        return;
    if (itemControl->recordCount() < 1) {
        platform::showMessage(QStringLiteral("Não há valores a serem totalizados"));
        return;
    }
    const platform::BusyPointer busy;
    // Each field's index is looked up once, so the readers below reach a field by its position in
    // totalledFields().
    QList<int> fieldIndex;
    for (const QString& field : totalledFields())
        fieldIndex.append(itemControl->fieldIndex(field));
    // sumPeriods receives the row count and two readers, one for values and one for
    // ten-thousandths, both by row and field position.
    const PeriodTotals totals = sumPeriods(
        itemControl->recordCount(),
        [this, &fieldIndex](int row, int field) {
            return itemControl->valueAt(row, fieldIndex.at(field));
        },
        [this, &fieldIndex](int row, int field) {
            return itemControl->tenThousandthsAt(row, fieldIndex.at(field));
        });
    // After the run, the first row is current.
    itemControl->moveFirst();
    // Each total as the values above it show.
    showTotals(
        totalsCells(totals, [this](int column) { return rowsGrid->column(column).numberFormat; }));
    // The chart needs totals, so it is enabled only after a run completes. The totals grid is then
    // aligned again under the rows grid's scroll offsets.
    chartButton->setEnabled(true);
    alignTotalsScroll();
}

void ControlSheet::clearTotals()
{
    showTotals(clearedTotalsCells());
}

// A footer shows in the column group that shows its column, so each is given in every group.
void ControlSheet::showTotals(const QList<TotalsCell>& cells)
{
    // Headers are collected by column and set all at once; a later cell for the same column
    // replaces an earlier one.
    QMap<int, QString> headers;
    for (const TotalsCell& cell : cells) {
        headers.insert(cell.column, cell.header);
        for (int group = 0; group < groupCount; ++group)
            totalsGrid->setColumnFooterText(cell.column, cell.footer, group);
    }
    totalsGrid->setColumnCaptions(headers);
}

ChartSource ControlSheet::chartSource() const
{
    ChartSource source;
    for (int period = 1; period <= file::periodCount; ++period) {
        // For each period, the entry holds the section's caption, whether the section shows (its
        // weight is not 0), and the totals grid's caption and footer for that period's value
        // column.
        const int column = periodValueColumn(period);
        source.periods.append(
            {rowsGrid->sectionCaption(period), rowsGrid->sectionWeight(period) != 0,
             totalsGrid->column(column).caption, totalsGrid->columnFooterText(column)});
    }
    source.plannedTotalText = totalsGrid->column(grandTotalColumn).caption;
    source.realizedTotalText = totalsGrid->columnFooterText(grandTotalColumn);
    source.title = titleBox->currentText();
    return source;
}

void ControlSheet::applyPeriodLayout()
{
    // layingOut stops the call that setEditText below would start again through
    // currentTextChanged.
    if (layingOut)
        return;
    const std::optional<PeriodLayout> layout =
        periodLayoutFor(countBox->currentText(), unitBox->currentText());
    if (!layout)
        return;
    // With a capped count, the user is told, the count box shows mostPeriods, and an open file's
    // header stores that count. The layout as returned is still applied.
    if (layout->countCapped) {
        platform::showMessage(tooManyPeriodsMessage());
        QScopedValueRollback guard(layingOut, true);
        const QString most = QString::number(mostPeriods);
        countBox->setEditText(most);
        if (headerControl->database().isOpen())
            headerControl->setValue(file::header::periods, most);
    }
    // Only the sections the layout names get a new weight or caption; every other section keeps
    // its own.
    for (auto size = layout->periodSizes.begin(); size != layout->periodSizes.end(); ++size)
        rowsGrid->setSectionWeight(size.key(), size.value());
    for (auto caption = layout->captions.begin(); caption != layout->captions.end(); ++caption)
        rowsGrid->setSectionCaption(caption.key(), caption.value());
    fitGroupsToColumns();
    // The scroll bar comes or goes with the sheet's new width.
    layOutControls();
}

void ControlSheet::applyFormulaHighlight()
{
    const QColor colour = highlightBox->isChecked() ? formulaHighlight : infoBackground();
    for (const int column : {file::quantityTotal, file::valueTotal})
        rowsGrid->setColumnBackColor(column, colour);
    // Each period's value column is coloured in that period's own group.
    for (int period = 1; period <= file::periodCount; ++period)
        rowsGrid->setColumnBackColor(file::valueColumn(period), colour, period);
    for (const int column : {file::services, file::unit, file::item})
        rowsGrid->setColumnMerged(column, true);
}

int ControlSheet::totalsLinesHeight() const
{
    // The grid's inner table is found by type and its footer by object name. If either is missing,
    // the current height is kept.
    const auto* table = totalsGrid->findChild<QTableView*>();
    const auto* footer = totalsGrid->findChild<QWidget*>(QStringLiteral("footer"));
    if (!table || !footer)
        return totalsGrid->height();
    // The result is the header line plus one scroll bar, but no less than the table's minimum,
    // with the frame on both sides and the footer. Example: header 20, bar 17, minimum 30, frame
    // 1, footer 22 gives 2 + 37 + 22 = 61 pixels.
    const int lines = table->horizontalHeader()->sizeHint().height() +
                      table->horizontalScrollBar()->sizeHint().height();
    return 2 * totalsGrid->frameWidth() + std::max(lines, table->minimumSizeHint().height()) +
           footer->sizeHint().height();
}

void ControlSheet::alignTotalsScroll()
{
    // The flag is shared with copyGroupSizes, so neither runs again while the other is moving or
    // resizing the grids.
    if (aligning)
        return;
    QScopedValueRollback guard(aligning, true);
    // The totals grid takes the rows grid's x and each group's scroll offset, so their columns
    // line up.
    totalsGrid->move(rowsGrid->x(), totalsGrid->y());
    for (int group = 0; group < groupCount; ++group)
        totalsGrid->setSectionScrollOffset(group, rowsGrid->sectionScrollOffset(group));
}

void ControlSheet::copyGroupSizes(const DataGrid& from, DataGrid& to, int resizedColumn)
{
    if (aligning)
        return;
    QScopedValueRollback guard(aligning, true);
    for (int group = 0; group < groupCount; ++group) {
        // An exact group stays exact in the target grid with the same figure; otherwise only its
        // weight is copied. A resizedColumn below 0 copies no column width.
        if (from.isSectionExact(group))
            to.setSectionExactWidth(group, from.sectionWeight(group));
        else
            to.setSectionWeight(group, from.sectionWeight(group));
        if (resizedColumn >= 0)
            to.setChosenColumnWidth(resizedColumn, from.columnWidth(resizedColumn, group), group);
    }
}

// A column as wide in both grids: the wider, which shows the figures of both.
void ControlSheet::levelColumnWidths(int group)
{
    for (int column = 0; column < file::columnCount; ++column) {
        // Hidden columns are skipped, and equal widths change neither grid.
        if (!rowsGrid->isColumnVisible(column, group))
            continue;
        const int widths[] = {rowsGrid->columnWidth(column, group),
                              totalsGrid->columnWidth(column, group)};
        if (widths[0] < widths[1])
            rowsGrid->setColumnWidth(column, widths[1], group);
        else if (widths[1] < widths[0])
            totalsGrid->setColumnWidth(column, widths[0], group);
    }
}

void ControlSheet::fitGroupsToColumns()
{
    // Setting widths below can set off the grids' signals, which lead back here; the flag stops
    // that recursion.
    if (fitting)
        return;
    QScopedValueRollback guard(fitting, true);
    // The total starts from the rows grid's frame, outside its contents, and each shown group's
    // width is added to it. A group of weight 0 is hidden in the totals grid too and adds nothing.
    int width = rowsGrid->width() - rowsGrid->contentsRect().width();
    for (int group = 0; group < groupCount; ++group) {
        if (rowsGrid->sectionWeight(group) == 0) {
            totalsGrid->setSectionWeight(group, 0);
            continue;
        }
        levelColumnWidths(group);
        sheets::SectionRoom room;
        room.least = rowsGrid->sectionCaptionWidth(group);
        room.frame = rowsGrid->sectionFrame(group);
        for (int column = 0; column < file::columnCount; ++column) {
            if (rowsGrid->isColumnVisible(column, group))
                room.columns.push_back(rowsGrid->columnWidth(column, group));
        }
        // Both grids get this exact group width, worked out from the caption's width, the group's
        // frame and its visible columns, so the groups line up.
        const int groupWidth = sheets::wholeWidth(room);
        for (DataGrid* grid : {rowsGrid, totalsGrid})
            grid->setSectionExactWidth(group, groupWidth);
        width += groupWidth;
    }
    // Both grids become as wide as all their groups, and the scrolled widget reaches
    // extentBeyondGrids twips further.
    for (DataGrid* grid : {rowsGrid, totalsGrid})
        grid->resize(width, grid->height());
    scrolled->resize(width + twips(extentBeyondGrids), scrolled->height());
}

void ControlSheet::enterFileOpenState()
{
    for (QLineEdit* box : boxes)
        box->setEnabled(true);
    // The mode button's text comes from the open file's header.
    modeButton->setText(headerControl->value(file::header::modeCaption).toString());
    totalsButton->setEnabled(true);
    optionsArea->setEnabled(true);
    enableFileCommands();
}

void ControlSheet::applyFileSettings()
{
    // Once a file's settings are in, the highlight is applied first and then the period layout,
    // which also lays out the controls again.
    applyFormulaHighlight();
    applyPeriodLayout();
}

} // namespace measurement_control

#include "moc_ControlSheet.cpp"
