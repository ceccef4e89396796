// The addenda and measurements tabs: their commands, filters, sorts and grid events.
#include "contracts/ContractDateTargets.h"
#include "contracts/ContractQueries.h"
#include "contracts/ContractRecordRules.h"
#include "contracts/ContractRecordsTab.h"
#include "contracts/ContractRows.h"
#include "contracts/ContractSheetRules.h"
#include "contracts/TabControls.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/database/RowValues.h"
#include "platform/database/WriteNotice.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/SectionView.h"
#include "platform/locale/Dates.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/FocusToRetype.h"
#include "shell/DatePickerWindow.h"
#include "shell/HeaderSort.h"
#include "shell/Suite.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace contracts {

namespace {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;
using platform::showMessage;
using platform::db::DataControl;
using platform::grid::DataGrid;

bool isNullOrEmptyText(const QVariant& value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace

void ContractRecordsTab::connectCommands()
{
    const bool addenda = records == ContractRecords::Addenda;
    connect(newButton, &QPushButton::clicked, this, &ContractRecordsTab::newRecord);
    connect(deleteButton, &QPushButton::clicked, this, &ContractRecordsTab::deleteRecord);
    connect(saveButton, &QPushButton::clicked, this, &ContractRecordsTab::saveRecord);
    connect(showAllButton, &QPushButton::clicked, this, &ContractRecordsTab::showAllRecords);
    connect(filterButton, &QPushButton::clicked, this, &ContractRecordsTab::filterContracts);
    connect(companyFilterBox, &QLineEdit::returnPressed, this,
            &ContractRecordsTab::filterContracts);
    connect(showAllContractsButton, &QPushButton::clicked, this,
            &ContractRecordsTab::showAllContracts);
    connect(todayButton, &QPushButton::clicked, this,
            [this] { recordDateBox->setText(todayButton->text()); });
    connect(contractList, &DataGrid::headerClicked, this,
            &ContractRecordsTab::contractListHeaderClicked);
    connect(recordsGrid, &DataGrid::headerClicked, this, &ContractRecordsTab::recordsHeaderClicked);
    connect(recordsGrid, &DataGrid::cellChanged, this, &ContractRecordsTab::recordCellChanged);
    connect(recordsGrid, &DataGrid::columnButtonClicked, this,
            &ContractRecordsTab::recordColumnButtonClicked);
    // The totals follow their columns however the grid's columns move.
    connect(recordsGrid, &DataGrid::columnGeometryChanged, this,
            &ContractRecordsTab::placeTotalPanels);
    recordsData.control()->setWriteRule(
        [this](platform::db::RowValues& row) { beforeRecordWrite(row); });
    for (QLineEdit* box : {recordNumberBox, recordReferenceBox, recordDateBox, addedDaysBox,
                           recordValueBox, recordNotesBox}) {
        if (box)
            box->installEventFilter(this);
    }
    if (addenda) {
        // A row started in the grid's new-row line keeps its contract until it is written or
        // given up.
        recordsGrid->setAllowAddNew(true);
        connect(recordsGrid, &DataGrid::addNew, contractList,
                [this] { contractList->setEnabled(false); });
        DataControl* rows = recordsData.control();
        for (auto signal : {&DataControl::rowsReset, &DataControl::repositioned})
            connect(rows, signal, this, &ContractRecordsTab::releaseContractListAfterNewRow);
        connect(rows, &DataControl::rowChanged, this,
                &ContractRecordsTab::releaseContractListAfterNewRow);
        connect(rows, &DataControl::rowRemoved, this,
                &ContractRecordsTab::releaseContractListAfterNewRow);
        return;
    }
    // The date box is checked once its editing ends, so a date can be typed digit by digit.
    connect(recordDateBox, &QLineEdit::editingFinished, this, &ContractRecordsTab::checkDateBox);
    for (auto* section : contractList->findChildren<platform::grid::SectionView*>())
        connect(section->tableAsBuilt(), &QTableView::clicked, this,
                &ContractRecordsTab::contractListClicked);
}

bool ContractRecordsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease && qobject_cast<QLineEdit*>(watched))
        saveButton->setEnabled(true);
    return QWidget::eventFilter(watched, event);
}

bool ContractRecordsTab::hasCurrentContract() const
{
    const DataControl& list = *contractsData.control();
    return list.position() >= 0 && !list.isBof() && !list.isEof();
}

