#include "contracts/ContractRecordsTab.h"

#include "contracts/ContractQueries.h"
#include "contracts/ContractTotals.h"
#include "contracts/TabControls.h"
#include "platform/binding/DataNavigator.h"
#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/database/WriteNotice.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/SectionView.h"
#include "platform/locale/Dates.h"
#include "platform/window/ShownText.h"
#include "platform/window/Twips.h"
#include "shell/ControlKit.h"
#include "shell/NumberFit.h"
#include "shell/Suite.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace contracts {

namespace kit = shell::kit;
using platform::toTwips;
using platform::twips;
using platform::db::FieldBinding;
using platform::grid::GridColumn;

namespace {

// The given names and texts that tell the two tabs apart.
struct RecordsTabDesign {
    QString table;
    // The contract side
    QString contractList, companyBox, contractNumberBox, contractedTotal, balance, showAllContracts,
        sweep, reload;
    // The record boxes
    QString boxesTitle, boxesName, numberCaption, numberBox, referenceBox, dateBox, todayButton,
        valueBox, notesBox, contractNumberOfRecord, companyOfRecord, recordsTotal;
    // The grid and its totals
    QString grid, companion, companionCaption;
    int companionHeight; // twips
    int valueColumn;
    QString valueTotal, secondTotal, noRecords, noRecordsText;
    // The bottom bar
    QString bar, newButton, deleteButton, saveButton, showAll, filterBox, filterButton;
};

const RecordsTabDesign& designOf(ContractRecords records)
{
    static const RecordsTabDesign addenda{
        .table = QStringLiteral("adt"),
        .contractList = QStringLiteral("TDBGrid5"),
        .companyBox = QStringLiteral("Text28"),
        .contractNumberBox = QStringLiteral("Text29"),
        .contractedTotal = QStringLiteral("SSPanel7"),
        .balance = QStringLiteral("SSPanel9"),
        .showAllContracts = QStringLiteral("Command23"),
        .sweep = QStringLiteral("Command28"),
        .reload = QStringLiteral("Command1(1)"),
        .boxesTitle = QStringLiteral("Aditamento"),
        .boxesName = QStringLiteral("addendaBoxes"),
        .numberCaption = QStringLiteral("NR do Aditamento"),
        .numberBox = QStringLiteral("Text51"),
        .referenceBox = QStringLiteral("Text52"),
        .dateBox = QStringLiteral("Text50"),
        .todayButton = QStringLiteral("Command19"),
        .valueBox = QStringLiteral("Text49"),
        .notesBox = QStringLiteral("Text48"),
        .contractNumberOfRecord = QStringLiteral("Text46"),
        .companyOfRecord = QStringLiteral("Text47"),
        .recordsTotal = QStringLiteral("Text61"),
        .grid = QStringLiteral("TDBGrid6"),
        .companion = QStringLiteral("TDBGrid6a"),
        .companionCaption = QStringLiteral("Aditamentos"),
        .companionHeight = 1215,
        .valueColumn = 4,
        .valueTotal = QStringLiteral("SSPanel2"),
        .secondTotal = QStringLiteral("SSPanel5"),
        .noRecords = QStringLiteral("Label50"),
        .noRecordsText = QStringLiteral("Nenhum aditivo foi lançado para o contrato atual."),
        .bar = QStringLiteral("Picture3"),
        .newButton = QStringLiteral("Command16"),
        .deleteButton = QStringLiteral("Command17"),
        .saveButton = QStringLiteral("Command26"),
        .showAll = QStringLiteral("Command18"),
        .filterBox = QStringLiteral("Text56"),
        .filterButton = QStringLiteral("Command20")};
    static const RecordsTabDesign measurements{
        .table = QStringLiteral("med"),
        .contractList = QStringLiteral("TDBGrid4"),
        .companyBox = QStringLiteral("Text31"),
        .contractNumberBox = QStringLiteral("Text30"),
        .contractedTotal = QStringLiteral("SSPanel4"),
        .balance = QStringLiteral("SSPanel8"),
        .showAllContracts = QStringLiteral("Command22"),
        .sweep = QStringLiteral("Command24"),
        .reload = QStringLiteral("Command1(0)"),
        .boxesTitle = QStringLiteral("Medição"),
        .boxesName = QStringLiteral("measurementBoxes"),
        .numberCaption = QStringLiteral("NR da Medição"),
        .numberBox = QStringLiteral("Text39"),
        .referenceBox = QStringLiteral("Text38"),
        .dateBox = QStringLiteral("Text40"),
        .todayButton = QStringLiteral("Command12"),
        .valueBox = QStringLiteral("Text41"),
        .notesBox = QStringLiteral("Text42"),
        .contractNumberOfRecord = QStringLiteral("Text44"),
        .companyOfRecord = QStringLiteral("Text43"),
        .recordsTotal = QStringLiteral("Text62"),
        .grid = QStringLiteral("TDBGrid2"),
        .companion = QStringLiteral("TDBGrid2a"),
        .companionCaption = QStringLiteral("Medições"),
        .companionHeight = 1095,
        .valueColumn = 5,
        .valueTotal = QStringLiteral("SSPanel1"),
        .secondTotal = QStringLiteral("SSPanel6"),
        .noRecords = QStringLiteral("Label51"),
        .noRecordsText = QStringLiteral("Nenhuma medição foi lançada para o contrato atual."),
        .bar = QStringLiteral("Picture6"),
        .newButton = QStringLiteral("Command11"),
        .deleteButton = QStringLiteral("Command3"),
        .saveButton = QStringLiteral("Command25"),
        .showAll = QStringLiteral("Command8"),
        .filterBox = QStringLiteral("Text57"),
        .filterButton = QStringLiteral("Command21")};
    return records == ContractRecords::Addenda ? addenda : measurements;
}

constexpr int contractNumberColumn = 0;
constexpr int contractCompanyColumn = 1;
constexpr int contractValueColumn = 2;

std::vector<GridColumn> contractListColumns()
{
    return {{QStringLiteral("NR Contrato"), QStringLiteral("nrcontr")},
            {QStringLiteral("Empresa"), QStringLiteral("empresa")},
            {QStringLiteral("Valor do Contrato"), QStringLiteral("valor"),
             QStringLiteral("Standard"), GridColumn::Holds::Money}};
}

std::vector<GridColumn> addendaColumns(const QString& daysCaption)
{
    std::vector<GridColumn> columns = {
        {QStringLiteral("NR Contrato"), QStringLiteral("nrcontr")},
        {QStringLiteral("Empresa"), QStringLiteral("empresa")},
        {QStringLiteral("NR Aditamento"), QStringLiteral("nr")},
        {QStringLiteral("Data"), QStringLiteral("data"), QStringLiteral("Short Date"),
         GridColumn::Holds::Date},
        {QStringLiteral("Valor"), QStringLiteral("valor"), QStringLiteral("Standard"),
         GridColumn::Holds::Money},
        {QStringLiteral("Referência"), QStringLiteral("ref")},
        {daysCaption, QStringLiteral("pr"), QStringLiteral("General Number")},
        {QStringLiteral("Observações"), QStringLiteral("obs")},
    };
    columns[3].button = true;
    return columns;
}

std::vector<GridColumn> measurementColumns()
{
    std::vector<GridColumn> columns = {
        {QStringLiteral("NR Contrato"), QStringLiteral("nrcontr")},
        {QStringLiteral("Empresa"), QStringLiteral("empresa")},
        {QStringLiteral("Medição NR"), QStringLiteral("nr")},
        {QStringLiteral("Referência"), QStringLiteral("ref")},
        {QStringLiteral("Data"), QStringLiteral("data"), QStringLiteral("Short Date"),
         GridColumn::Holds::Date},
        {QStringLiteral("Valor"), QStringLiteral("valor"), QStringLiteral("Standard"),
         GridColumn::Holds::Money},
        {QStringLiteral("Observações"), QStringLiteral("obs")},
    };
    columns[4].button = true;
    return columns;
}

} // namespace

