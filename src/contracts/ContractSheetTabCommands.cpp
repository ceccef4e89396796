// The contract sheet: the "&Cadastro" tab's commands, filters, grid events and date buttons.
#include "contracts/ContractSheetTab.h"

#include "contracts/CnpjAndWorkingDays.h"
#include "contracts/ContractDateTargets.h"
#include "contracts/ContractQueries.h"
#include "contracts/ContractSheetRules.h"
#include "contracts/TabControls.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/database/RowValues.h"
#include "platform/database/WriteNotice.h"
#include "platform/grid/DataGrid.h"
#include "platform/locale/Dates.h"
#include "platform/locale/Numbers.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/FocusToRetype.h"
#include "shell/DatePickerWindow.h"
#include "shell/HeaderSort.h"
#include "shell/Suite.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace contracts {

namespace {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;
using platform::showMessage;

// The row's defaults (cellDefaults), written through the grid's columns into the row of the
// grid's new current cell.
void applyCellDefaults(platform::grid::DataGrid& grid, const platform::db::DataControl& contracts,
                       const QDate& today)
{
    const int row = grid.currentRow();
    if (row < 0 || row >= grid.rowCount())
        return;
    for (const CellDefault& set :
         cellDefaults([&grid](int column) { return grid.cellValue(column); },
                      [&contracts] { return nextOrderNumber(contracts); }, today))
        grid.setCellValue(set.column, set.value);
}

} // namespace

void ContractSheetTab::connectCommands()
{
    using platform::grid::DataGrid;
    connect(newContractButton, &QPushButton::clicked, this, &ContractSheetTab::onNewClicked);
    connect(deleteContractButton, &QPushButton::clicked, this, &ContractSheetTab::onDeleteClicked);
    connect(saveContractButton, &QPushButton::clicked, this, &ContractSheetTab::onSaveClicked);
    connect(filterButton, &QPushButton::clicked, this, &ContractSheetTab::onFilterClicked);
    connect(companyFilterBox, &QLineEdit::returnPressed, this, &ContractSheetTab::onFilterClicked);
    connect(filterKindList, &QComboBox::activated, this, &ContractSheetTab::onFilterKindChosen);
    contracts.control()->setWriteRule(
        [this](platform::db::RowValues& row) { beforeContractWrite(row); });
    connect(contractsGrid, &DataGrid::cellChanged, this, &ContractSheetTab::contractCellChanged);
    connect(contractsGrid, &DataGrid::columnButtonClicked, this,
            &ContractSheetTab::contractColumnButtonClicked);
    connect(contractsGrid, &DataGrid::headerClicked, this,
            &ContractSheetTab::contractsHeaderClicked);
    connect(calculateTermButton, &QPushButton::clicked, this,
            &ContractSheetTab::onCalculateTermClicked);
    connect(checkCnpjButton, &QPushButton::clicked, this, &ContractSheetTab::onCheckCnpjClicked);
    connect(todayButton, &QPushButton::clicked, this, &ContractSheetTab::onTodayClicked);
    for (QWidget* box : editBoxes)
        box->installEventFilter(this);
    contractTypeList->lineEdit()->installEventFilter(this);
    for (QWidget* hinted :
         std::initializer_list<QWidget*>{checkCnpjButton, calculateTermButton, todayButton})
        hinted->installEventFilter(this);
}

void ContractSheetTab::refreshSheetGrids()
{
    contractsGrid->refresh();
    contractsCompanionGrid->refresh();
}

bool ContractSheetTab::writeCurrentContract()
{
    return contracts.control()->update();
}

