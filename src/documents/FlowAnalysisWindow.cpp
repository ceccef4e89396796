/*
 * Builds the flow analysis window: a strip with cycling tips, three view options, help and close;
 * an upper grid over the register's documents; and one lower grid per view over a second control
 * that holds query results. A cell button in the upper grid runs analyse, which finds the column's
 * field by caption and queries every document holding the current row's value. It then marks that
 * field's column in the lower grids and hides each view's ranges. The lower grids' style handler
 * reads the shared marked index while painting, so marks are set before the grids are refreshed.
 * The view options choose which upper section opens and which lower grid shows, and resizes
 * stretch all grids.
 */
#include "documents/FlowAnalysisWindow.h"

#include "artwork/CommandPictures.h"
#include "documents/DocumentKinds.h"
#include "documents/FlowFieldTable.h"
#include "documents/PictureButton.h"
#include "documents/SheetRowRules.h"
#include "files/DocumentDatabase.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/Twips.h"
#include "shell/ControlKit.h"
#include "shell/FontFit.h"
#include "shell/HelpWindow.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/TipCycler.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace documents {

namespace {

namespace kit = shell::kit;
namespace grid = platform::grid;
using flow::flowColumns;
using flow::flowViews;

// Design measures in twips; tipsLeft and optionsLeft bound the tips label, and the lower grids'
// designed height is recomputed from the window's height on resize.
constexpr int flowWidth = 11490; // twips
constexpr int flowHeight = 7830;
constexpr int flowStripHeight = 465;
constexpr int tipsLeft = 480;
constexpr int optionsLeft = 4560; // the tips end where the view options begin
constexpr int flowGridLeft = 60;
constexpr int upperTop = 500;
constexpr int upperHeight = 3705;
constexpr int lowerTop = 4320;
constexpr int lowerHeight = 3330;
constexpr int gridWidth = 11355;

// Row colours every grid takes through applyCommonGridSettings.
const QColor evenRows(217, 236, 255);
const QColor oddRows(253, 248, 217);

// The columns every grid of the window shows, under the captions of the upper or lower grids;
// the upper grid's have the buttons that start the analysis, the lower ones' none. A date column
// shows the register's empty date blank.
std::vector<grid::GridColumn> gridColumns(bool upper)
{
    // The empty date in its stored ISO text; the second entry below covers the same value kept
    // with a midnight time.
    const QString emptyDateStored = emptyDate.toString(Qt::ISODate);
    std::vector<grid::GridColumn> columns;
    for (const flow::FlowColumn& each : flowColumns()) {
        // Grid columns are built in flowColumns order, so a grid column index equals an index into
        // flowColumns; markColumn relies on this through lowerColumn.
        const bool date = each.match == flow::Match::DateBeginning;
        grid::GridColumn column(upper ? each.upperCaption : each.lowerCaption, each.field,
                                date ? QStringLiteral("dd/mm/yyyy") : QString(),
                                date ? grid::GridColumn::Holds::Date
                                     : grid::GridColumn::Holds::Anything);
        if (date)
            column.shownValues = {{emptyDateStored, {}},
                                  {emptyDateStored + QStringLiteral(" 00:00:00"), {}}};
        // Only upper cells carry buttons, so only the upper grid raises columnButtonClicked and
        // reaches analyse.
        column.button = upper;
        columns.push_back(column);
    }
    return columns;
}

// Alternating rows and cell tips; two heading lines, so that no caption is cut.
void applyCommonGridSettings(grid::DataGrid* grid)
{
    grid->setHeadingLines(2);
    grid->setEvenRowBackColor(evenRows);
    grid->setOddRowBackColor(oddRows);
    grid->setAlternatingRowStyle(true);
    grid->setCellTips(true);
}

// The tips' design font, which the label leaves for a smaller one when a tip would not fit.
QFont tipsFont()
{
    return QFont(QStringLiteral("Arial"), 8);
}

} // namespace

