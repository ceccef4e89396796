/*
 * Builds the documents sheet: a top strip with the edit buttons and filter controls, a bottom
 * strip with the styles button, the record navigator and the two tool buttons, and a multi-section
 * data grid over the navigator's data control. The constructor builds the strips before the grid,
 * hooks the row rules, then loads: it binds to the file the home page has open and reads that
 * page's display options. Each written line passes through the line save rules, and the first
 * error-free save locks the filter for the window's life. Resizes, state changes and column
 * resizes rerun the layout, which shares the grid width among the sections unless the one-section
 * option is on.
 */
#include "documents/DocumentsSheet.h"

#include "documents/DisplayOptionRules.h"
#include "documents/DocumentKinds.h"
#include "documents/DocumentToolWindows.h"
#include "documents/DocumentsHome.h"
#include "documents/DocumentsSheetColumns.h"
#include "documents/HomePageRules.h"
#include "documents/RegisterColours.h"
#include "documents/SheetRowRules.h"
#include "documents/SheetSearch.h"
#include "documents/SheetSectionWidths.h"
#include "documents/SheetSetupRules.h"
#include "files/DocumentDatabase.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/FocusGuard.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Colours.h"
#include "shell/ColumnWidthMemory.h"
#include "shell/ControlKit.h"
#include "shell/DatePickerWindow.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramTitle.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKeys.h"
#include "shell/WindowKinds.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <utility>

namespace documents {

namespace {

namespace kit = shell::kit;
namespace file = files::documentDatabase;
namespace options = files::documentDatabase::options;
using platform::twips;

const QColor searchText(64, 64, 64);
const QString sheetCaptionPrefix = QStringLiteral("Morvik: ");
constexpr int sheetStripHeight = 585;
constexpr int sheetGridLeft = 45;
constexpr int gridTop = 600;
// These are indexes into the document fields. The path column's cell button opens a file picker,
// and the title column feeds the navigator's caption.
constexpr int pathColumn = 10;
constexpr int titleColumn = 4;
const QList<int> immediateSaveColumns = {3, 6};
// One caption per section. Index 0 goes to the section the grid starts with, and buildGrid adds
// the others in this order.
const QStringList sectionCaptions = {"Árvore", "Documento", "Recebimento", "Remessa",
                                     "Desenvolvimento"};

QFont searchFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(7.5);
    return font;
}

// Gives a filter box the small Arial font and dark grey text.
void colourSearchBox(QWidget& box)
{
    box.setFont(searchFont());
    QPalette palette = box.palette();
    palette.setColor(QPalette::Text, searchText);
    box.setPalette(palette);
}

} // namespace

DocumentsSheet::DocumentsSheet(shell::Suite& suite, QWidget* parent) : QWidget(parent), suite(suite)
{
    setObjectName(shell::kinds::DocumentsSheet);
    // The widget is destroyed once it is closed, so a later request to show the sheet needs a new
    // one.
    setAttribute(Qt::WA_DeleteOnClose);
    buildTopStrip();
    // The bottom strip comes before the grid because the navigator creates documentRows, which the
    // grid binds to. The rules need both the grid and the rows, and load runs last.
    buildBottomStrip();
    buildGrid();
    connectRules();
    load();
}

DocumentsSheet::~DocumentsSheet() = default;