// "&Nova": a new contract with its first values, written when it is left or saved. It takes the
// row's defaults as it is made, its order number among them, whether or not a row was current
// before it. The focus goes to the company, the first box the user fills (the order number is
// proposed), with its placeholder selected, so that what is typed next replaces it.
void ContractSheetTab::onNewClicked()
{
    if (!confirmed(QStringLiteral(" Cadastrar nova Empresa / Contrato?")))
        return;
    platform::db::DataControl* view = contracts.control();
    if (view->recordCount() == 0) {
        contractsGrid->setAllowAddNew(true);
        contractsCompanionGrid->setAllowAddNew(true);
    }
    view->addNew();
    if (!view->isAddingNew())
        return;
    applyCellDefaults(*contractsGrid, *view, suite.clock.today());
    contractsGrid->setCellValue(sheet::Valor, 0);
    contractsGrid->setCellValue(sheet::Data, suite.clock.today());
    contractsGrid->setCellValue(sheet::NrContrato, QStringLiteral("0"));
    contractsGrid->setCellValue(sheet::Empresa, QStringLiteral("Lançar"));
    refreshSheetGrids();
    platform::focusToRetype(*companyBox);
}

// "De&letar": the current contract goes; the next one, or the new last one, becomes current.
// What was typed into it is written first, so a "no" to the question loses nothing.
void ContractSheetTab::onDeleteClicked()
{
    platform::db::DataControl* view = contracts.control();
    if (view->recordCount() == 0 || !writeCurrentContract() ||
        !confirmed(QStringLiteral(" Excluir a anotação?"), platform::keepsDataOnEnter))
        return;
    if (!view->deleteCurrent()) {
        showReadError(*view);
        return;
    }
    if (view->isEof())
        view->moveLast();
}

// "Atualiza&r": the current contract is written with its edits.
void ContractSheetTab::onSaveClicked()
{
    saveContractButton->setEnabled(false);
    const bool written = writeCurrentContract();
    refreshSheetGrids();
    contractsGrid->setAllowAddNew(false);
    contractsCompanionGrid->setAllowAddNew(false);
    if (written)
        emit contractSaved();
}

void ContractSheetTab::showNothingFound(bool messageFirst)
{
    const auto showInBanner = [this] {
        banner.setText(
            QStringLiteral("   Nenhuma anotação encontrada com os critérios escolhidos.   "));
    };
    if (!messageFirst)
        showInBanner();
    showMessage(QStringLiteral("Nenhuma anotação encontrada com os critérios escolhidos."),
                suiteTitle(), PromptIcon::Question);
    if (messageFirst)
        showInBanner();
}

// "Filtrar": the view holds the contracts whose field of the chosen kind matches the text.
void ContractSheetTab::onFilterClicked()
{
    if (companyFilterBox->text().isEmpty())
        companyFilterBox->setText(QStringLiteral("*"));
    const std::optional<RecordSource> source =
        queries::contractFilter(filterKindList->currentText(), companyFilterBox->text());
    if (source)
        showSheetView(*source, false);
}

// An entry chosen in the filter list: the selections run at once; the other kinds wait for
// "Filtrar".
void ContractSheetTab::onFilterKindChosen(int index)
{
    const QString entry = filterKindList->itemText(index);
    const std::optional<RecordSource> source = queries::contractSelection(entry);
    companyFilterBox->setEnabled(!source);
    if (source)
        showSheetView(*source, entry == QLatin1String("Selecionadas"));
}

// The sheet shows the contracts of `source`; an empty view says so, the box first for the
// selection of marked contracts.
void ContractSheetTab::showSheetView(const RecordSource& source, bool messageFirst)
{
    platform::db::DataControl* view = contracts.control();
    if (!readSource(*view, source)) {
        showReadError(*view);
        return;
    }
    refreshSheetGrids();
    if (view->recordCount() == 0)
        showNothingFound(messageFirst);
}

