#include "documents/DocumentWindows.h"

#include "documents/DocumentsHome.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Suite.h"
#include "shell/WindowKinds.h"

namespace documents {

void registerDocumentWindows(shell::Suite& suite)
{
    suite.windows.add(shell::kinds::DocumentsHome, [&suite] { return new DocumentsHome(suite); });
}

} // namespace documents