void DocumentsSheet::buildTopStrip()
{
    topStrip = kit::buttonBar(this, QStringLiteral("Picture1"), sheetStripHeight);
    editFrame = kit::named<QFrame>(topStrip, QStringLiteral("Frame1"));
    editFrame->setAutoFillBackground(true);
    auto* editButtons = new QHBoxLayout(editFrame);
    editButtons->setContentsMargins(0, 0, 0, 0);
    deleteButton = kit::button(editFrame, QStringLiteral("Command7"), QStringLiteral("Del"),
                               QStringLiteral("Deleta o lançamento selecionado"));
    newButton =
        kit::button(editFrame, QStringLiteral("Command6"), QStringLiteral("&Nova"),
                    QStringLiteral("Cria novo lançamento vazio na última linha da planilha"));
    editButtons->addWidget(deleteButton);
    editButtons->addWidget(newButton);

    searchFieldLabel =
        kit::label(topStrip, QStringLiteral("Label1"), QStringLiteral("Filtrar em..."));
    searchFieldBox = kit::named<QComboBox>(topStrip, QStringLiteral("Combo3"));
    searchFieldBox->setEditable(true);
    searchFieldBox->setToolTip(QStringLiteral("Opções de campos a serem filtrados"));
    colourSearchBox(*searchFieldBox);
    criterionLabel = kit::label(topStrip, QStringLiteral("Label2"), QStringLiteral("Por.."));
    criterionBox = kit::box(topStrip, QStringLiteral("Text45"), QStringLiteral("*"),
                            QStringLiteral("Digite o(s) dado(s) - aceita * e ?"));
    criterionBox->setAlignment(Qt::AlignCenter);
    colourSearchBox(*criterionBox);
    searchButton = kit::button(topStrip, QStringLiteral("Command3"), QStringLiteral("O&k"),
                               QStringLiteral("Clique para filtrar os dados com o critério "
                                              "selecionado"));
    QPushButton* help = kit::button(topStrip, QStringLiteral("Command4"), QStringLiteral("?"),
                                    QStringLiteral("Abre a Ajuda"));
    kit::setBold(help);
    QPushButton* closeButton =
        kit::button(topStrip, QStringLiteral("Command2"), QStringLiteral("&Fechar"),
                    QStringLiteral("Fecha o formulário e volta à Página do Config"));
    // A hidden box holds the sort state as text, starting at "1". It is handed to the search
    // hook-up, and lockSearch sets it to "a".
    sortState = kit::hiddenBox(this, QStringLiteral("Text1"), QStringLiteral("1"));
    kit::lineUp(topStrip, {editFrame, searchFieldLabel, searchFieldBox, criterionLabel,
                           criterionBox, searchButton, help, closeButton});

    connect(newButton, &QPushButton::clicked, this, &DocumentsSheet::onNewClicked);
    connect(deleteButton, &QPushButton::clicked, this, &DocumentsSheet::onDeleteClicked);
    connect(help, &QPushButton::clicked, this,
            [this] { shell::OpenHelpWindow(suite.windows, *this); });
    shell::keys::helpKeyClicks(help);
    // Ctrl+Del deletes the selected row wherever the focus is.
    platform::runByKey(*deleteButton, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(closeButton, &QPushButton::clicked, this, &DocumentsSheet::onCloseClicked);
}

void DocumentsSheet::buildBottomStrip()
{
    bottomStrip = kit::buttonBar(this, QStringLiteral("Picture2"), sheetStripHeight);
    QPushButton* styles =
        kit::button(bottomStrip, QStringLiteral("cmdbold"), QStringLiteral("C&onfigurações"),
                    QStringLiteral("Abre o formulário de configurações de fontes e cores da "
                                   "Planilha"));
    // The navigator creates the data control that the grid and all the row rules use, named Data1.
    navigator = new platform::db::DataNavigator(QStringLiteral("Data1"), bottomStrip);
    navigator->setCaption(QStringLiteral("Projetos"));
    documentRows = navigator->control();
    QPushButton* flow =
        kit::button(bottomStrip, QStringLiteral("Command5"), QStringLiteral("&Análise do Fluxo"),
                    QStringLiteral("Ferramenta de análise do fluxo dos documentos"));
    QPushButton* viewer =
        kit::button(bottomStrip, QStringLiteral("Command1"), QStringLiteral("Arq&uivos Virtuais"),
                    QStringLiteral("Visualiza arquivos virtuais"));
    kit::lineUp(bottomStrip, {styles, navigator, flow, viewer});
    // Each tool reads the sheet's path and strip colour when it is built.
    connect(flow, &QPushButton::clicked, this, [this] { showFlowAnalysis(suite); });
    connect(viewer, &QPushButton::clicked, this, [this] { showFileViewer(suite); });
    connect(styles, &QPushButton::clicked, this, [this] { suite.windows.show(kinds::Styles); });
}

void DocumentsSheet::buildGrid()
{
    sheetGrid = kit::dataGrid(this, QStringLiteral("TDBGrid1"), documentRows);
    sheetGrid->setColumns(documentColumns(*documentRows));
    // The grid starts with one section; sections 1 up to sectionCount - 1 are added, each with its
    // caption from sectionCaptions.
    for (int section = 1; section < sectionCount; ++section)
        sheetGrid->addSection(sectionCaptions.at(section), 1);
    sheetGrid->setSectionCaption(0, sectionCaptions.at(0));
    // Each column's width in section 0 comes from treeSectionWidth, given in twips and converted.
    for (int column = 0; column < columnCount; ++column)
        sheetGrid->setColumnWidth(column, twips(treeSectionWidth(column)), 0);
    sheetGrid->setAllowAddNew(true);
    sheetGrid->setAlternatingRowStyle(true);
    // The designed shape sets the sections, the visible columns and the back colours before load
    // binds a file.
    applyShape(designShape());
    // A stored empty date is drawn in the sheet's pale cream, except on the current line.
    sheetGrid->setRowStyleHandler(
        [this](int, int row, int column, platform::grid::CellStyle& style) {
            if (isDateColumn(column) && row != sheetGrid->currentRow() &&
                sheetGrid->cellText(row, column) == emptyDateText)
                style.foreColor = cream;
        });
}

void DocumentsSheet::connectRules()
{
    // Runs for each line written. It applies the save rules with the suite clock's date and the
    // sector settings from the home page, and flags the write so rowChanged can tell a save from a
    // move.
    documentRows->setWriteRule([this](platform::db::RowValues& row) {
        applyLineSaveRules(row, suite.clock.today(), sectorSource());
        lineBeingSaved = true;
    });
    // The search locks once a line is in the file: a write the file refused, or a line read
    // again instead of written, leaves it as it was.
    connect(documentRows, &platform::db::DataControl::rowChanged, this, [this] {
        // A row still being edited has not been written yet. Otherwise the flag is cleared, and
        // only a write that left no error locks the search.
        if (!lineBeingSaved || documentRows->isEditing())
            return;
        lineBeingSaved = false;
        if (documentRows->lastError().isEmpty())
            lockSearch();
    });
    documentRows->writePendingOnClose(this);
    connect(documentRows, &platform::db::DataControl::failed, this, [this](const QString& message) {
        // A failure clears the flag, so the next move cannot lock the search on a line the file
        // refused.
        lineBeingSaved = false;
        platform::showMessage(message, {}, platform::PromptIcon::Exclamation);
    });
    connect(documentRows, &platform::db::DataControl::repositioned, this,
            &DocumentsSheet::showTitleAfterMoves);
    // Del is switched off while the new-row line is being added, and on again once a row is
    // actually inserted.
    connect(documentRows, &platform::db::DataControl::rowInserted, this,
            [this] { deleteButton->setEnabled(true); });
    connect(sheetGrid, &platform::grid::DataGrid::addNew, this,
            [this] { deleteButton->setEnabled(false); });
    connect(sheetGrid, &platform::grid::DataGrid::afterColumnEdit, this,
            &DocumentsSheet::onCellAccepted);
    connect(sheetGrid, &platform::grid::DataGrid::columnButtonClicked, this,
            &DocumentsSheet::onCellButtonClicked);
    connectSheetSearch({searchFieldBox, criterionBox, searchButton, sortState}, *sheetGrid,
                       *documentRows);
    // A column the user widens or narrows shows whole, the free text giving or taking the width.
    connect(sheetGrid, &platform::grid::DataGrid::columnResized, this, [this](int column) {
        // The stretched column is the one shareSectionWidths resizes to fill the room. Its own
        // resize is ignored, so the resize that sharing itself causes does not start sharing
        // again.
        if (column != stretchedColumn)
            shareSections();
    });
    connect(sheetGrid, &platform::grid::DataGrid::rowsScrollBarToggled, this,
            &DocumentsSheet::shareSections);
}

void DocumentsSheet::load()
{
    resize(twips(11490), twips(7185));
    // The strips' controls stand side by side: the sheet keeps its designed size at least.
    setMinimumSize(size());
    shell::CentreForm(*this);
    // Three heading lines let the word-keeping below wrap captions between words.
    sheetGrid->setHeadingLines(3);
    sheetGrid->setCellTips(true);
    keepHeadingWordsWhole();
    shell::keepColumnWidths(*sheetGrid, objectName());
    for (QWidget* strip : {static_cast<QWidget*>(topStrip), static_cast<QWidget*>(bottomStrip),
                           static_cast<QWidget*>(editFrame)})
        shell::setBackColour(*strip, shell::sand);
    for (QWidget* box : {static_cast<QWidget*>(navigator), static_cast<QWidget*>(criterionBox),
                         static_cast<QWidget*>(searchFieldBox)})
        shell::setBackColour(*box, cream);
    suite.theme.ApplyGridTheme(*this, 1);
    suite.theme.ApplyControlTheme(*this, {.text = 1, .data = 1});
    suite.theme.ApplyFormTheme(*this);
    // Binding comes after theming and before the search fields and caption, which read the home's
    // options and the bound file's path.
    bindToHomeFile();
    fillSearchFields();
    setWindowTitle(sheetCaptionPrefix + documentRows->database().path());
    applyResizeRules();
}

// A heading breaks between words, never inside one: a column narrower than its longest word
// in the heading's bold font is widened to hold it, in every section.
void DocumentsSheet::keepHeadingWordsWhole()
{
    // Widths here are in pixels, measured with the bold form of the grid's font.
    QFont headingFont = sheetGrid->font();
    headingFont.setBold(true);
    const QFontMetrics metrics(headingFont);
    constexpr int headingMargin = 8;
    for (int column = 0; column < columnCount; ++column) {
        // Example: for the caption "Data DOC", if "Data" is 30 pixels wide in bold, longest
        // becomes 38. Any section where that column is narrower than 38 is widened to 38; wider
        // sections keep their width.
        int longest = 0;
        for (const QString& word : sheetGrid->column(column).caption.split(QLatin1Char(' ')))
            longest = std::max(longest, metrics.horizontalAdvance(word) + headingMargin);
        for (int section = 0; section < sectionCount; ++section) {
            if (sheetGrid->columnWidth(column, section) < longest)
                sheetGrid->setColumnWidth(column, longest, section);
        }
    }
}

DocumentsHome* DocumentsSheet::home() const
{
    return suite.windows.loaded<DocumentsHome>(shell::kinds::DocumentsHome);
}

void DocumentsSheet::bindToHomeFile()
{
    // Binds only when the home page is loaded and has a file open. The table is set only if the
    // control accepted the database.
    DocumentsHome* page = home();
    if (!page || !page->fileSession().database().isOpen())
        return;
    if (documentRows->setDatabase(page->fileSession().database()))
        documentRows->setTable(file::documentsTable);
}

void DocumentsSheet::fillSearchFields()
{
    // One flag per option column, all false when no home page is loaded. searchFieldChoices turns
    // the flags into the list, and its first entry is selected.
    QList<bool> chosen;
    DocumentsHome* page = home();
    for (const QString& field : options::columnFields())
        chosen.append(page && platform::db::isYes(page->displayOptions().value(field)));
    searchFieldBox->clear();
    searchFieldBox->addItems(searchFieldChoices(chosen));
    searchFieldBox->setCurrentIndex(0);
}

// Built from the home's options: whether the first option column is on, the identification kind,
// and its text. With no home page it is the default source.
SectorSource DocumentsSheet::sectorSource() const
{
    DocumentsHome* page = home();
    if (!page)
        return {};
    const platform::db::DataControl& chosen = page->displayOptions();
    return {platform::db::isYes(chosen.value(options::columnFields().at(0))),
            identificationOf(chosen.value(options::identification)),
            chosen.value(options::identificationText).toString()};
}

// False when no home page is loaded.
bool DocumentsSheet::oneSectionChosen() const
{
    DocumentsHome* page = home();
    return page && platform::db::isYes(page->displayOptions().value(options::oneSection));
}

void DocumentsSheet::applyShape(const SheetShape& shape, const QColor& textColour,
                                const QColor& headingColour)
{
    sheetGrid->setCaption(shape.caption);
    sheetGrid->setColumnCaptions(shape.spareCaptions);
    for (int section = 0; section < sectionCount; ++section) {
        const SectionShape& size = shape.sections.at(section);
        // A section has either an exact width in twips or a weight in the shared width, and is
        // given one or the other.
        if (size.exact)
            sheetGrid->setSectionExactWidth(section, twips(size.size));
        else
            sheetGrid->setSectionWeight(section, size.size);
        sheetGrid->setSectionFocusAllowed(section, size.focusAllowed);
        for (int column = 0; column < columnCount; ++column)
            sheetGrid->setColumnVisible(column, shape.visible.at(section).at(column), section);
    }
    for (int column = 0; column < columnCount; ++column)
        sheetGrid->setColumnBackColor(column, shape.backColors.value(column), 0);
    // The text and heading colours apply only in the one-section shape, and only when they are
    // valid.
    if (shape.oneSection && textColour.isValid())
        sheetGrid->setForeColor(textColour);
    if (shape.oneSection && headingColour.isValid())
        sheetGrid->setHeadForeColor(headingColour);
    // Sections share the width only in the multi-section shape. The share runs at once under the
    // new setting.
    sectionsShared = !shape.oneSection;
    shareSections();
}

void DocumentsSheet::shareSections()
{
    // Sharing is skipped while the window is minimised and in the one-section shape, where
    // applyResizeRules sets section 0's width instead.
    if (sectionsShared && !isMinimized())
        stretchedColumn = shareSectionWidths(*sheetGrid);
}

void DocumentsSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyResizeRules();
}

