/*
 * Registers the shell's windows in the suite's window registry under their kind names, each maker
 * a lambda that builds the window with what it needs from the suite. The makers capture the
 * registry, the theme or the suite itself by reference, so the suite must outlive every later call
 * of them. The two Suite members defined here reach the main window only through its accessor.
 */
#include "shell/Suite.h"

#include "shell/AboutWindow.h"
#include "shell/DatePicker.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/NotesWindow.h"
#include "shell/SettingsWindow.h"
#include "platform/window/WindowRegistry.h"

namespace shell {

frmMain* Suite::mainWindowIfUp() const
{
    return mainWindow ? mainWindow() : nullptr;
}

// True only when a main window is up and its own effects flag is set; with no accessor or before
// the window exists, the result is false.
bool Suite::effectsFlag() const
{
    const frmMain* main = mainWindowIfUp();
    return main && main->effectsFlag();
}

void registerShellWindows(Suite& suite)
{
    // The registry keeps each lambda and calls it whenever a window of that kind is asked for, so
    // every call makes a new window.
    suite.windows.add(QStringLiteral("spc1"), [] { return new spc1; });
    suite.windows.add(QStringLiteral("Calenda"),
                      [&windows = suite.windows] { return new Calenda(windows); });
    suite.windows.add(dadoscomuns::kind(), [&suite] { return new dadoscomuns(suite); });
    suite.windows.add(QStringLiteral("Ajubd"), [] { return new HelpWindow(mainHelpOptions()); });
    suite.windows.add(QStringLiteral("Ajudagd"),
                      [&theme = suite.theme] { return new HelpWindow(modulesHelpOptions(theme)); });
    suite.windows.add(QStringLiteral("FormRtf1"), [] { return new FormRtf1(suiteNotesOptions()); });
}

} // namespace shell