// Before the view writes a contract, whatever writes it: the row's rules, and what they found
// shown. The grids are redrawn once the write is done, not from inside it; the banner says the
// row was saved only once it was, and a warning's own banner stands in its place.
void ContractSheetTab::beforeContractWrite(platform::db::RowValues& row)
{
    savedNotice->expect(QStringLiteral("  O registro foi atualizado com êxito.  "));
    const RowCheck check = applyContractRowRules(row);
    for (const RowWarning& warning : check.warnings) {
        if (!warning.banner.isEmpty()) {
            banner.setText(warning.banner);
            savedNotice->drop();
        }
        showMessage(warning.message, warning.title, warning.icon);
        if (warning.rule == RowWarning::Rule::QuoteOutsideParentheses)
            QTimer::singleShot(0, this, &ContractSheetTab::refreshSheetGrids);
    }
    if (check.numberStartsWell)
        saveContractButton->setEnabled(false);
}

// The defaults follow the user's moves from cell to cell; the grid's first placement on a view
// just read writes nothing, so opening, filtering or sorting leaves the file as it was.
void ContractSheetTab::contractCellChanged(int previousRow)
{
    if (previousRow >= 0)
        applyCellDefaults(*contractsGrid, *contracts.control(), suite.clock.today());
}

// The date columns' buttons: the picker writes the day into the current contract.
void ContractSheetTab::contractColumnButtonClicked(int column)
{
    const QString caption = contractsGrid->column(column).caption;
    const QRect cell = shell::onScreen(
        *contractsGrid, contractsGrid->cellRect(contractsGrid->currentRow(), column));
    if (caption == QLatin1String("Data"))
        shell::DatePicker(suite.windows, dateCodes::contractDate, cell);
    else if (caption == QStringLiteral("Data Término"))
        shell::DatePicker(suite.windows, dateCodes::completionDate, cell);
}

void ContractSheetTab::contractsHeaderClicked(int column)
{
    if (!shell::sortByHeader(*contractsGrid, column, *contracts.control(), sortState,
                             QStringLiteral("contrato"),
                             {QStringLiteral("Objeto do Contrato"), QStringLiteral("Endereço")}))
        showReadError(*contracts.control());
}

// The year, conclusion date and working days of the current contract, from its date and term,
// written to that contract; the view is read again and comes back to it.
void ContractSheetTab::onCalculateTermClicked()
{
    const std::optional<QDate> start = platform::readDate(dateBox->text());
    if (!start) {
        showMessage(QStringLiteral(" Para serem feitos os cálculos a data do contrato deverá estar "
                                   "lançada com valores válidos."));
        banner.setText(
            QStringLiteral("   A data do contrato deverá estar lançada com valores válidos.   "));
        return;
    }
    const std::optional<int> term = platform::readWholeNumber(termBox->text());
    const QDate end = term ? start->addDays(*term) : QDate();
    if (!end.isValid() || end.year() < 100 || end.year() > 9999) {
        showMessage(
            QStringLiteral(" Para serem feitos os cálculos o prazo do contrato deverá estar "
                           "lançado em dias, com um número válido."));
        banner.setText(QStringLiteral("   O prazo do contrato deverá estar lançado em dias, com um "
                                      "número válido.   "));
        return;
    }
    yearBox->setText(QString::number(start->year()));
    completionDateBox->setText(platform::formatShortDate(end));
    workingDaysBox->setText(QString::number(workingDaysBetween(*start, end)));
    platform::db::DataControl* view = contracts.control();
    if (!writeCurrentContract())
        return;
    const qint64 contract = view->rowidAt(view->position());
    if (!view->refresh()) {
        showReadError(*view);
        return;
    }
    view->moveTo(view->rowOf(contract));
    refreshSheetGrids();
}

void ContractSheetTab::onCheckCnpjClicked()
{
    if (cnpjBox->text().isEmpty())
        return;
    const QString result = isValidCnpj(cnpjBox->text()) ? QStringLiteral("CNPJ válido!")
                                                        : QStringLiteral("CNPJ inválido!");
    showMessage(result);
    banner.setText(QStringLiteral("   ") + result + QStringLiteral("   "));
}

void ContractSheetTab::onTodayClicked()
{
    dateBox->setText(todayButton->text());
}

} // namespace contracts