ListContract ContractRecordsTab::listContract() const
{
    if (!hasCurrentContract())
        return {};
    const DataControl& list = *contractsData.control();
    return {list.value(QStringLiteral("empresa")).toString(),
            list.value(QStringLiteral("nrcontr")).toString()};
}

// "&Nova": a record of the list's contract, dated today with nothing added yet, written at
// once and shown last, the focus in its first box. A contract without measurements gets its
// first one among its own records: the other contracts' stay out of the list, its totals and
// its alert.
void ContractRecordsTab::newRecord()
{
    const bool addenda = records == ContractRecords::Addenda;
    if (!hasCurrentContract()) {
        showMessage(addenda ? QStringLiteral("Selecione na lista de contratos o contrato do novo "
                                             "aditamento.")
                            : QStringLiteral("Selecione na lista de contratos o contrato da nova "
                                             "medição."),
                    suiteTitle(), PromptIcon::Exclamation);
        return;
    }
    DataControl& rows = *recordsData.control();
    if (!addenda)
        wholeTableOnNextRead = true;
    if (!confirmed(addenda ? QStringLiteral(" Criar novo Aditamento para a Empresa e Contrato "
                                            "ativos (é necessário estarem já cadastrados)?")
                           : QStringLiteral(" Criar nova Medição para a Empresa e Contrato "
                                            "ativos (é necessário estarem já cadastrados)?")))
        return;
    const ListContract contract = listContract();
    if (rows.recordCount() > 0)
        rows.moveLast();
    rows.addNew();
    if (!rows.isAddingNew())
        return;
    rows.setValue(QStringLiteral("empresa"), contract.company);
    rows.setValue(QStringLiteral("nrcontr"), contract.number);
    rows.setValue(QStringLiteral("data"), suite.clock.today());
    rows.setValue(QStringLiteral("valor"), 0);
    if (addenda)
        rows.setValue(QStringLiteral("pr"), 0);
    if (!rows.update())
        return;
    recordsGrid->refresh();
    rows.moveLast();
    platform::focusToRetype(*recordNumberBox);
}

// "De&letar": what was typed into the record is written first, so a "no" loses nothing. An
// addendum's neighbour becomes current; the measurements are read again from the first.
void ContractRecordsTab::deleteRecord()
{
    DataControl& rows = *recordsData.control();
    if (rows.recordCount() == 0 || !rows.update())
        return;
    const bool addenda = records == ContractRecords::Addenda;
    if (!confirmed(addenda
                       ? QStringLiteral(" Excluir a anotação?")
                       : QStringLiteral(" Excluir a medição ") +
                             rows.value(QStringLiteral("empresa")).toString() + QLatin1Char('?'),
                   platform::keepsDataOnEnter))
        return;
    if (!rows.deleteCurrent()) {
        showReadError(rows);
        return;
    }
    if (addenda) {
        if (rows.isEof())
            rows.moveLast();
        return;
    }
    if (wholeTableOnNextRead)
        readSource(rows, queries::wholeTable(QStringLiteral("med")));
    else
        rows.refresh();
    recordsGrid->refresh();
}

// "Atualiza&r": the record is written; the measurements list is read again, and with it the
// contract's measurements and totals.
void ContractRecordsTab::saveRecord()
{
    saveButton->setEnabled(false);
    if (!recordsData.control()->update() || records == ContractRecords::Addenda)
        return;
    DataControl& list = *contractsData.control();
    if (!list.refresh())
        showReadError(list);
    contractList->refresh();
}

// The records of every contract, by company; the next move to a contract narrows them again.
void ContractRecordsTab::showAllRecords()
{
    const QString table =
        records == ContractRecords::Addenda ? QStringLiteral("adt") : QStringLiteral("med");
    const bool read = readSource(*recordsData.control(), queries::byCompany(table));
    recordsGrid->refresh();
    if (read && showingAllBox)
        showingAllBox->setText(QStringLiteral("s"));
}

// The contracts whose company holds the filter text, its "*" and "?" acting as wildcards.
void ContractRecordsTab::filterContracts()
{
    if (companyFilterBox->text().isEmpty())
        companyFilterBox->setText(QStringLiteral("*"));
    DataControl& list = *contractsData.control();
    if (!readSource(list, queries::companyContains(contractTable, companyFilterBox->text()))) {
        showReadError(list);
        return;
    }
    contractList->refresh();
    if (list.recordCount() > 0)
        return;
    banner.setText(
        QStringLiteral("   Nenhuma anotação encontrada com os critérios escolhidos.   "));
    showMessage(QStringLiteral("Nenhuma anotação encontrada com os critérios escolhidos."),
                suiteTitle(), PromptIcon::Question);
}