ContractRecordsTab::ContractRecordsTab(ContractRecords records, shell::Suite& suite,
                                       platform::db::DataNavigator& contractList,
                                       platform::db::DataNavigator& recordRows, QLabel& banner,
                                       QLineEdit& sortState, QWidget* parent)
    : QWidget(parent), records(records), suite(suite), contractsData(contractList),
      recordsData(recordRows), banner(banner), sortState(sortState),
      savedNotice(new platform::db::WriteNotice(*recordRows.control(), bannerBoard(banner), this))
{
    buildContractSide();
    buildRecordBoxes();
    buildRecordsGrid();
    buildBottomBar();
    bindBoxes();
    connectCommands();
}

void ContractRecordsTab::buildContractSide()
{
    const RecordsTabDesign& design = designOf(records);
    companyBox = kit::box(this, design.companyBox);
    contractNumberBox = kit::box(this, design.contractNumberBox);
    contractList = kit::dataGrid(this, design.contractList, contractsData.control());
    contractList->setCaption(QStringLiteral("Contratos"));
    contractList->setColumns(contractListColumns());
    contractList->setHeadingLines(2);
    contractedTotalPanel = totalPanel(this, design.contractedTotal);
    balancePanel = totalPanel(this, design.balance);
    showAllContractsButton =
        kit::button(this, design.showAllContracts, QStringLiteral("&Exibir todas"));
    sweepButton = kit::button(this, design.sweep, QStringLiteral("Varrer &Geral"));
    reloadButton = kit::button(this, design.reload, QStringLiteral("Refresh"));
    connect(sweepButton, &QPushButton::clicked, this, &ContractRecordsTab::sweepClicked);
    connect(reloadButton, &QPushButton::clicked, this, &ContractRecordsTab::reloadClicked);
}

