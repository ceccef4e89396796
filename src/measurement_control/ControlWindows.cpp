#include "measurement_control/ControlWindows.h"

#include "measurement_control/ControlDatePicker.h"
#include "measurement_control/ControlSheet.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Suite.h"
#include "shell/WindowKinds.h"

namespace measurement_control {

void registerControlWindows(shell::Suite& suite)
{
    suite.windows.add(shell::kinds::MeasurementControl,
                      [&suite] { return new ControlSheet(suite); });
    registerControlDatePicker(suite);
}

} // namespace measurement_control
