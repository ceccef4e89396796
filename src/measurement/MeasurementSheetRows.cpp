// The sheet's row work: the row formulas after an edit, inserting and deleting rows, and the
// totals with the contract-value check.
#include "measurement/MeasurementSheet.h"

#include "files/MeasurementFile.h"
#include "measurement/RowFormulas.h"
#include "measurement/RowInsertion.h"
#include "measurement/SheetTotals.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"

#include <array>

namespace measurement {

namespace file = files::measurementFile;

// The edited row, as the grid holds it, recomputed before it is written.
void MeasurementSheet::onCellEdited(int)
{
    RowCells cells;
    for (const QString& field : formulaFields())
        cells.insert(field, itemControl->value(field));
    for (const auto& [field, value] : recomputeRow(sheetMode, cells, contractValueText()))
        itemControl->setValue(field, value);
    enableSave(true);
}

// A new row written straight into the file, numbered by the rows before it; the sheet is read
// again, and the user goes on in the new row: in its item, typing over the proposed one, or in
// its service where the item column is hidden.
void MeasurementSheet::onInsertRowClicked()
{
    if (!itemControl->update())
        return;
    const int rows = itemControl->recordCount();
    enableSave(false);
    platform::db::Database file = session.database();
    qint64 added = 0;
    if (!file.inTransaction(
            [&] { return file.insertRow(file::itemTable, insertedRowValues(rows), &added); })) {
        platform::showMessage(file.lastError(), {}, platform::PromptIcon::Exclamation);
        return;
    }
    itemControl->refresh();
    sheetGrid->refresh();
    const int row = itemControl->rowOf(added);
    if (row < 0)
        return;
    sheetGrid->setCurrentCell(row, sheetGrid->isColumnVisible(file::item, file::description)
                                       ? file::item
                                       : file::servicos);
    sheetGrid->focusRows();
}

void MeasurementSheet::onDeleteRowClicked()
{
    if (!itemControl->update())
        return;
    if (itemControl->recordCount() == 0) {
        platform::prompt().message(nothingToDeleteMessage());
        return;
    }
    if (platform::prompt().message(deleteQuestion(itemControl->value(
            file::itemFields().at(file::servicos)))) != platform::PromptAnswer::Ok)
        return;
    // A refused delete has been reported by the control.
    if (itemControl->deleteCurrent())
        itemControl->refresh();
}

// The seven totals of the stored rows into their footers, then the contract-value check.
void MeasurementSheet::onTotalsClicked()
{
    if (!itemControl->update())
        return;
    if (itemControl->recordCount() < 1) {
        platform::prompt().message(nothingToTotalMessage());
        return;
    }
    const platform::BusyPointer busy;
    std::array<int, file::columnCount> fieldIndex{};
    for (int column = 0; column < file::columnCount; ++column)
        fieldIndex[column] = itemControl->fieldIndex(file::itemFields().at(column));
    const SheetTotals totals = sumRows(
        itemControl->recordCount(),
        [this, &fieldIndex](int row, file::Column column) {
            return itemControl->valueAt(row, fieldIndex[column]);
        },
        [this, &fieldIndex](int row, file::Column column) {
            return itemControl->tenThousandthsAt(row, fieldIndex[column]);
        });
    itemControl->moveFirst();
    const auto formatOf = [this](file::Column column) {
        return sheetGrid->column(column).numberFormat;
    };
    for (const FooterText& footer : footerTexts(totals, formatOf))
        sheetGrid->setColumnFooterText(footer.column, footer.text, footer.section);
    sheetGrid->refresh();
    if (contractValueDiffers(totals.contracted(), contractValueText()))
        platform::prompt().message(contractValueDiffersMessage());
}

} // namespace measurement
