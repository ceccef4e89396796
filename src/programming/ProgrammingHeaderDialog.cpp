/*
 * Describes the programming sheet's header dialog to the shared activity header dialog and
 * registers it. The parameters fix its texts, colours and layout. Two callbacks link it to the
 * suite: one opens the shared date picker for a box's code and button, the other looks up the
 * loaded programming sheet. Registration also ties each of the four date codes to its text box, so
 * the picker's chosen date lands in that box.
 */
#include "programming/ProgrammingHeaderDialog.h"

#include "platform/window/WindowRegistry.h"
#include "programming/ProgrammingSheet.h"
#include "programming/ProgrammingWindows.h"
#include "sheets/ActivityHeaderDialog.h"
#include "shell/Colours.h"
#include "shell/DatePickerWindow.h"
#include "shell/DateTargets.h"
#include "shell/Suite.h"
#include "shell/WindowKinds.h"

namespace programming {

sheets::HeaderDialogSetup programmingHeaderDialogSetup(shell::Suite& suite)
{
    // Rectangles are left, top, width and height; the buttons get only a position.
    const sheets::ActivityHeaderDialogParameters parameters{
        .kind = headerDialogKind,
        .caption = QStringLiteral(" Cabeçalho da planilha e outros dados do arquivo"),
        .thirdFrameTitle = QStringLiteral("   Programação   "),
        .nameLabel = QStringLiteral("Nome"),
        .logoTitle = QStringLiteral(" Programação"),
        .madeOnCode = dateCodes::headerMadeOn,
        .dateCode = dateCodes::headerDate,
        .startCode = dateCodes::headerStart,
        .endCode = dateCodes::headerEnd,
        .tips = true,
        .panelBack = shell::sand,
        .panelText = QColor(128, 64, 0),
        .layout = {.size = {8895, 6180},
                   .companiesFrame = {120, 240, 4095, 3615},
                   .numberBox = {2400, 600, 1695, 315},
                   .nameBox = {240, 600, 1935, 315},
                   .madeOnBox = {2520, 2280, 1095, 315},
                   .madeOnButton = {3730, 2280},
                   .dateButton = {1440, 1320},
                   .startButton = {1440, 2160},
                   .endButton = {3730, 2160},
                   .updateLeft = 480,
                   .closeLeft = 2760}};
    return sheets::activityHeaderDialogSetup(
        parameters,
        [&suite](const QString& code, QRect button) {
            shell::DatePicker(suite.windows, code, button);
        },
        [&suite]() -> sheets::SheetView* {
            // Whatever the registry has loaded under the programming sheet's kind, if anything.
            return suite.windows.loaded<ProgrammingSheet>(shell::kinds::Programming);
        });
}

void registerProgrammingHeaderDialog(shell::Suite& suite)
{
    // The setup is built anew each time the registry makes the dialog.
    suite.windows.add(headerDialogKind, [&suite] {
        return new sheets::HeaderRowDialog(programmingHeaderDialogSetup(suite), suite.theme,
                                           suite.clock);
    });
    // Codes map to boxes as follows: made-on to Text3, date to Text4, start to Text7 and end to
    // Text6.
    const auto add = [&suite](const QString& code, const QString& box) {
        suite.dateTargets.add(code, shell::textBoxDate(headerDialogKind, box));
    };
    add(dateCodes::headerMadeOn, QStringLiteral("Text3"));
    add(dateCodes::headerDate, QStringLiteral("Text4"));
    add(dateCodes::headerStart, QStringLiteral("Text7"));
    add(dateCodes::headerEnd, QStringLiteral("Text6"));
}

} // namespace programming
