#include "documents/DocumentWindows.h"

#include "documents/DocumentKinds.h"
#include "documents/DocumentsHome.h"
#include "documents/DocumentsSheet.h"
#include "documents/SheetRowRules.h"
#include "documents/StylesDialog.h"
#include "files/DocumentDatabase.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Suite.h"
#include "shell/WindowKinds.h"

namespace documents {

void registerDocumentWindows(shell::Suite& suite)
{
    suite.windows.add(shell::kinds::DocumentsHome, [&suite] { return new DocumentsHome(suite); });
    suite.windows.add(shell::kinds::DocumentsSheet, [&suite] { return new DocumentsSheet(suite); });
    suite.windows.add(kinds::Styles, [&suite] { return new StylesDialog(suite); });
    for (const DateCode& code : dateCodes())
        suite.dateTargets.add(
            code.code, shell::gridDate(shell::kinds::DocumentsSheet, QStringLiteral("TDBGrid1"),
                                       files::documentDatabase::documentFields().at(code.column)));
}

} // namespace documents
