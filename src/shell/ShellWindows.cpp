#include "shell/ShellWindows.h"

#include "platform/window/WindowRegistry.h"
#include "shell/AboutWindow.h"
#include "shell/DatePickerWindow.h"
#include "shell/HelpWindow.h"
#include "shell/NotesWindow.h"
#include "shell/SettingsWindow.h"
#include "shell/Suite.h"
#include "shell/WindowKinds.h"

namespace shell {

void registerShellWindows(Suite& suite)
{
    suite.windows.add(kinds::About, [] { return new AboutWindow; });
    suite.windows.add(kinds::DatePicker, [&suite] {
        return new DatePickerWindow(suite.windows, suite.dateTargets, suite.clock);
    });
    suite.windows.add(kinds::Settings, [&suite] { return new SettingsWindow(suite); });
    suite.windows.add(kinds::MainHelp, [] { return new HelpWindow(mainHelpOptions()); });
    suite.windows.add(kinds::ModulesHelp,
                      [&theme = suite.theme] { return new HelpWindow(modulesHelpOptions(theme)); });
    suite.windows.add(kinds::Notes, [] { return new NotesWindow(suiteNotesOptions()); });
}

} // namespace shell