// Both controls are made in the initializer list because the grids bind to them while being built;
// their tables are set only after the grids exist, and only if the register opened.
FlowAnalysisWindow::FlowAnalysisWindow(shell::Suite& suite, const RegisterSheetState& sheet,
                                       QWidget* parent)
    : QWidget(parent), suite(suite), documents(new platform::db::DataControl(this)),
      matches(new platform::db::DataControl(this))
{
    setObjectName(kinds::FlowAnalysis);
    setWindowTitle(QStringLiteral(" Morvik: Análise de Fluxo"));
    documents->setObjectName(QStringLiteral("Data1"));
    matches->setObjectName(QStringLiteral("Data2"));
    documents->writePendingOnClose(this);
    matches->writePendingOnClose(this);
    shell::setBackColour(*this, Qt::white);
    shell::setOuterSizeTwips(*this, flowWidth, flowHeight);
    shell::CentreForm(*this);

    buildStrip(sheet.stripColour);
    buildUpperGrid();
    buildLowerGrids();
    if (openToolRegister(sheet.path, {documents, matches})) {
        documents->setTable(files::documentDatabase::documentsTable);
        matches->setTable(files::documentDatabase::flowTable);
    }
    // The first option was checked before its toggled handler was connected, so the first view is
    // applied here by hand; applyResizeRule then fits the grids to the current size.
    showView(0);
    applyResizeRule();
    // The strip's controls stand at given places: the window keeps its designed size at least.
    setMinimumSize(size());
}

// Defined here so the unique_ptr destroys TipCycler where that type is complete.
FlowAnalysisWindow::~FlowAnalysisWindow() = default;

void FlowAnalysisWindow::buildStrip(const QColor& stripColour)
{
    strip = kit::named<QFrame>(this, QStringLiteral("Picture1"));
    shell::setBackColour(*strip, stripColour);
    strip->setGeometry(0, 0, width(), platform::twips(flowStripHeight));

    auto* tipsPicture =
        new PictureButton(strip, QStringLiteral("Image9"),
                          artwork::commandIcon(artwork::CommandPicture::Help).pixmap(16, 16));
    tipsPicture->setScaledContents(true);
    tipsPicture->setFrameShape(QFrame::Box);
    shell::setGeometryTwips(tipsPicture, 120, 90, 240, 240);

    tipsLabel = kit::label(
        strip, QStringLiteral("Label3(0)"),
        QStringLiteral("Clique em qualquer dado na planilha superior para exibir suas referências "
                       "nas planilhas inferiores."));
    tipsLabel->setWordWrap(true);
    QPalette text = tipsLabel->palette();
    text.setColor(QPalette::WindowText, QColor(64, 64, 64));
    tipsLabel->setPalette(text);
    shell::setGeometryTwips(tipsLabel, tipsLeft, 0, optionsLeft - tipsLeft, flowStripHeight);
    // Each fit starts from the design font again, for the first caption and for each new tip
    // alike.
    shell::fitLabelFont(*tipsLabel, tipsFont());

    // Hidden box keeping the tip counter as text, starting at "0"; the cycler reads and writes it
    // only through the Counter pair.
    auto* counter = kit::hiddenBox(this, QStringLiteral("caixa"), QStringLiteral("0"));
    // Each click on the picture advances the cycler, which hands the next caption to the label and
    // refits its font; flowTips supplies the texts.
    tips = std::make_unique<shell::TipCycler>(
        shell::TipCycler::Counter{[counter] { return counter->text(); },
                                  [counter](const QString& value) { counter->setText(value); }},
        [this](const QString& caption) {
            tipsLabel->setText(caption);
            shell::fitLabelFont(*tipsLabel, tipsFont());
        },
        flow::flowTips(), flow::flowTipsReset);
    tips->toggleBorderOf(*tipsPicture);
    connect(tipsPicture, &PictureButton::clicked, this, [this] { tips->click(); });
    shell::keys::tipsKeyClicks(tipsPicture);
    dateText = kit::hiddenBox(this, QStringLiteral("Text2"));

    auto* options = kit::named<QFrame>(strip, QStringLiteral("Frame1"));
    shell::setBackColour(*options, stripColour);
    shell::setGeometryTwips(options, optionsLeft, 0, 4140, 420);
    // Designed left edges in twips, one per view; flowViews lists three views, so each entry is
    // read once.
    const int optionLefts[] = {120, 1440, 2520};
    int previousEnd = 0;
    for (int view = 0; view < int(flowViews().size()); ++view) {
        const flow::FlowView& each = flowViews()[size_t(view)];
        auto* option = kit::named<QRadioButton>(options, each.optionName);
        option->setText(each.option);
        option->adjustSize();
        // The options keep their places unless the one before would reach under them (fonts
        // wider than the design's); the frame widens to hold the last one whole.
        option->move(std::max(platform::twips(optionLefts[view]), previousEnd),
                     platform::twips(80));
        previousEnd = option->geometry().right() + 1;
        // Checked before toggled is connected, so no view change fires here; view is captured by
        // value for the handler.
        option->setChecked(view == 0);
        options->resize(std::max(options->width(), previousEnd), options->height());
        connect(option, &QRadioButton::toggled, this, [this, view](bool chosen) {
            if (chosen)
                showView(view);
        });
    }

    QPushButton* help = kit::button(strip, QStringLiteral("Command4"), QStringLiteral("?"),
                                    QStringLiteral("Abre a Ajuda"));
    kit::setBold(help);
    shell::setGeometryTwips(help, 9360, 55, 375, 296);
    connect(help, &QPushButton::clicked, this,
            [this] { shell::OpenHelpWindow(this->suite.windows, *this); });
    shell::keys::helpKeyClicks(help);
    QPushButton* close = kit::button(strip, QStringLiteral("Command7"), QStringLiteral("&Fechar"),
                                     QStringLiteral("Fecha o formulário"));
    shell::setGeometryTwips(close, 9960, 55, 1095, 296);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    shell::keys::escapeClicks(this, close);
}