void DocumentsSheet::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        applyResizeRules();
}

// The grid keeps 350 twips of the width and 1775 of the height for the strips; minimised, the
// height waits for the next restore. The sections share the grid's new width.
void DocumentsSheet::applyResizeRules()
{
    const QSize windowTwips = shell::outerSizeTwips(*this);
    topStrip->setGeometry(0, 0, width(), twips(sheetStripHeight));
    bottomStrip->setGeometry(0, height() - twips(sheetStripHeight), width(),
                             twips(sheetStripHeight));
    // Example: a window of 11490 by 7185 twips gives a grid of 11140 by 5410 twips. A window
    // smaller than the reserved room clamps to 0 rather than going negative.
    const int gridWidth = std::max(windowTwips.width() - 350, 0);
    // Minimised, the grid keeps its current height, converted back to twips so the setGeometry
    // below leaves it unchanged.
    const int gridHeight = isMinimized() ? platform::toTwips(sheetGrid->height())
                                         : std::max(windowTwips.height() - 1775, 0);
    sheetGrid->setGeometry(twips(sheetGridLeft), twips(gridTop), twips(gridWidth),
                           twips(gridHeight));
    // With one section chosen, section 0 gets an exact width derived from the window width,
    // clamped at 0. Otherwise the sections share.
    if (oneSectionChosen())
        sheetGrid->setSectionExactWidth(
            0, twips(std::max(oneSectionWidthFor(windowTwips.width()), 0)));
    else
        shareSections();
}

