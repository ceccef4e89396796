#include "shell/Suite.h"

#include "shell/AboutWindow.h"
#include "shell/DatePicker.h"
#include "window/WindowRegistry.h"

namespace shell {

void registerShellWindows(Suite& suite)
{
    suite.windows.add(QStringLiteral("spc1"), [] { return new spc1; });
    suite.windows.add(QStringLiteral("Calenda"), [&windows = suite.windows] { return new Calenda(windows); });
}

} // namespace shell
