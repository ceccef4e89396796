#include "platform/workbook/NewWorkbook.h"

#include "platform/workbook/CellValue.h"
#include "platform/workbook/FileReplace.h"
#include "platform/workbook/Messages.h"

#include <QFile>
#include <xlsxwriter.h>

namespace platform::workbook {

namespace {

lxw_datetime dateTimeOf(const QVariant& value)
{
    const QDateTime moment = value.typeId() == QMetaType::QDateTime
                                 ? value.toDateTime()
                                 : QDateTime(value.toDate(), QTime(0, 0));
    const QDate date = moment.date();
    const QTime time = moment.time();
    return {date.year(), date.month(),  date.day(),
            time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
}

// `blank` is a plain format: the library writes a blank cell only when it has one; `date` the
// short date.
lxw_error writeCell(lxw_worksheet* worksheet, CellAddress address, const QVariant& value,
                    lxw_format* blank, lxw_format* date)
{
    const auto row = lxw_row_t(address.row);
    const auto column = lxw_col_t(address.column);
    switch (cellKind(value)) {
    case CellKind::Empty:
        return worksheet_write_blank(worksheet, row, column, blank);
    case CellKind::Boolean:
        return worksheet_write_boolean(worksheet, row, column, value.toBool(), nullptr);
    case CellKind::Number:
        return worksheet_write_number(worksheet, row, column, value.toDouble(), nullptr);
    case CellKind::Text:
        return worksheet_write_string(worksheet, row, column, value.toString().toUtf8().constData(),
                                      nullptr);
    case CellKind::Date: {
        lxw_datetime moment = dateTimeOf(value);
        return worksheet_write_datetime(worksheet, row, column, &moment, date);
    }
    }
    return LXW_NO_ERROR;
}

} // namespace

int NewWorkbook::addSheet(const QString& name)
{
    sheets.append({name, {}});
    return int(sheets.size() - 1);
}

bool NewWorkbook::setCell(int sheet, CellAddress address, const QVariant& value)
{
    if (sheet < 0 || sheet >= sheets.size() || address.row < 0 || address.row >= maxRows ||
        address.column < 0 || address.column >= maxColumns)
        return false;
    sheets[sheet].cells[{address.row, address.column}] = value;
    return true;
}

bool NewWorkbook::setCell(int sheet, QStringView cellName, const QVariant& value)
{
    const auto address = parseCellName(cellName);
    return address && setCell(sheet, *address, value);
}

bool NewWorkbook::save(const QString& path, QString* error) const
{
    QList<Sheet> written = sheets;
    if (written.isEmpty())
        written.append({QStringLiteral("Planilha1"), {}});
    for (const Sheet& sheet : written)
        for (const auto& [address, value] : sheet.cells) {
            const QString problem = cellValueProblem({address.first, address.second}, value);
            if (!problem.isEmpty())
                return messages::fail(error, problem);
        }

    QString failure;
    QString badName;
    const bool saved = writeThroughTemporary(
        path,
        [&](const QString& temporaryPath) {
            lxw_workbook* workbook = workbook_new(QFile::encodeName(temporaryPath).constData());
            if (!workbook)
                return false;
            lxw_format* blank = workbook_add_format(workbook);
            lxw_format* date = workbook_add_format(workbook);
            if (date)
                format_set_num_format_index(date, 14);
            bool ok = blank != nullptr && date != nullptr;
            for (const Sheet& sheet : written) {
                const QByteArray name = sheet.name.toUtf8();
                lxw_worksheet* worksheet = nullptr;
                if (workbook_validate_sheet_name(workbook, name.constData()) == LXW_NO_ERROR)
                    worksheet = workbook_add_worksheet(workbook, name.constData());
                if (!worksheet) {
                    badName = messages::invalidSheetName(sheet.name);
                    ok = false;
                    break;
                }
                for (const auto& [address, value] : sheet.cells)
                    ok = ok && writeCell(worksheet, {address.first, address.second}, value, blank,
                                         date) == LXW_NO_ERROR;
            }
            // Closing frees the workbook whatever happened; it writes the temporary file.
            return workbook_close(workbook) == LXW_NO_ERROR && ok;
        },
        &failure);
    return saved || messages::fail(error, badName.isEmpty() ? failure : badName);
}

} // namespace platform::workbook