// "Número" and "Data DOC" are written at once; the grid shows the written line once the edit's
// own event is over.
void DocumentsSheet::onCellAccepted(int column)
{
    // An emptied date cell is stored as emptyDate, which the row style handler then draws in cream
    // away from the current line.
    if (isDateColumn(column) && isEmptiedDate(sheetGrid->cellValue(column)))
        sheetGrid->setCellValue(column, emptyDate);
    deleteButton->setEnabled(true);
    // The write happens only for the immediate-save columns. The refresh is queued, so it runs
    // only after a successful write and after the grid has finished its afterColumnEdit handling.
    if (immediateSaveColumns.contains(column) && documentRows->update())
        QMetaObject::invokeMethod(sheetGrid, &platform::grid::DataGrid::refresh,
                                  Qt::QueuedConnection);
}

void DocumentsSheet::onCellButtonClicked(int column)
{
    const QString caption = sheetGrid->column(column).caption;
    // A column whose caption maps to a date code opens the date picker at the current cell's
    // on-screen rectangle. Otherwise only the path column's button does anything.
    const QString code = dateCodeFor(caption);
    if (!code.isEmpty())
        shell::DatePicker(
            suite.windows, code,
            shell::onScreen(*sheetGrid, sheetGrid->cellRect(sheetGrid->currentRow(), column)));
    else if (column == pathColumn)
        pickPath();
}

