/*
 * Registers the control sheet, its header dialog, its date picker and its chart window with
 * suite.windows, each under its kind with a factory that builds the window on request. Every
 * factory captures the suite by reference, so the suite must outlive these registrations.
 */
#include "measurement_control/ControlWindows.h"

#include "measurement_control/ChartWindow.h"
#include "measurement_control/ControlDatePicker.h"
#include "measurement_control/ControlHeaderDialog.h"
#include "measurement_control/ControlRules.h"
#include "measurement_control/ControlSheet.h"
#include "measurement_control/StoredChartData.h"
#include "platform/process/ProgramFolder.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Suite.h"
#include "shell/WindowKinds.h"

namespace measurement_control {

void registerControlWindows(shell::Suite& suite)
{
    suite.windows.add(shell::kinds::MeasurementControl,
                      [&suite] { return new ControlSheet(suite); });
    suite.windows.add(headerDialogKind, [&suite] {
        return new sheets::HeaderRowDialog(controlHeaderDialogSetup(suite), suite.theme,
                                           suite.clock);
    });
    registerControlDatePicker(suite);
    // The chart reads the control sheet while it is open; once it has closed, nothing.
    registerChartWindow(
        suite.windows,
        [&suite]() -> std::optional<ChartSource> {
            // Looked up on each call, so the chart reads the current totals and title, or gets
            // nothing once the sheet is no longer loaded.
            const auto* sheet =
                suite.windows.loaded<ControlSheet>(shell::kinds::MeasurementControl);
            if (!sheet)
                return std::nullopt;
            return sheet->chartSource();
        },
        platform::programPath(storedChartDataFile));
}

} // namespace measurement_control
