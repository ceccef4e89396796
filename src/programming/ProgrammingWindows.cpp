#include "programming/ProgrammingWindows.h"

#include "platform/window/WindowRegistry.h"
#include "programming/FlowchartWindow.h"
#include "programming/ProgrammingSheet.h"
#include "shell/DateTargets.h"
#include "shell/Suite.h"
#include "shell/WindowKinds.h"

namespace programming {

void registerProgrammingWindows(shell::Suite& suite)
{
    suite.windows.add(shell::kinds::Programming, [&suite] { return new ProgrammingSheet(suite); });
    registerFlowchartWindow(suite.windows);
    suite.dateTargets.add(sheetDateCode,
                          shell::textBoxDate(shell::kinds::Programming, QStringLiteral("Text3")));
}

} // namespace programming