void ContractRecordsTab::buildRecordBoxes()
{
    const RecordsTabDesign& design = designOf(records);
    const bool addenda = records == ContractRecords::Addenda;
    recordNumberBox = kit::box(this, design.numberBox);
    recordReferenceBox = kit::box(this, design.referenceBox);
    recordDateBox = kit::box(this, design.dateBox);
    kit::keepRoomFor(recordDateBox, longestDate());
    todayButton =
        kit::button(this, design.todayButton, platform::formatShortDate(suite.clock.today()));
    if (addenda)
        addedDaysBox = kit::box(this, QStringLiteral("Text53"));
    recordValueBox = kit::box(this, design.valueBox);
    recordNotesBox = kit::box(this, design.notesBox);
    recordContractNumberBox = kit::hiddenBox(this, design.contractNumberOfRecord);
    recordCompanyBox = kit::hiddenBox(this, design.companyOfRecord);
    recordsTotalBox = kit::hiddenBox(this, design.recordsTotal);
    if (!addenda) {
        showingAllBox = kit::hiddenBox(this, QStringLiteral("Text55"), QStringLiteral("n"));
        sheetContractNumberBox = kit::hiddenBox(this, QStringLiteral("Text58"));
    }

    recordBoxes = kit::named<QWidget>(this, design.boxesName);
    auto* columns = new QHBoxLayout(recordBoxes);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(kit::FormGroup(recordBoxes, QStringLiteral("Contrato"))
                           .row(QStringLiteral("Empresa"), companyBox)
                           .row(QStringLiteral("NR do Contrato"), contractNumberBox)
                           .row(QStringLiteral("Total Contratado"), contractedTotalPanel)
                           .row(QStringLiteral("Saldo Contratado"), balancePanel)
                           .span(showAllContractsButton, sweepButton)
                           .span(reloadButton)
                           .span(&contractsData)
                           .frame(),
                       1);
    kit::FormGroup record(recordBoxes, design.boxesTitle);
    record.row(design.numberCaption, recordNumberBox)
        .row(QStringLiteral("Referência / obs."), recordReferenceBox)
        .row(QStringLiteral("Data"), recordDateBox)
        .row(QString(), todayButton);
    if (addedDaysBox)
        record.row(QStringLiteral("Dias aditados"), addedDaysBox);
    record.row(QStringLiteral("Valor"), recordValueBox)
        .row(QStringLiteral("Observações"), recordNotesBox);
    columns->addWidget(record.frame(), 1);
}

