// The contract sheet's controls, their bindings to the view, and its layout.
#include "contracts/ContractSheetTab.h"

#include "contracts/ContractSheetRules.h"
#include "contracts/TabControls.h"
#include "platform/binding/DataNavigator.h"
#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/database/WriteNotice.h"
#include "platform/grid/DataGrid.h"
#include "platform/locale/Dates.h"
#include "platform/window/Twips.h"
#include "shell/ControlKit.h"
#include "shell/NumberFit.h"
#include "shell/Suite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace contracts {

namespace kit = shell::kit;
using platform::toTwips;
using platform::twips;
using platform::db::FieldBinding;
using platform::grid::GridColumn;

namespace {

// Values come back in the order first met, each once and without empty texts. The contains test is
// a linear search, so the work grows with the rows times the distinct values.
QStringList distinctValues(const platform::db::DataControl& control, const QString& field)
{
    QStringList values;
    const int column = control.fieldIndex(field);
    for (int row = 0; row < control.recordCount(); ++row) {
        const QString value = control.valueAt(row, column).toString();
        if (!value.isEmpty() && !values.contains(value))
            values.append(value);
    }
    return values;
}

// A drop-down list of the values found in one field of a data control.
void offerValues(std::vector<GridColumn>& columns, int column, platform::db::DataControl* source)
{
    // The list is built each time the grid asks valueSource, so it shows the control's rows at
    // that moment. The lambda keeps the raw pointer and a copy of the field name, so the control
    // must outlive the grid.
    columns[column].presentation = GridColumn::Presentation::ValueList;
    columns[column].valueSource = [source, field = columns[column].dataField] {
        return distinctValues(*source, field);
    };
}

// The user can type into the box, but NoInsert keeps Enter from adding the typed text as an item.
// The items stay those that fillLists adds.
QComboBox* listWithoutTypedEntries(QWidget* parent, const QString& name)
{
    auto* list = kit::named<QComboBox>(parent, name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

} // namespace

// savedNotice is made in the initializer list, on the contracts view and the banner. The build
// steps then run in order: bindDetailBoxes binds the pointers that buildDetailBoxes sets, and
// buildGrids needs contractChoices for its drop-down lists.
ContractSheetTab::ContractSheetTab(shell::Suite& suite, platform::db::DataNavigator& contracts,
                                   platform::db::DataControl& contractChoices, QLabel& banner,
                                   QLineEdit& sortState, QWidget* parent)
    : QWidget(parent), suite(suite), contracts(contracts), banner(banner), sortState(sortState),
      savedNotice(new platform::db::WriteNotice(*contracts.control(), bannerBoard(banner), this))
{
    buildDetailBoxes();
    buildGrids(contractChoices);
    buildBottomBar();
    bindDetailBoxes();
    connectCommands();
}

// The view's write rule calls into the tab, which goes first.
ContractSheetTab::~ContractSheetTab()
{
    // An empty rule replaces the one that refers to this tab. The view is held by reference and
    // not owned here, so a later write by it does not reach a destroyed tab.
    contracts.control()->setWriteRule({});
}

void ContractSheetTab::buildDetailBoxes()
{
    const auto box = [this](const QString& name) { return kit::box(this, name); };
    orderNumberBox = box(QStringLiteral("Text17"));
    companyBox = box(QStringLiteral("Text6"));
    kit::setBold(companyBox);
    addressBox = box(QStringLiteral("Text7"));
    cityBox = box(QStringLiteral("Text15"));
    referenceBox = box(QStringLiteral("Text18"));
    cnpjBox = box(QStringLiteral("Text25"));
    checkCnpjButton = kit::button(this, QStringLiteral("SSCommand3"), QStringLiteral("Verificar"));
    contractTypeList = listWithoutTypedEntries(this, QStringLiteral("Combo1"));
    contractNumberBox = box(QStringLiteral("Text14"));
    kit::setBold(contractNumberBox);
    valueBox = box(QStringLiteral("Text20"));
    purchaseOrderBox = box(QStringLiteral("Text23"));
    artBox = box(QStringLiteral("Text24"));
    fundsBox = box(QStringLiteral("Text21"));
    objectBox = box(QStringLiteral("Text19"));
    dateBox = box(QStringLiteral("Text12"));
    // The caption is the short date of suite.clock.today() at the time the tab is built and is not
    // refreshed here. The sheet's Command10 handler copies this caption into the date box.
    todayButton = kit::button(this, QStringLiteral("Command10"),
                              platform::formatShortDate(suite.clock.today()));
    termBox = box(QStringLiteral("Text22"));
    completionDateBox = box(QStringLiteral("Text13"));
    workingDaysBox = box(QStringLiteral("Text27"));
    yearBox = box(QStringLiteral("Text26"));
    calculateTermButton =
        kit::button(this, QStringLiteral("SSCommand8"), QStringLiteral("Calcular"));
    selectedCheck = kit::checkBox(this, QStringLiteral("Check2"), QString());

    detailBoxes = kit::named<QWidget>(this, QStringLiteral("sheetBoxes"));
    auto* columns = new QHBoxLayout(detailBoxes);
    columns->setContentsMargins(0, 0, 0, 0);
    // The three groups share the row's width as 3:3:2 through the stretch factors given to
    // addWidget.
    columns->addWidget(kit::FormGroup(detailBoxes, QStringLiteral("Contratado / Contratante"))
                           .row(QStringLiteral("NR de Ordem"), orderNumberBox)
                           .row(QStringLiteral("Empresa"), companyBox)
                           .row(QStringLiteral("Endereço"), addressBox)
                           .row(QStringLiteral("Cidade / Estado"), cityBox)
                           .row(QStringLiteral("Referência / obs."), referenceBox)
                           .row(QStringLiteral("CNPJ"), cnpjBox)
                           .row(QString(), checkCnpjButton)
                           .frame(),
                       3);
    columns->addWidget(kit::FormGroup(detailBoxes, QStringLiteral("Contrato"))
                           .row(QStringLiteral("Tipo do Contrato"), contractTypeList)
                           .row(QStringLiteral("NR do Contrato"), contractNumberBox)
                           .row(QStringLiteral("Valor"), valueBox)
                           .row(QStringLiteral("Ordem de Compra"), purchaseOrderBox)
                           .row(QStringLiteral("ART"), artBox)
                           .row(QStringLiteral("Verba / recursos"), fundsBox)
                           .row(QStringLiteral("Objeto do contrato"), objectBox)
                           .frame(),
                       3);
    columns->addWidget(kit::FormGroup(detailBoxes, QString())
                           .row(QStringLiteral("Data"), dateBox, todayButton)
                           .row(QStringLiteral("Prazo (em dias)"), termBox, calculateTermButton)
                           .row(QStringLiteral("Data Conclusão"), completionDateBox)
                           .row(QStringLiteral("Dias úteis"), workingDaysBox)
                           .row(QStringLiteral("Ano"), yearBox)
                           .row(QStringLiteral("Aditivo (s/n)"), selectedCheck)
                           .frame(),
                       2);
    kit::keepRoomFor(cnpjBox, longestCnpj);
    for (QLineEdit* date : {dateBox, completionDateBox})
        kit::keepRoomFor(date, longestDate());
    termBox->setMinimumWidth(twips(1200));
    // A key release in one of these boxes enables the save button in eventFilter. The boxes that
    // "Calcular" fills (completion date, working days, year) are not listed.
    editBoxes = {orderNumberBox, companyBox,       addressBox,        cityBox,  referenceBox,
                 cnpjBox,        contractTypeList, contractNumberBox, valueBox, purchaseOrderBox,
                 artBox,         fundsBox,         objectBox,         dateBox,  termBox};
}

// Only the main grid's company, address, city and CNPJ columns get drop-downs, fed from
// contractChoices rather than from the view the grid shows. The companion grid takes the plain
// columns. Both grids are built on the same control, contracts.control().
void ContractSheetTab::buildGrids(platform::db::DataControl& contractChoices)
{
    std::vector<GridColumn> sheetColumns = contractSheetColumns();
    for (const int column : {sheet::Empresa, sheet::Endereco, sheet::Cidade, sheet::Cnpj})
        offerValues(sheetColumns, column, &contractChoices);
    contractsGrid = kit::dataGrid(this, QStringLiteral("TDBGrid1"), contracts.control());
    contractsGrid->setColumns(sheetColumns);
    contractsCompanionGrid = kit::dataGrid(this, QStringLiteral("TDBGrid1a"), contracts.control());
    contractsCompanionGrid->setColumns(companionSheetColumns());
    for (platform::grid::DataGrid* grid : {contractsGrid, contractsCompanionGrid}) {
        grid->setCaption(QStringLiteral("Gerenciamento de Contratos: Cadastro"));
        // Two-word headings take two lines at the columns' given widths.
        grid->setHeadingLines(2);
        // The company's side and the contract's side, as column groups.
        grid->setSectionCaption(0, QStringLiteral("Contratado / Contratante"));
        // Each column is shown in one section only: columns up to Cnpj in section 0, the rest in
        // the contract section. The companion order also starts with NrOrdem through Cnpj at
        // indices 0 to 5, so the split holds for both grids.
        const int contractSide = grid->addSection(QStringLiteral("Contrato"), 3);
        grid->setSectionWeight(0, 2);
        for (int column = 0; column < grid->columnCount(); ++column) {
            const bool companySide = column <= sheet::Cnpj;
            grid->setColumnVisible(column, companySide, 0);
            grid->setColumnVisible(column, !companySide, contractSide);
        }
    }
    // The companion grid starts hidden; layOut still places and sizes it.
    contractsCompanionGrid->hide();
    contractsTotalPanel = totalPanel(this, QStringLiteral("SSPanel3"));
    contractsTotalLabel = new QLabel(QStringLiteral("Total dos Contratos"), this);
    contractsTotalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// lineUp puts the navigator first, then the buttons and filter controls in the listed order. Save
// starts disabled until a key release in a detail box. Totalize starts disabled until
// enableTotalize turns it on.
void ContractSheetTab::buildBottomBar()
{
    buttonBar = kit::buttonBar(this, QStringLiteral("Picture5"), 495);
    newContractButton =
        kit::button(buttonBar, QStringLiteral("Command13"), QStringLiteral("&Nova"));
    deleteContractButton =
        kit::button(buttonBar, QStringLiteral("Command14"), QStringLiteral("De&letar"));
    saveContractButton =
        kit::button(buttonBar, QStringLiteral("Command27"), QStringLiteral("Atualiza&r"));
    saveContractButton->setEnabled(false);
    filterKindList = listWithoutTypedEntries(buttonBar, QStringLiteral("Combo3"));
    companyFilterBox = filterBox(buttonBar, QStringLiteral("Text45"));
    filterButton = kit::button(buttonBar, QStringLiteral("Command15"), QStringLiteral("Filtrar"));
    kit::lineUp(buttonBar, {&contracts, newContractButton, deleteContractButton, saveContractButton,
                            filterKindList, companyFilterBox, filterButton});
    totalizeButton = kit::button(this, QStringLiteral("Command31"), QStringLiteral("&Totalizar"));
    totalizeButton->setEnabled(false);
    connect(totalizeButton, &QPushButton::clicked, this, &ContractSheetTab::totalizeClicked);
    // The alerts button is created hidden and without a caption.
    alertsButton = kit::button(this, QStringLiteral("Command2"), QString());
    alertsButton->hide();
}

// Text boxes bind by field name, the value box as an amount and the two date boxes as dates. The
// names match the data fields of contractSheetColumns, so the boxes and grids edit the same
// nineteen fields.
void ContractSheetTab::bindDetailBoxes()
{
    auto* view = contracts.control();
    const std::initializer_list<std::pair<QLineEdit*, const char*>> boxes = {
        {orderNumberBox, "nrordem"},
        {companyBox, "empresa"},
        {addressBox, "ender"},
        {cityBox, "cidade"},
        {referenceBox, "tipo2"},
        {cnpjBox, "cnpj"},
        {contractNumberBox, "nrcontr"},
        {purchaseOrderBox, "ordem"},
        {artBox, "art"},
        {fundsBox, "recursos"},
        {objectBox, "objeto"},
        {termBox, "prazo"},
        {workingDaysBox, "diasu"},
        {yearBox, "ano"}};
    for (const auto& [box, field] : boxes)
        FieldBinding::bind(box, view, QLatin1String(field));
    FieldBinding::bindAmount(valueBox, view, QStringLiteral("valor"));
    FieldBinding::bindDate(dateBox, view, QStringLiteral("data"));
    FieldBinding::bindDate(completionDateBox, view, QStringLiteral("conclu"));
    FieldBinding::bind(contractTypeList, view, QStringLiteral("tipo"));
    FieldBinding::bind(selectedCheck, view, QStringLiteral("adt"));
}

// Items are appended, not replaced, and the constructor does not call this. Index 0 makes
// "Empresas" the first filter kind; the sheet passes the chosen entry's text to its filter
// queries.
void ContractSheetTab::fillLists()
{
    contractTypeList->addItems(
        {QStringLiteral("Carta Convite"), QStringLiteral("Tomada de Preços"),
         QStringLiteral("Concorrência Pública"), QStringLiteral("Investimento Próprio"),
         QStringLiteral("Convênios"), QStringLiteral("Venda"), QStringLiteral("Leilão"),
         QStringLiteral("Definido pelo Usuário"), QStringLiteral("Outros (descrever)")});
    filterKindList->addItems({QStringLiteral("Empresas"), QStringLiteral("Inicial(is)"),
                              QStringLiteral("CNPJ"), QStringLiteral("Valor=0"),
                              QStringLiteral("Cidade"), QStringLiteral("Ano"),
                              QStringLiteral("Recursos"), QStringLiteral("Selecionadas"),
                              QStringLiteral("Não selecionadas")});
    filterKindList->setCurrentIndex(0);
}

// Only columns 0 and 1 (order number and company) in section 0 of the main grid are merged or
// unmerged; the companion grid is left as it is.
void ContractSheetTab::mergeCells(bool merged)
{
    contractsGrid->setColumnMerged(0, merged, 0);
    contractsGrid->setColumnMerged(1, merged, 0);
}

// Returns nothing when the current row is outside the grid's rows, such as on an empty view;
// otherwise returns the company cell's text.
std::optional<QString> ContractSheetTab::currentCompany() const
{
    if (contractsGrid->currentRow() < 0 || contractsGrid->currentRow() >= contractsGrid->rowCount())
        return std::nullopt;
    return contractsGrid->cellText(sheet::Empresa);
}

// The boxes "Calcular" fills.
QList<QWidget*> ContractSheetTab::settingsLockedBoxes() const
{
    return {completionDateBox, workingDaysBox, yearBox};
}

// Sizes are in twips, and the pixel heights of the bar and panel are converted before they are
// subtracted. The grid's height is what remains after the bar, the panel and 3900 for the detail
// boxes: with a 9000 tab, a 500 bar and a 400 panel, it gets 4200. The companion grid keeps a
// fixed 1575.
void ContractSheetTab::layOut(const TabPlacer& tab)
{
    const int bar = toTwips(buttonBar->height());
    const int panel = toTwips(contractsTotalPanel->height());
    tab.above(detailBoxes, gridLeft, tab.tabWidth - 410, gridTop);
    for (platform::grid::DataGrid* grid : {contractsGrid, contractsCompanionGrid}) {
        tab.left(grid, gridLeft);
        tab.top(grid, gridTop);
        tab.width(grid, tab.tabWidth - 410);
    }
    tab.height(contractsGrid, tab.tabHeight - bar - panel - 3900);
    tab.height(contractsCompanionGrid, 1575);
    tab.left(buttonBar, gridLeft);
    tab.top(buttonBar, tab.tabHeight - 600);
    tab.top(contractsTotalPanel, tab.tabHeight - 1100);
    tab.top(contractsTotalLabel, tab.tabHeight - 1000);
    tab.top(totalizeButton, tab.tabHeight - 1100);
    tab.left(totalizeButton, gridLeft);
    // The panel's right edge is stored in pixels, so placeContractsTotal can place the panel again
    // when its text changes without a new layout.
    totalPanelRight = twips(tab.tabWidth - 1755 + totalPanelWidth);
    placeContractsTotal();
    tab.width(buttonBar, tab.tabWidth - 410);
}

void ContractSheetTab::placeContractsTotal()
{
    shell::placeNumberPanel(contractsTotalPanel, totalPanelRight, twips(totalPanelWidth),
                            contractsTotalLabel);
}

bool ContractSheetTab::eventFilter(QObject* watched, QEvent* event)
{
    // Any key release enables Atualizar, even one that changes nothing. The type list is matched
    // by its edit line, because that is the object the filter is installed on.
    if (event->type() == QEvent::KeyRelease &&
        (editBoxes.contains(qobject_cast<QWidget*>(watched)) ||
         watched == contractTypeList->lineEdit()))
        saveContractButton->setEnabled(true);
    // Entering one of the three buttons replaces the banner text with that button's hint; leaving
    // it does not restore the banner.
    if (event->type() == QEvent::Enter) {
        if (watched == checkCnpjButton)
            banner.setText(QStringLiteral("   Verifica a validade do CNPJ.   "));
        else if (watched == calculateTermButton)
            banner.setText(QStringLiteral("   Calcula e lança o prazo da obra, o prazo em dias sem "
                                          "considerar os sábados e domingos, e o ano do contrato. "
                                          "Atualiza os dados na planilha.  "));
        else if (watched == todayButton)
            banner.setText(QStringLiteral("   Lança a data de hoje na caixa de texto.   "));
    }
    // The event is always passed on, so the boxes and buttons still handle their own keys and
    // mouse entries.
    return QWidget::eventFilter(watched, event);
}

void ContractSheetTab::showContractsTotal(const QString& text)
{
    // The panel is placed again after each new text, keeping its right edge at totalPanelRight.
    contractsTotalPanel->setText(text);
    placeContractsTotal();
}

void ContractSheetTab::enableTotalize(bool enabled)
{
    totalizeButton->setEnabled(enabled);
}

} // namespace contracts

#include "moc_ContractSheetTab.cpp"
