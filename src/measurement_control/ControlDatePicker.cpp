/*
 * Registers the control's date picker window. A shared table maps each date code to the text box
 * that receives the picked date: one on the control sheet and four on the header dialog. The
 * registered factory builds a centred picker over that table.
 */
#include "measurement_control/ControlDatePicker.h"

#include "measurement_control/ControlRules.h"
#include "platform/window/WindowRegistry.h"
#include "shell/DatePickerWindow.h"
#include "shell/DateTargets.h"
#include "shell/Suite.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKinds.h"

#include <memory>

namespace measurement_control {

void registerControlDatePicker(shell::Suite& suite)
{
    // Shared ownership keeps the table alive in the factory's copy after this function returns;
    // `add` uses it by reference only during this call.
    auto targets = std::make_shared<shell::DateTargets>();
    const auto add = [&targets](const QString& window, const QString& code, const QString& box) {
        targets->add(code, shell::textBoxDate(window, box));
    };
    add(shell::kinds::MeasurementControl, sheetDateCode, QStringLiteral("Text3"));
    add(headerDialogKind, dateCodes::headerMadeOn, QStringLiteral("Text3"));
    add(headerDialogKind, dateCodes::headerDate, QStringLiteral("Text4"));
    add(headerDialogKind, dateCodes::headerStart, QStringLiteral("Text7"));
    add(headerDialogKind, dateCodes::headerEnd, QStringLiteral("Text6"));
    // `suite` is captured by reference, so it must outlive the registry that calls this factory;
    // each call makes a new picker over the same table.
    suite.windows.add(controlDatePickerKind, [&suite, targets] {
        auto* picker = new shell::DatePickerWindow(suite.windows, *targets, suite.clock,
                                                   controlDatePickerKind);
        shell::CentreForm(*picker);
        return picker;
    });
}

} // namespace measurement_control