void ContractRecordsTab::buildRecordsGrid()
{
    const RecordsTabDesign& design = designOf(records);
    const bool addenda = records == ContractRecords::Addenda;
    platform::db::DataControl* rows = recordsData.control();
    recordsGrid = kit::dataGrid(this, design.grid, rows);
    recordsGrid->setColumns(addenda ? addendaColumns(QStringLiteral("Dias Aditados"))
                                    : measurementColumns());
    recordsGrid->setSectionCaption(0, QStringLiteral("Contratado / Contratante"));
    recordsCompanionGrid = kit::dataGrid(this, design.companion, rows);
    recordsCompanionGrid->setCaption(design.companionCaption);
    recordsCompanionGrid->setColumns(addenda ? addendaColumns(QStringLiteral("Prazo aditado (dd)"))
                                             : measurementColumns());
    // Two-word headings take two lines at the columns' given widths.
    for (platform::grid::DataGrid* grid : {recordsGrid, recordsCompanionGrid})
        grid->setHeadingLines(2);
    recordsCompanionGrid->hide();
    valueTotalPanel = totalPanel(this, design.valueTotal);
    secondTotalPanel = totalPanel(this, design.secondTotal);
    noRecordsLabel = kit::label(this, design.noRecords, design.noRecordsText);
    noRecordsLabel->hide();
}

void ContractRecordsTab::buildBottomBar()
{
    const RecordsTabDesign& design = designOf(records);
    buttonBar = kit::buttonBar(this, design.bar, 495);
    newButton = kit::button(buttonBar, design.newButton, QStringLiteral("&Nova"));
    deleteButton = kit::button(buttonBar, design.deleteButton, QStringLiteral("De&letar"));
    saveButton = kit::button(buttonBar, design.saveButton, QStringLiteral("Atualiza&r"));
    kit::setBold(saveButton);
    saveButton->setEnabled(false);
    showAllButton = kit::button(buttonBar, design.showAll, QStringLiteral("Exibir &todas"));
    companyFilterBox = filterBox(buttonBar, design.filterBox);
    filterButton = kit::button(buttonBar, design.filterButton, QStringLiteral("Filtrar"));
    if (records == ContractRecords::Addenda)
        kit::lineUp(buttonBar, {&recordsData, newButton, deleteButton, saveButton, showAllButton,
                                companyFilterBox, filterButton});
    else
        kit::lineUp(buttonBar, {&recordsData, deleteButton, newButton, saveButton, companyFilterBox,
                                filterButton, showAllButton});
}

void ContractRecordsTab::bindBoxes()
{
    const auto bind = [](platform::db::DataControl* control,
                         std::initializer_list<std::pair<QLineEdit*, const char*>> boxes) {
        for (const auto& [box, field] : boxes)
            FieldBinding::bind(box, control, QLatin1String(field));
    };
    bind(contractsData.control(), {{companyBox, "empresa"}, {contractNumberBox, "nrcontr"}});
    for (QLineEdit* readOnly : {companyBox, contractNumberBox})
        readOnly->setEnabled(false);
    platform::db::DataControl* rows = recordsData.control();
    bind(rows, {{recordNumberBox, "nr"},
                {recordReferenceBox, "ref"},
                {recordNotesBox, "obs"},
                {recordContractNumberBox, "nrcontr"},
                {recordCompanyBox, "empresa"}});
    FieldBinding::bindAmount(recordValueBox, rows, QStringLiteral("valor"));
    if (addedDaysBox)
        FieldBinding::bind(addedDaysBox, rows, QStringLiteral("pr"));
    FieldBinding::bindDate(recordDateBox, rows, QStringLiteral("data"));
}

void ContractRecordsTab::placeTotalPanels()
{
    // A grid not shown yet has no columns placed; it places the panels when it first shows.
    if (!recordsGrid->hasAttachedSections())
        return;
    // The grid stands at its design left, where the layout keeps it.
    recordsGrid->move(twips(gridLeft), recordsGrid->y());
    // Each total ends under the end of its column, growing to the left where its number needs.
    const auto under = [this](QLabel* panel, int column) {
        const QRect place = recordsGrid->columnGeometry(column);
        shell::placeNumberPanel(panel, recordsGrid->x() + place.x() + place.width(), place.width());
    };
    under(valueTotalPanel, designOf(records).valueColumn);
    if (records == ContractRecords::Addenda)
        under(secondTotalPanel, 6);
    else
        secondTotalPanel->move(valueTotalPanel->x() + valueTotalPanel->width() + twips(100),
                               secondTotalPanel->y());
}

void ContractRecordsTab::mergeCells(bool merged)
{
    recordsGrid->setColumnMerged(0, merged, 0);
    recordsGrid->setColumnMerged(1, merged, 0);
}