// Builds one section per upperSections entry, reusing the grid's own section 0 for the first. Each
// column shows only in the section its upperSection names and takes that section's colour.
// Sections before firstViewSection get fixedSectionWeight and stay open; the later ones start at
// weight 0 until showView opens one.
void FlowAnalysisWindow::buildUpperGrid()
{
    upperGrid = kit::dataGrid(this, QStringLiteral("TDBGrid1"), documents);
    upperGrid->setCaption(QStringLiteral("Análise de Fluxo"));
    upperGrid->setColumns(gridColumns(true));
    for (int section = 0; section < int(flow::upperSections().size()); ++section) {
        const flow::UpperSection& each = flow::upperSections()[size_t(section)];
        const int weight = section < flow::firstViewSection ? flow::fixedSectionWeight : 0;
        if (section == 0) {
            upperGrid->setSectionCaption(0, each.caption);
            upperGrid->setSectionWeight(0, weight);
        } else {
            upperGrid->addSection(each.caption, weight);
        }
        for (int column = 0; column < flow::flowColumnCount; ++column) {
            upperGrid->setColumnVisible(
                column, flowColumns()[size_t(column)].upperSection == section, section);
            upperGrid->setColumnBackColor(column, each.colour, section);
        }
    }
    applyCommonGridSettings(upperGrid);
    upperGrid->setHighlightBackColor(QColor(0, 0, 64));
    upperGrid->setHighlightForeColor(Qt::white);
    shell::setGeometryTwips(upperGrid, flowGridLeft, upperTop, gridWidth, upperHeight);
    // The grid passes the clicked column index, which analyse uses to read both the caption and
    // the cell text.
    connect(upperGrid, &grid::DataGrid::columnButtonClicked, this, &FlowAnalysisWindow::analyse);
}

void FlowAnalysisWindow::buildLowerGrids()
{
    // One grid per view, in flowViews order, so lowerGrids[i] belongs to view i; all share matches
    // and show the same result rows.
    for (const flow::FlowView& view : flowViews()) {
        grid::DataGrid* lower = kit::dataGrid(this, view.gridName, matches);
        lower->setCaption(view.gridCaption);
        lower->setColumns(gridColumns(false));
        lower->setHeadBackColor(view.colour);
        applyCommonGridSettings(lower);
        // marked is read at paint time, so setting it and refreshing is enough to restyle the
        // marked column in every lower grid.
        lower->setRowStyleHandler([this](int, int, int column, grid::CellStyle& style) {
            style.bold = column == marked;
            style.foreColor = column == marked ? flow::markedTextColour : QColor(Qt::black);
        });
        shell::setGeometryTwips(lower, flowGridLeft, lowerTop, gridWidth, lowerHeight);
        lowerGrids.push_back(lower);
    }
    // Starts every column visible in its view's colour, with each view's ranges hidden, the same
    // state analyse returns to before each query.
    resetMarks();
    hideViewRanges();
}

// View sections follow the fixed ones, so view i opens section firstViewSection + i with
// openViewWeight and closes the others; only view i's lower grid is visible.
void FlowAnalysisWindow::showView(int view)
{
    for (int each = 0; each < int(flowViews().size()); ++each) {
        upperGrid->setSectionWeight(flow::firstViewSection + each,
                                    each == view ? flow::openViewWeight : 0);
        lowerGrids[size_t(each)]->setVisible(each == view);
    }
}

