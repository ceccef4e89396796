#include "contracts/ContractsWindow.h"

#include "contracts/ContractRows.h"
#include "contracts/ContractSheetRules.h"
#include "contracts/ContractSheetTab.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/MousePointer.h"
#include "shell/Suite.h"

#include <memory>

namespace contracts {

using platform::db::DataControl;

namespace {

const QString daysField = QStringLiteral("pr");

} // namespace

// A table of the open file read whole, its rows by contract (outside the anonymous namespace:
// the sweep's tables, which the window's header names, hold two).
struct TableByContract {
    DataControl rows;
    ContractIndex index;

    bool read(const platform::db::Database& file, const QString& table)
    {
        if (!rows.setDatabase(file) || !rows.setTable(table))
            return false;
        index = ContractIndex(rows);
        return true;
    }
};

// The addenda and measurements of the open file, read once for a sweep.
struct SweptTables {
    TableByContract addenda;
    TableByContract measurements;
};

// A move of the sheet to a contract narrows both tab lists to it, the lists bring its addenda
// and measurements, and its alerts follow, each total summed on the way warning when a cell is
// not a number. The sweep works each of those steps out, in the same order and with the same
// rules, from the rows the file holds, so that 10,000 contracts take seconds. The sheet still
// moves where a move does more than show: to its first and last contract (the first move
// writes any pending edit, the last leaves every list on the last contract), to a contract whose
// grid row takes defaults, and from one, so that the defaults are written where a move writes
// them.
void ContractsWindow::sweepSheet(const QList<int>& rows)
{
    const platform::BusyPointer busy;
    DataControl& sheet = *data.contracts->control();
    std::unique_ptr<SweptTables> tables;
    bool tablesRead = true;
    for (qsizetype step = 0; step < rows.size(); ++step) {
        const int row = rows[step];
        showSweepProgress(row);
        const bool moves = step == 0 || step == rows.size() - 1 || needsMoveTo(row);
        if (!moves && !tables && tablesRead) {
            // The pending edits of the record lists are written as a move would write them.
            tables = std::make_unique<SweptTables>();
            tablesRead = data.addenda->control()->update() &&
                         data.measurements->control()->update() &&
                         tables->addenda.read(sheet.database(), QStringLiteral("adt")) &&
                         tables->measurements.read(sheet.database(), QStringLiteral("med"));
            if (!tablesRead)
                tables.reset();
        }
        if (moves || !tables || !contractIndex()) {
            if (!sheet.moveTo(row))
                return;
        } else {
            visitWithoutMoving(*tables, row);
        }
    }
}

bool ContractsWindow::needsMoveTo(int row) const
{
    const DataControl& sheet = *data.contracts->control();
    if (sheet.isEditing())
        return true;
    const platform::grid::DataGrid& grid = sheetTab->grid();
    // Whether a default is due, not its value: no order number is looked up for each row.
    const auto anyOrderNumber = [] { return 1; };
    return !cellDefaults([&grid, row](int column) { return grid.cellValue(row, column); },
                         anyOrderNumber, suite.clock.today())
                .isEmpty();
}

void ContractsWindow::visitWithoutMoving(const SweptTables& tables, int row)
{
    const DataControl& sheet = *data.contracts->control();
    const DataControl& contracts = *data.contractChoices->control();
    const ContractIndex& contractsIndex = *contractIndex();
    const auto warnUnlessTotals = [this](const DataControl& table, const QString& field,
                                         const QList<int>& positions) {
        warnOfInvalidCells(table, field, columnTotal(table, field, positions));
    };
    if (sheet.fieldIndex(valueField) >= 0)
        warnOfInvalidCells(sheet, valueField, totals.of(sheet, valueField));
    const auto [company, number] = contractAt(sheet, row);
    // The measurements list, narrowed to the contracts of that company and number.
    const QList<int> listed = contractsIndex.rowsOf(company, number);
    const auto [listCompany, listNumber] =
        listed.isEmpty() ? std::pair<QString, QString>() : contractAt(contracts, listed.first());
    const QString listContract = listCompany + QChar(0) + listNumber;
    if (listContract != measurementListContract) {
        measurementListContract = listContract;
        measurementAlertShown = false;
    }
    const TableByContract& measurements = tables.measurements;
    const QList<int> measured = measurements.index.rowsOf(listCompany, listNumber);
    if (!listed.isEmpty()) {
        warnUnlessTotals(measurements.rows, valueField, measured);
        if (!measurementAlertShown) {
            const AlertSettings settings = alertSettingsOf(
                rowValuesAt(*data.firm->control(), data.firm->control()->position()));
            if (const std::optional<ContractAlert> alert = measurementOverValueCheck(
                    listCompany, listNumber,
                    contracts.valueAt(listed.first(), contracts.fieldIndex(valueField)),
                    valuesAt(measurements.rows, valueField, measured), settings)) {
                measurementAlertShown = true;
                showAlert(*alert);
            }
        }
    }
    warnUnlessTotals(contracts, valueField, listed);
    // The addenda list, on the same contracts.
    const TableByContract& addenda = tables.addenda;
    const QList<int> added = addenda.index.rowsOf(listCompany, listNumber);
    if (!listed.isEmpty()) {
        warnUnlessTotals(addenda.rows, valueField, added);
        warnUnlessTotals(addenda.rows, daysField, added);
    }
    warnUnlessTotals(contracts, valueField, listed);
    // The sheet's own alerts, once for each contract another follows.
    if (takeAlertTurn(sheet, row)) {
        checkAlertsOf(rowValuesAt(sheet, row), valuesAt(addenda.rows, valueField, added),
                      valuesAt(addenda.rows, daysField, added));
    }
}

// The sheet's record caption follows the sweep, every hundredth of the way.
void ContractsWindow::showSweepProgress(int row)
{
    const int count = data.contracts->control()->recordCount();
    if (row % std::max(1, count / 100) != 0)
        return;
    data.contracts->setCaption(recordCaption(row, count));
    data.contracts->repaint();
}

} // namespace contracts