void ContractRecordsTab::setSweepEnabled(bool enabled)
{
    sweepButton->setEnabled(enabled);
}

void ContractRecordsTab::listContractsOfCompany(const QString& company)
{
    // A record typed on the tab and not written yet (one the file refused, which the user comes
    // back to put right) keeps the tab as the user left it: a new list would write it first.
    if (recordsData.control()->isEditing())
        return;
    readSource(*contractsData.control(),
               queries::companyContains(QStringLiteral("contrato"), company));
    contractList->refresh();
    recordsGrid->refresh();
}

void ContractRecordsTab::showContractedTotal(const QString& text)
{
    contractedTotalPanel->setText(text);
}

void ContractRecordsTab::showBalance(const QString& text)
{
    balancePanel->setText(text);
}

void ContractRecordsTab::showRecordsTotal(std::optional<double> total)
{
    const QString shown = total ? moneyPanelText(*total) : QString();
    valueTotalPanel->setText(shown);
    platform::showText(*recordsTotalBox, shown);
    if (records == ContractRecords::Measurements)
        noRecordsLabel->setVisible(!total);
    placeTotalPanels();
}

void ContractRecordsTab::showSecondTotal(const QString& text)
{
    secondTotalPanel->setText(text);
    placeTotalPanels();
}

void ContractRecordsTab::showNarrowedTo(const QString& company, const QString& number)
{
    platform::showText(*companyFilterBox, company);
    if (sheetContractNumberBox)
        platform::showText(*sheetContractNumberBox, number);
}

// The number and value columns of the contract list take what their heading and widest value
// need; the company column takes the rest, so that every column shows whole without scrolling.
void ContractRecordsTab::fitContractListColumns()
{
    QTableView* table =
        contractList->findChild<platform::grid::SectionView*>(QStringLiteral("section0"))->table();
    QFont headingFont = table->horizontalHeader()->font();
    headingFont.setBold(true);
    const QFontMetrics headings(headingFont);
    const QFontMetrics cells(table->font());
    const int padding = 4 * table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, table);
    int fixedWidth = 0;
    for (const int column : {contractNumberColumn, contractValueColumn}) {
        int needed = headings.horizontalAdvance(contractList->column(column).caption);
        for (int row = 0; row < contractList->rowCount(); ++row)
            needed = std::max(needed, cells.horizontalAdvance(contractList->cellText(row, column)));
        contractList->setColumnWidth(column, needed + padding);
        fixedWidth += contractList->columnWidth(column);
    }
    // What the list keeps around its cells: frame, record selectors and a scroll bar.
    const int surroundings = table->frameWidth() * 2 + table->verticalHeader()->sizeHint().width() +
                             table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    contractList->setColumnWidth(
        contractCompanyColumn,
        std::max(padding, contractList->width() - surroundings - fixedWidth));
}

// A contract list with the boxes beside it, the grid and its hidden companion, and the bar
// with the totals under them.
void ContractRecordsTab::layOut(const TabPlacer& tab)
{
    const RecordsTabDesign& design = designOf(records);
    const int listWidth = tab.windowWidth - 8280;
    tab.above(contractList, gridLeft, listWidth, gridTop);
    fitContractListColumns();
    const int boxesLeft = gridLeft + listWidth + 120;
    tab.above(recordBoxes, boxesLeft, tab.tabWidth - 410 - boxesLeft + gridLeft, gridTop);
    for (platform::grid::DataGrid* grid : {recordsGrid, recordsCompanionGrid}) {
        tab.left(grid, gridLeft);
        tab.top(grid, gridTop);
        tab.width(grid, tab.tabWidth - 410);
    }
    tab.height(recordsGrid, tab.tabHeight - toTwips(buttonBar->height()) -
                                toTwips(valueTotalPanel->height()) - 3900);
    tab.height(recordsCompanionGrid, design.companionHeight);
    tab.left(buttonBar, gridLeft);
    tab.top(buttonBar, tab.tabHeight - 600);
    tab.top(valueTotalPanel, tab.tabHeight - 1100);
    tab.top(secondTotalPanel, tab.tabHeight - 1100);
    tab.top(noRecordsLabel, tab.tabHeight - 1000);
    tab.width(buttonBar, tab.tabWidth - 410);
}

} // namespace contracts

#include "moc_ContractRecordsTab.cpp"
