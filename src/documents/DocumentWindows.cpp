/*
 * Registers the documents home page, the documents sheet, the sheet's two tool windows and the
 * styles dialog with the suite's window registry. It also binds each date picker code to a date
 * column of the sheet's grid. The tools get their register path and strip colour from sheetState,
 * which looks the sheet up through the registry at the moment each tool is built.
 */
#include "documents/DocumentWindows.h"

#include "documents/DocumentKinds.h"
#include "documents/DocumentToolWindows.h"
#include "documents/DocumentsHome.h"
#include "documents/DocumentsSheet.h"
#include "documents/SheetRowRules.h"
#include "documents/StylesDialog.h"
#include "files/DocumentDatabase.h"
#include "platform/database/DataControl.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowKinds.h"

namespace documents {

namespace {

// The tools read the sheet as they load; asking for it loads it hidden when it is not.
RegisterSheetState sheetState(shell::Suite& suite)
{
    // When the registry yields no sheet, the state is empty: an empty path, which leaves the tool
    // grids empty, and an invalid colour.
    auto* sheet = suite.windows.window<DocumentsSheet>(shell::kinds::DocumentsSheet);
    if (!sheet)
        return {};
    // The colour is the back colour of the sheet's top strip, found by its object name Picture1.
    // Without that child the colour stays invalid.
    const auto* strip = sheet->findChild<QWidget*>(QStringLiteral("Picture1"));
    return {sheet->rows().database().path(), strip ? shell::backColour(*strip) : QColor()};
}

} // namespace

void registerDocumentWindows(shell::Suite& suite, const document_tools::ReportOutput& reportOutput)
{
    suite.windows.add(shell::kinds::DocumentsHome,
                      [&suite, reportOutput] { return new DocumentsHome(suite, reportOutput); });
    suite.windows.add(shell::kinds::DocumentsSheet, [&suite] { return new DocumentsSheet(suite); });
    registerDocumentToolWindows(suite, [&suite] { return sheetState(suite); });
    suite.windows.add(kinds::Styles, [&suite] { return new StylesDialog(suite); });
    // Each code targets the TDBGrid1 grid of the DocumentsSheet kind and the document field at the
    // code's column index, so every code's column must be an index within documentFields().
    for (const DateCode& code : dateCodes())
        suite.dateTargets.add(
            code.code, shell::gridDate(shell::kinds::DocumentsSheet, QStringLiteral("TDBGrid1"),
                                       files::documentDatabase::documentFields().at(code.column)));
}

} // namespace documents
