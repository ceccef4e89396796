#include "measurement_control/ControlDatePicker.h"

#include "platform/window/WindowRegistry.h"
#include "shell/DatePicker.h"
#include "shell/DateTargets.h"
#include "shell/Suite.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKinds.h"

#include <memory>

namespace measurement_control {

void registerControlDatePicker(shell::Suite& suite)
{
    auto targets = std::make_shared<shell::DateTargets>();
    targets->add(sheetDateCode,
                 shell::textBoxDate(shell::kinds::MeasurementControl, QStringLiteral("Text3")));
    suite.windows.add(controlDatePickerKind, [&suite, targets] {
        auto* picker = new shell::DatePickerWindow(suite.windows, *targets, controlDatePickerKind);
        shell::CentreForm(*picker);
        return picker;
    });
}

} // namespace measurement_control
