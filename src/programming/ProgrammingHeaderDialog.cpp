#include "programming/ProgrammingHeaderDialog.h"

#include "files/ProgrammingFile.h"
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
    namespace file = files::programmingFile;
    namespace header = files::programmingFile::header;
    const sheets::ActivityHeaderDialogParameters parameters{
        headerDialogKind,
        QStringLiteral(" Cabeçalho da planilha e outros dados do arquivo"),
        QStringLiteral("   Programação   "),
        QStringLiteral("Nome"),
        QStringLiteral(" Programação"),
        dateCodes::headerMadeOn,
        dateCodes::headerDate,
        dateCodes::headerStart,
        dateCodes::headerEnd,
        true,
        shell::sand,
        QColor(128, 64, 0),
        {{8895, 6180},
         {120, 240, 4095, 3615},
         {2400, 600, 1695, 315},
         {240, 600, 1935, 315},
         {2520, 2280, 1095, 315},
         {3730, 2280},
         {1440, 1320},
         {1440, 2160},
         {3730, 2160},
         480,
         2760}};
    return sheets::activityHeaderDialogSetup(
        parameters,
        {file::headerTable, header::logo, header::company, header::work, header::client,
         header::contract, header::contractValue, header::date, header::start, header::end,
         header::name, header::number, header::period, header::madeBy},
        [&suite](const QString& code, QPoint buttonTwips) {
            shell::DatePicker(suite.windows, code, buttonTwips);
        },
        [&suite]() -> sheets::SheetView* {
            return suite.windows.loaded<ProgrammingSheet>(shell::kinds::Programming);
        });
}

void registerProgrammingHeaderDialog(shell::Suite& suite)
{
    suite.windows.add(headerDialogKind, [&suite] {
        return new sheets::HeaderRowDialog(programmingHeaderDialogSetup(suite), suite.theme);
    });
    const auto add = [&suite](const QString& code, const QString& box) {
        suite.dateTargets.add(code, shell::textBoxDate(headerDialogKind, box));
    };
    add(dateCodes::headerMadeOn, QStringLiteral("Text3"));
    add(dateCodes::headerDate, QStringLiteral("Text4"));
    add(dateCodes::headerStart, QStringLiteral("Text7"));
    add(dateCodes::headerEnd, QStringLiteral("Text6"));
}

} // namespace programming