void DocumentsSheet::pickPath()
{
    QString path;
    {
        // The block keeps the busy pointer to the file dialog alone, so it is gone before any
        // message appears.
        platform::BusyPointer busy;
        path = platform::prompt().openFileName({QStringLiteral("Lançar Caminho"),
                                                QStringLiteral("Todos os arquivos *.* (*)"),
                                                {},
                                                {}});
    }
    // A cancelled dialog leaves the cell as it was and says the path was not entered.
    if (path.isEmpty()) {
        platform::showMessage(QStringLiteral("O caminho não foi lançado."), shell::programTitle,
                              platform::PromptIcon::Question);
        return;
    }
    sheetGrid->setCellValue(pathColumn, path);
    sheetGrid->refresh();
}

// Once a line is saved, searching and sorting stay off for the window's life.
void DocumentsSheet::lockSearch()
{
    sortState->setText(QStringLiteral("a"));
    for (QWidget* control :
         {static_cast<QWidget*>(searchFieldBox), static_cast<QWidget*>(criterionBox),
          static_cast<QWidget*>(searchFieldLabel), static_cast<QWidget*>(criterionLabel),
          static_cast<QWidget*>(searchButton)})
        control->setEnabled(false);
}

// Moves come in runs (keys typed ahead of the sheet, a walk through the lines) and nothing is
// drawn before the run ends: the bar fits the last line's title to its room once, not the title
// of every line passed on the way.
void DocumentsSheet::showTitleAfterMoves()
{
    // exchange sets the flag and returns its old value. Only the first move of a run queues
    // showCurrentTitle, which clears the flag when it runs.
    if (std::exchange(titlePending, true))
        return;
    QMetaObject::invokeMethod(this, &DocumentsSheet::showCurrentTitle, Qt::QueuedConnection);
}