void FlowAnalysisWindow::analyse(int column)
{
    // Clearing first means an empty cell or no current row leaves the lower grids unmarked, still
    // showing the previous result rows.
    resetMarks();
    hideViewRanges();
    if (upperGrid->currentRow() < 0 || upperGrid->cellText(column).isEmpty()) {
        repaintGrids();
        return;
    }
    // flowFieldTable gives nothing for a caption missing from flowColumns, and analyse then stops
    // with the marks already cleared.
    const std::optional<flow::FlowField> field =
        flow::flowFieldTable(upperGrid->column(column).caption);
    if (!field)
        return;
    // The value comes from the documents control's current row in its stored form, not from the
    // cell's shown text.
    const flow::FlowQuery query = flow::flowQuery(*field, documents->value(field->field));
    // dateText keeps the shown text of the date searched; only date fields set it.
    if (field->match == flow::Match::DateBeginning)
        dateText->setText(query.dateText);
    // On failure the control's last error is shown and the marks stay cleared.
    if (!matches->setQuery(files::documentDatabase::documentsTable, query.clause, query.params)) {
        platform::showMessage(matches->lastError(), {}, platform::PromptIcon::Exclamation);
        repaintGrids();
        return;
    }
    // Ranges are hidden after marking. For example, marking column 12 (Data Envio) leaves it
    // visible only in Remessa, since Recebimento hides 10 to 22 and Desenvolvimento 7 to 13.
    markColumn(field->lowerColumn);
    hideViewRanges();
    repaintGrids();
}

// Puts every lower column back to visible in its view's colour, undoing markColumn's colour and
// hidden tree columns, and clears marked.
void FlowAnalysisWindow::resetMarks()
{
    marked = -1;
    for (size_t view = 0; view < lowerGrids.size(); ++view) {
        for (int column = 0; column < flow::flowColumnCount; ++column) {
            lowerGrids[view]->setColumnBackColor(column, flowViews()[view].colour);
            lowerGrids[view]->setColumnVisible(column, true);
        }
    }
}

void FlowAnalysisWindow::hideViewRanges()
{
    for (size_t view = 0; view < lowerGrids.size(); ++view) {
        for (const int column : flowViews()[view].hiddenColumns)
            lowerGrids[view]->setColumnVisible(column, false);
    }
}

// The tree's columns give way to the marked one, which shows wherever its view shows it.
void FlowAnalysisWindow::markColumn(int column)
{
    marked = column;
    for (grid::DataGrid* lower : lowerGrids) {
        lower->setColumnBackColor(column, flow::markedBackColour);
        // Columns 0 to 2 (setor, grupo, nossonum) form the tree; with column 1 marked, columns 0
        // and 2 hide in every lower grid and 1 takes markedBackColour.
        for (int tree = 0; tree <= 2; ++tree) {
            if (tree != column)
                lower->setColumnVisible(tree, false);
        }
    }
}

// Refreshing repaints the lower grids through their style handler, which picks up the current
// marked value.
void FlowAnalysisWindow::repaintGrids()
{
    upperGrid->refresh();
    for (grid::DataGrid* lower : lowerGrids)
        lower->refresh();
}

// The grids follow the window's width and the lower ones its height; a window too small for
// them (minimised) leaves them as they are.
void FlowAnalysisWindow::applyResizeRule()
{
    const QSize outer = shell::outerSizeTwips(*this);
    // The strip follows the window's width before the size check, so it is kept even when the
    // grids are left alone.
    strip->resize(width(), strip->height());
    const int width = outer.width() - 350;
    // The outer height less the strip, the upper grid's designed height and 850 twips of margins:
    // at the designed 7830 this is 7830 - 465 - 3705 - 850 = 2810 twips; when it is not positive,
    // the lower grids keep their height.
    const int lowerHeightNow = outer.height() - flowStripHeight - upperHeight - 850;
    if (width <= 0)
        return;
    upperGrid->resize(platform::twips(width), upperGrid->height());
    for (grid::DataGrid* lower : lowerGrids)
        lower->resize(platform::twips(width),
                      lowerHeightNow > 0 ? platform::twips(lowerHeightNow) : lower->height());
}

void FlowAnalysisWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyResizeRule();
}

} // namespace documents

#include "moc_FlowAnalysisWindow.cpp"