void ContractRecordsTab::showAllContracts()
{
    DataControl& list = *contractsData.control();
    if (!readSource(list, queries::byCompany(contractTable)))
        showReadError(list);
    contractList->refresh();
}

// The list sorts by the contract's order number, company or value. The addenda list takes the
// direction opposite to the one the shared state gives.
void ContractRecordsTab::contractListHeaderClicked(int column)
{
    static const QStringList fields = {QStringLiteral("nrordem"), QStringLiteral("empresa"),
                                       QStringLiteral("valor")};
    if (column < 0 || column >= fields.size())
        return;
    DataControl& list = *contractsData.control();
    if (!shell::sortByField(list, sortState, contractTable, fields[column],
                            records == ContractRecords::Addenda))
        showReadError(list);
}

// A click on a contract of the measurements list lists the measurements of every company whose
// name holds its company.
void ContractRecordsTab::contractListClicked()
{
    if (!hasCurrentContract())
        return;
    readSource(*recordsData.control(),
               queries::companyContains(QStringLiteral("med"), listContract().company));
    recordsGrid->refresh();
}

// The measurements sort only once they show every contract's; the notes column never does.
void ContractRecordsTab::recordsHeaderClicked(int column)
{
    if (!showingAllBox || showingAllBox->text() != QLatin1String("s"))
        return;
    shell::sortByHeader(*recordsGrid, column, *recordsData.control(), sortState,
                        QStringLiteral("med"), {QStringLiteral("Observações")});
}

// Before a record is written, whatever writes it: its rules, and what they found shown in
// order. The grid is redrawn, and the record said to be saved, once the write is done.
void ContractRecordsTab::beforeRecordWrite(platform::db::RowValues& row)
{
    const RecordRowCheck check =
        records == ContractRecords::Addenda
            ? applyAddendumRowRules(row, listContract())
            : applyMeasurementRowRules(row, listContract(), suite.clock.today());
    for (const RecordRowNotice& notice : check.notices) {
        if (notice.saysSaved) {
            savedNotice->expect(notice.banner);
        } else if (!notice.banner.isEmpty()) {
            banner.setText(notice.banner);
            savedNotice->drop();
        }
        if (!notice.message.isEmpty())
            showMessage(notice.message, notice.title, notice.icon);
        if (notice.redrawsGrid)
            QTimer::singleShot(0, recordsGrid, &DataGrid::refresh);
    }
    if (check.clearsUnsavedMark)
        saveButton->setEnabled(false);
}

// A user's move to another cell: an empty value of the new current row becomes 0. The grid's
// placement on rows just read writes nothing.
void ContractRecordsTab::recordCellChanged(int previousRow)
{
    const int row = recordsGrid->currentRow();
    if (previousRow < 0 || row < 0 || row >= recordsGrid->rowCount())
        return;
    const int valueColumn = records == ContractRecords::Addenda ? 4 : 5;
    if (isNullOrEmptyText(recordsGrid->cellValue(valueColumn)))
        recordsGrid->setCellValue(valueColumn, 0);
}

void ContractRecordsTab::recordColumnButtonClicked(int column)
{
    if (recordsGrid->column(column).caption != QLatin1String("Data"))
        return;
    shell::DatePicker(
        suite.windows,
        records == ContractRecords::Addenda ? dateCodes::addendumDate : dateCodes::measurementDate,
        shell::onScreen(*recordsGrid, recordsGrid->cellRect(recordsGrid->currentRow(), column)));
}

void ContractRecordsTab::releaseContractListAfterNewRow()
{
    if (!recordsData.control()->isAddingNew())
        contractList->setEnabled(true);
}

// The measurement's date once its editing ends: a date is written in the short form, an empty
// box gets today's date. Text that names no date stays as typed: the file refuses it with its
// date message when the record is written.
void ContractRecordsTab::checkDateBox()
{
    const DataControl& rows = *recordsData.control();
    if (rows.position() < 0 || rows.isEof() || rows.isBof())
        return;
    const QString typed = recordDateBox->text();
    const std::optional<QDate> date =
        typed.trimmed().isEmpty() ? std::optional(suite.clock.today()) : platform::readDate(typed);
    if (!date)
        return;
    if (const QString text = platform::formatShortDate(*date); typed != text)
        recordDateBox->setText(text);
}

} // namespace contracts
