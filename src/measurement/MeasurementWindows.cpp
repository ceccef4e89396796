#include "measurement/MeasurementWindows.h"

#include "measurement/ColumnChooser.h"
#include "measurement/HeaderDialog.h"
#include "measurement/MeasurementSheet.h"
#include "measurement/SheetDatePicker.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Suite.h"
#include "shell/WindowKinds.h"

namespace measurement {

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
    for (const SheetMode mode : {SheetMode::Quantity, SheetMode::Percentage}) {
        suite.windows.add(sheetKind(mode),
                          [&suite, mode] { return new MeasurementSheet(suite, mode); });
        suite.windows.add(chooserKind(mode),
                          [&suite, mode] { return new ColumnChooser(suite, mode); });
        suite.windows.add(headerDialogKind(mode),
                          [&suite, mode] { return new HeaderDialog(suite, mode); });
    }
    registerSheetDatePicker(suite);
}

} // namespace measurement
