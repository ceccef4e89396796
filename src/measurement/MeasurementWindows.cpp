/*
 * Registers, for each of the two sheet modes, a factory for the measurement sheet, its column
 * chooser and its header dialog, each under a kind name that depends on the mode, and then
 * registers the sheets' date picker. The kind helpers map a SheetMode to those names. The chooser
 * setup ties each chooser back to its sheet by asking the registry for the loaded sheet under the
 * same kind. The factory lambdas capture the suite by reference, so the suite must outlive any use
 * of the registry.
 */
#include "measurement/MeasurementWindows.h"

#include "files/MeasurementFile.h"
#include "measurement/MeasurementHeaderDialog.h"
#include "measurement/MeasurementSheet.h"
#include "measurement/SheetDatePicker.h"
#include "platform/window/WindowRegistry.h"
#include "sheets/ColumnChooser.h"
#include "shell/Suite.h"
#include "shell/WindowKinds.h"

namespace measurement {

namespace {

namespace file = files::measurementFile;

const QStringList chooserCaptions = {
    "Item",     "Cód",       "Serviços",  "Un",      "$ Unit", "Q Contr", "$ Contr", "Q Medida",
    "$ Medido", "Q a Medir", "$ a Medir", "S/N",     "Q Med",  "%",       "$ Med",   "Q Acumul",
    "$ Acumul", "Saldo %",   "Saldo Q",   "$ Saldo", "S/N",    "Obs"};

// Builds one chooser's setup. Apart from the kind and the sheet it looks up, the modes differ in
// the overall width and the column width: 15120 and 680 for quantity, 14970 and 675 for
// percentage.
sheets::ColumnChooserSetup chooserSetup(shell::Suite& suite, SheetMode mode)
{
    const bool quantity = mode == SheetMode::Quantity;
    return {.kind = chooserKind(mode),
            .visibilityTable = file::visibilityTable,
            .fields = file::visibilityFields(),
            .captions = chooserCaptions,
            .homeSection = file::homeSection,
            .loadedSheet = [&suite, mode]() -> sheets::SheetView* {
                // The sheet is looked up each time the chooser asks, not when the setup is built,
                // so the chooser meets whichever sheet of its mode is loaded at that moment.
                return suite.windows.loaded<MeasurementSheet>(sheetKind(mode));
            },
            .width = quantity ? 15120 : 14970,
            .columnWidth = quantity ? 680 : 675};
}

} // namespace

QString sheetKind(SheetMode mode)
{
    return mode == SheetMode::Quantity ? shell::kinds::QuantitySheet
                                       : shell::kinds::PercentageSheet;
}

QString chooserKind(SheetMode mode)
{
    return mode == SheetMode::Quantity ? quantityChooserKind : percentageChooserKind;
}

QString headerDialogKind(SheetMode mode)
{
    return mode == SheetMode::Quantity ? QStringLiteral("dadosmed2") : QStringLiteral("dadosmed3");
}

void registerMeasurementWindows(shell::Suite& suite)
{
    // Both modes register the same three windows under different kinds, which keeps each mode's
    // sheet, chooser and dialog apart in the registry.
    for (const SheetMode mode : {SheetMode::Quantity, SheetMode::Percentage}) {
        suite.windows.add(sheetKind(mode),
                          [&suite, mode] { return new MeasurementSheet(suite, mode); });
        suite.windows.add(chooserKind(mode), [&suite, mode] {
            return new sheets::ColumnChooser(chooserSetup(suite, mode));
        });
        suite.windows.add(headerDialogKind(mode), [&suite, mode] {
            return new sheets::HeaderRowDialog(headerDialogSetup(suite, mode), suite.theme,
                                               suite.clock);
        });
    }
    // The date picker is registered once for both modes and holds the date codes of every sheet
    // and header dialog registered above.
    registerSheetDatePicker(suite);
}

} // namespace measurement
