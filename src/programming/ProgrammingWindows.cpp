/*
 * Registers the programming windows with the suite's registry as factories: the sheet and its
 * column chooser, plus the flowchart and the header dialog through their own registrations. It
 * also binds the sheet's "Text3" box as the target for sheetDateCode. The lambdas capture the
 * suite by reference, so the suite must outlive the registry entries.
 */
#include "programming/ProgrammingWindows.h"

#include "files/ProgrammingFile.h"
#include "platform/window/WindowRegistry.h"
#include "programming/ColumnCaptions.h"
#include "programming/FlowchartWindow.h"
#include "programming/ProgrammingHeaderDialog.h"
#include "programming/ProgrammingSheet.h"
#include "sheets/ColumnChooser.h"
#include "shell/DateTargets.h"
#include "shell/Suite.h"
#include "shell/WindowKinds.h"

namespace programming {

namespace {

namespace file = files::programmingFile;

// The chooser works on the visibility table's fields from file::item on, in one section. It
// reaches the sheet through the registry's loaded ProgrammingSheet.
sheets::ColumnChooserSetup chooserSetup(shell::Suite& suite)
{
    return {.kind = columnChooserKind,
            .visibilityTable = file::visibilityTable,
            .fields = file::visibilityFields(),
            .captions = chooserCaptions(),
            .homeSection = [](int) { return 0; },
            .loadedSheet = [&suite]() -> sheets::SheetView* {
                return suite.windows.loaded<ProgrammingSheet>(shell::kinds::Programming);
            },
            .width = 14400,
            .columnWidth = 600,
            .firstColumn = file::item};
}

} // namespace

void registerProgrammingWindows(shell::Suite& suite)
{
    suite.windows.add(shell::kinds::Programming, [&suite] { return new ProgrammingSheet(suite); });
    suite.windows.add(columnChooserKind,
                      [&suite] { return new sheets::ColumnChooser(chooserSetup(suite)); });
    registerFlowchartWindow(suite.windows);
    suite.dateTargets.add(sheetDateCode,
                          shell::textBoxDate(shell::kinds::Programming, QStringLiteral("Text3")));
    registerProgrammingHeaderDialog(suite);
}

} // namespace programming
