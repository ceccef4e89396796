// The control sheet's title rows, header-click sort and date button.
#include "measurement_control/ControlSheet.h"

#include "files/ControlFile.h"
#include "measurement_control/ControlDatePicker.h"
#include "measurement_control/ControlRules.h"
#include "platform/grid/DataGrid.h"
#include "sheets/TitleRowOptions.h"
#include "shell/DatePickerWindow.h"
#include "shell/HeaderSort.h"
#include "shell/Suite.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace measurement_control {

namespace {

namespace file = files::controlFile;

// The column group showing a column: the activity's columns, one group per period, then "S/N"
// and "Observações".
int groupOf(int column)
{
    if (column < file::firstPeriod)
        return 0;
    if (column < file::flag)
        return (column - file::firstPeriod) / 2 + 1;
    return file::periodCount + 1;
}

} // namespace

void ControlSheet::connectTitlesAndViews()
{
    const auto option = [this](const char* name) {
        return optionsArea->findChild<QAbstractButton*>(QLatin1String(name));
    };
    titleOptions = new sheets::TitleRowOptions(
        {.grid = rowsGrid,
         .titles = {.item = file::item, .services = file::services, .unit = file::unit},
         .lock = {.kind = file::kind,
                  .service = file::services,
                  .item = file::item,
                  .firstLocked = file::firstPeriod,
                  .lastLocked = file::columnCount - 3,
                  .sectionOf = groupOf},
         .modeButton = modeButton,
         .tallerRows = option("SSCommand3"),
         .shorterRows = option("SSCommand4"),
         .lockOption = option("SSCheck3"),
         .header = headerControl,
         .modeField = file::header::modeCaption,
         .rowOperations = rowOperations,
         .messageTitle = messageTitle},
        this);
    // "Observações" neither sorts nor changes the sort state; a failed read is said by Data1.
    connect(rowsGrid, &platform::grid::DataGrid::headerClicked, this, [this](int column) {
        shell::sortByHeader(*rowsGrid, column, *itemControl, *sortState, file::itemTable,
                            {QStringLiteral("Observações")});
    });
    connect(dateButton, &QPushButton::clicked, this, [this] {
        shell::DatePicker(suite.windows, sheetDateCode,
                          shell::onScreen(*dateButton, dateButton->rect()), controlDatePickerKind);
    });
}

} // namespace measurement_control
