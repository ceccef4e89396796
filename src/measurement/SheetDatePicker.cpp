/*
 * Wires the measurement sheets' date picker. Each mode and date box gets a numeric code, and
 * registration maps every code to the text box that receives the picked day. The picker window is
 * built through the registry from a shared table of targets. showSheetDatePicker opens it for one
 * code, which must be among those registered here.
 */
#include "measurement/SheetDatePicker.h"

#include "measurement/MeasurementWindows.h"
#include "platform/window/WindowRegistry.h"
#include "shell/DatePickerWindow.h"
#include "shell/DateTargets.h"
#include "shell/Suite.h"
#include "shell/WindowCentring.h"

#include <memory>

namespace measurement {

int dateCode(SheetMode mode, DateBox box)
{
    // Boxes count from 1. HeaderEnd, for example, is 4 in the quantity mode and 40 in the
    // percentage mode, so the two modes' codes never clash.
    const int code = static_cast<int>(box) + 1;
    return mode == SheetMode::Quantity ? code : code * 10;
}

void registerSheetDatePicker(shell::Suite& suite)
{
    // The targets are shared so that the factory lambda keeps them alive after this function
    // returns.
    auto targets = std::make_shared<shell::DateTargets>();
    for (const SheetMode mode : {SheetMode::Quantity, SheetMode::Percentage}) {
        const auto add = [&](DateBox box, const QString& window, const QString& name) {
            // The code is stored as text, the same form in which showSheetDatePicker passes it.
            targets->add(QString::number(dateCode(mode, box)), shell::textBoxDate(window, name));
        };
        add(DateBox::SheetDate, sheetKind(mode), QStringLiteral("Text3"));
        add(DateBox::HeaderDate, headerDialogKind(mode), QStringLiteral("Text4"));
        add(DateBox::HeaderStart, headerDialogKind(mode), QStringLiteral("Text7"));
        add(DateBox::HeaderEnd, headerDialogKind(mode), QStringLiteral("Text6"));
        add(DateBox::HeaderMadeOn, headerDialogKind(mode), QStringLiteral("Text3"));
    }
    // The picker is centred on the screen as it is built, and each opening then places it by its
    // button.
    suite.windows.add(sheetDatePickerKind, [&suite, targets] {
        auto* picker =
            new shell::DatePickerWindow(suite.windows, *targets, suite.clock, sheetDatePickerKind);
        shell::CentreForm(*picker);
        return picker;
    });
}

void showSheetDatePicker(shell::Suite& suite, int code, const QWidget& button)
{
    // The button's rectangle is taken onto the screen to place the picker.
    shell::DatePicker(suite.windows, QString::number(code), shell::onScreen(button, button.rect()),
                      sheetDatePickerKind);
}

} // namespace measurement
