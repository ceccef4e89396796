/*
 * Builds the control sheet's header dialog by filling in the parameters of the activity sheets'
 * shared header dialog and adding two callbacks. The first opens the control's own date picker for
 * a date code. The second finds the loaded control sheet that the dialog copies into.
 */
#include "measurement_control/ControlHeaderDialog.h"

#include "measurement_control/ControlDatePicker.h"
#include "measurement_control/ControlRules.h"
#include "measurement_control/ControlSheet.h"
#include "platform/window/WindowRegistry.h"
#include "sheets/ActivityHeaderDialog.h"
#include "shell/DatePickerWindow.h"
#include "shell/Suite.h"
#include "shell/WindowKinds.h"

namespace measurement_control {

sheets::HeaderDialogSetup controlHeaderDialogSetup(shell::Suite& suite)
{
    // Sizes and places in the layout are in twips, like the rest of the sheet. The four date codes
    // are the ones Calenda3 is registered with, so each picked date lands in its own box.
    const sheets::ActivityHeaderDialogParameters parameters{
        .kind = headerDialogKind,
        .caption = QStringLiteral(" Cabeçalho da planilha e outros dados deste arquivo"),
        .thirdFrameTitle = QStringLiteral("   Cronograma   "),
        .nameLabel = QStringLiteral("Referência"),
        .logoTitle = QStringLiteral(" Controle de Medições"),
        .madeOnCode = dateCodes::headerMadeOn,
        .dateCode = dateCodes::headerDate,
        .startCode = dateCodes::headerStart,
        .endCode = dateCodes::headerEnd,
        .tips = false,
        .panelBack = QColor(192, 192, 255),
        .panelText = Qt::black,
        .layout = {.size = {8895, 6165},
                   .companiesFrame = {120, 240, 4095, 3855},
                   .numberBox = {240, 600, 1215, 315},
                   .nameBox = {2400, 600, 1695, 315},
                   .madeOnBox = {2520, 2280, 1095, 315},
                   .madeOnButton = {3620, 2260},
                   .dateButton = {1460, 1300},
                   .startButton = {1460, 2150},
                   .endButton = {3740, 2140},
                   .updateLeft = 360,
                   .closeLeft = 2640}};
    return sheets::activityHeaderDialogSetup(
        parameters,
        [&suite](const QString& code, QRect button) {
            // The picker opens at the clicked button's rectangle as kind Calenda3, not as the
            // shared picker.
            shell::DatePicker(suite.windows, code, button, controlDatePickerKind);
        },
        [&suite]() -> sheets::SheetView* {
            // The sheet is looked up at each call, not once, so the dialog always reaches the
            // control sheet loaded at that moment. The suite is captured by reference and must
            // outlive the dialog.
            return suite.windows.loaded<ControlSheet>(shell::kinds::MeasurementControl);
        });
}

} // namespace measurement_control