void DocumentsSheet::showCurrentTitle()
{
    titlePending = false;
    // With no current row (a position below 0), or with a null title, the caption stays as it was.
    if (documentRows->position() < 0)
        return;
    const QVariant title = documentRows->value(file::documentFields().at(titleColumn));
    if (!title.isNull())
        navigator->setCaption(title.toString());
}

// A new entry starts in the new-row line under the last one; the grid enables "Del" again once
// the entry is in the table.
void DocumentsSheet::onNewClicked()
{
    sheetGrid->setAllowAddNew(true);
    documentRows->moveLast();
    int column = sheetGrid->currentColumn();
    int section = 0;
    // The first section with a positive weight that allows focus is chosen. Example: if section 0
    // has weight 0 and section 1 allows focus, section 1 is used. If no section qualifies, section
    // ends equal to sectionCount.
    while (section < sectionCount &&
           (sheetGrid->sectionWeight(section) <= 0 || !sheetGrid->isSectionFocusAllowed(section)))
        ++section;
    // If the current column is hidden in that section, the first visible column is taken. If none
    // is visible before it, the last column is taken.
    if (column < 0 || !sheetGrid->isColumnVisible(column, section)) {
        column = 0;
        while (column < columnCount - 1 && !sheetGrid->isColumnVisible(column, section))
            ++column;
    }
    // Using rowCount() as the row index puts the cursor on the new-row line under the last row.
    sheetGrid->setCurrentCell(sheetGrid->rowCount(), column);
    if (section < sectionCount) {
        // Focus goes to the table view inside the grid child named section followed by the
        // section's number. Nothing is focused when no section qualified.
        if (auto* table = sheetGrid->findChild<QWidget*>(QStringLiteral("section%1").arg(section)))
            if (auto* rowsView = table->findChild<QTableView*>())
                rowsView->setFocus();
    }
    deleteButton->setEnabled(false);
}

void DocumentsSheet::onDeleteClicked()
{
    // An empty table has nothing to delete.
    if (documentRows->recordCount() == 0)
        return;
    if (platform::showMessage(QStringLiteral(" Excluir a anotação?"), shell::programTitle,
                              platform::PromptIcon::Question, platform::PromptButtons::OkCancel,
                              platform::keepsDataOnEnter) != platform::PromptAnswer::Ok)
        return;
    // Deleting the last row leaves the control past the end, so it moves back to the last row to
    // keep a current one.
    if (documentRows->deleteCurrent() && documentRows->isEof())
        documentRows->moveLast();
}

void DocumentsSheet::onCloseClicked()
{
    DocumentsHome* page = home();
    // Only the close button refreshes the home's options row and recaptions the page with the
    // opened prefix and this file's path.
    if (page && documentRows->database().isOpen()) {
        page->displayOptions().refresh();
        page->setWindowTitle(openedCaptionPrefix + documentRows->database().path());
    }
    close();
}

// However the sheet closes, the home page shows again; one closed meanwhile comes back on the
// sheet's file.
void DocumentsSheet::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // A close that was not accepted leaves the sheet open and the home page untouched.
    if (!event->isAccepted())
        return;
    DocumentsHome* page = home();
    if (!page) {
        // loaded<> found no home page, so window<> asks for one. A page obtained this way takes
        // the sheet's file when one is open.
        page = suite.windows.window<DocumentsHome>(shell::kinds::DocumentsHome);
        if (page && documentRows->database().isOpen())
            page->takeBackFile(documentRows->database().path());
    }
    if (page)
        page->show();
}

} // namespace documents

#include "moc_DocumentsSheet.cpp"
