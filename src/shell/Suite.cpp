#include "shell/Suite.h"

#include "shell/AboutWindow.h"
#include "shell/DatePicker.h"
#include "shell/MainWindow.h"
#include "window/WindowRegistry.h"

namespace shell {

bool Suite::effectsFlag() const
{
    const frmMain* main = mainWindow ? mainWindow() : nullptr;
    return main && main->effectsFlag();
}

void registerShellWindows(Suite& suite)
{
    suite.windows.add(QStringLiteral("spc1"), [] { return new spc1; });
    suite.windows.add(QStringLiteral("Calenda"), [&windows = suite.windows] { return new Calenda(windows); });
}

} // namespace shell
