#include "measurement_control/ControlHeaderDialog.h"

#include "files/ControlFile.h"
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
    namespace file = files::controlFile;
    namespace header = files::controlFile::header;
    const sheets::ActivityHeaderDialogParameters parameters{
        headerDialogKind,
        QStringLiteral(" Cabeçalho da planilha e outros dados deste arquivo"),
        QStringLiteral("   Cronograma   "),
        QStringLiteral("Referência"),
        QStringLiteral(" Controle de Medições"),
        dateCodes::headerMadeOn,
        dateCodes::headerDate,
        dateCodes::headerStart,
        dateCodes::headerEnd,
        false,
        QColor(192, 192, 255),
        Qt::black,
        {{8895, 6165},
         {120, 240, 4095, 3855},
         {240, 600, 1215, 315},
         {2400, 600, 1695, 315},
         {2520, 2280, 1095, 315},
         {3620, 2260},
         {1460, 1300},
         {1460, 2150},
         {3740, 2140},
         360,
         2640}};
    return sheets::activityHeaderDialogSetup(
        parameters,
        {file::headerTable, header::logo, header::company, header::work, header::client,
         header::contract, header::contractValue, header::date, header::start, header::end,
         header::name, header::number, header::period, header::madeBy},
        [&suite](const QString& code, QPoint buttonTwips) {
            shell::DatePicker(suite.windows, code, buttonTwips, controlDatePickerKind);
        },
        [&suite]() -> sheets::SheetView* {
            return suite.windows.loaded<ControlSheet>(shell::kinds::MeasurementControl);
        });
}

} // namespace measurement_control
