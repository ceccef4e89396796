/*
 * Builds a tool window with one check box per measurement sheet column, bound to the exibb row of
 * the file the sheet has open. The constructor lays out the columns and calls Form_Load, which
 * binds the data control to the sheet's database. On close, closeEvent runs Form_Unload before the
 * base handling; Form_Unload reads each column's value from the row and shows or hides that column
 * of the sheet grid in its home section. Which sheet is meant comes from the sheet mode, looked up
 * in the window registry each time.
 */
#include "measurement/ColumnChooser.h"

#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "measurement/MeasurementWindows.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/ControlKit.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowKeys.h"

#include <QCloseEvent>

namespace measurement {

namespace {

namespace file = files::measurementFile;
using platform::twips;
using platform::grid::GridColumn;

// One caption per sheet column, 22 in all, at the same index as the column's field in
// visibilityFields.
const QStringList chooserCaptions = {
    "Item",     "Cód",       "Serviços",  "Un",      "$ Unit", "Q Contr", "$ Contr", "Q Medida",
    "$ Medido", "Q a Medir", "$ a Medir", "S/N",     "Q Med",  "%",       "$ Med",   "Q Acumul",
    "$ Acumul", "Saldo %",   "Saldo Q",   "$ Saldo", "S/N",    "Obs"};

} // namespace

ColumnChooser::ColumnChooser(shell::Suite& suite, SheetMode mode, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), suite(suite), sheetMode(mode),
      visibility(new platform::db::DataControl(this))
{
    const bool quantity = mode == SheetMode::Quantity;
    setObjectName(chooserKind(mode));
    setWindowTitle(QStringLiteral("Exibir / ocultar colunas"));
    // The height is 600 twips plus 48 pixels; the quantity sheet's chooser is slightly wider.
    setFixedSize(twips(quantity ? 15120 : 14970), twips(600) + 48);
    shell::setBackColour(*this, QColor(241, 226, 139));
    visibility->setObjectName(QStringLiteral("Data1"));

    chooserGrid = shell::kit::dataGrid(this, QStringLiteral("TDBGrid1"), visibility);
    chooserGrid->setGeometry(0, 0, width(), height());
    std::vector<GridColumn> columns;
    // Each check box binds the exibb field at the same index, so column 10 binds amedirv, not
    // amedirr.
    for (int column = 0; column < file::columnCount; ++column) {
        GridColumn shown(chooserCaptions.at(column), file::visibilityFields().at(column));
        shown.presentation = GridColumn::Presentation::CheckBox;
        shown.width = twips(quantity ? 680 : 675);
        columns.push_back(std::move(shown));
    }
    chooserGrid->setColumns(std::move(columns));
    // The row goes back to the file on close without any write button.
    visibility->writePendingOnClose(this);
    shell::keys::escapeRuns(this, [this] { close(); });
    Form_Load();
}

void ColumnChooser::Form_Load()
{
    auto* sheet = suite.windows.loaded<MeasurementSheet>(sheetKind(sheetMode));
    // With no loaded sheet, or a sheet with no open file, the control stays unbound and the grid
    // shows no row.
    if (!sheet || !sheet->fileSession().database().isOpen())
        return;
    // If binding fails, the reason is shown and no table is set, so closing applies nothing.
    if (!visibility->setDatabase(sheet->fileSession().database())) {
        platform::showMessage(QStringLiteral("As colunas exibidas não foram gravadas:\r\n") +
                                  visibility->lastError(),
                              {}, platform::PromptIcon::Exclamation);
        return;
    }
    visibility->setTable(file::visibilityTable);
}

void ColumnChooser::closeEvent(QCloseEvent* event)
{
    // The row is applied to the sheet before the base close handling runs.
    Form_Unload();
    QWidget::closeEvent(event);
}

void ColumnChooser::Form_Unload()
{
    auto* sheet = suite.windows.loaded<MeasurementSheet>(sheetKind(sheetMode));
    // Nothing is applied when the sheet has closed or the control stands on no row, for example
    // when it was never bound or exibb is empty.
    if (!sheet || visibility->position() < 0 || visibility->isEof())
        return;
    platform::grid::DataGrid& sheetGrid = sheet->grid();
    for (int column = 0; column < file::columnCount; ++column) {
        const QVariant shown = visibility->value(file::visibilityFields().at(column));
        // An empty value leaves the column as it is. Otherwise isYes decides, and homeSection
        // picks the section: column 13 goes to thisMeasurement.
        if (!shown.isNull())
            sheetGrid.setColumnVisible(column, platform::db::isYes(shown),
                                       file::homeSection(column));
    }
    // The grid is redrawn once, after every column has been set.
    sheetGrid.refresh();
}

} // namespace measurement
