#include "platform/workbook/NewWorkbook.h"

#include "platform/workbook/CellValue.h"
#include "platform/workbook/FileReplace.h"
#include "platform/workbook/Messages.h"

#include <QFile>
#include <utility>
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

// A workbook the library writes into a file: its sheets added by name, its cells written with
// the workbook's two formats, and the file written when it closes. Row by row, the library
// writes each row out as the next one starts and keeps no table of shared texts.
class LibraryWorkbook {
  public:
    LibraryWorkbook(const QString& path, bool rowByRow)
    {
        lxw_workbook_options options{};
        options.constant_memory = rowByRow ? LXW_TRUE : LXW_FALSE;
        book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!book)
            return;
        blank = workbook_add_format(book);
        // A format like the workbook's default shares its index but never keeps it: the
        // library would look it up anew for every blank cell it writes.
        if (blank)
            blank->xf_index = lxw_format_get_xf_index(blank);
        date = workbook_add_format(book);
        if (date)
            format_set_num_format_index(date, 14);
    }
    ~LibraryWorkbook() { close(); }
    LibraryWorkbook(const LibraryWorkbook&) = delete;
    LibraryWorkbook& operator=(const LibraryWorkbook&) = delete;

    // Nothing, with `badName` set, for a name the workbook format refuses.
    lxw_worksheet* addSheet(const QString& name, QString* badName)
    {
        const QByteArray utf8 = name.toUtf8();
        lxw_worksheet* sheet = nullptr;
        if (book && blank && date &&
            workbook_validate_sheet_name(book, utf8.constData()) == LXW_NO_ERROR)
            sheet = workbook_add_worksheet(book, utf8.constData());
        if (!sheet && book && blank && date)
            *badName = messages::invalidSheetName(name);
        return sheet;
    }
    bool write(lxw_worksheet* sheet, CellAddress address, const QVariant& value)
    {
        return writeCell(sheet, address, value, blank, date) == LXW_NO_ERROR;
    }
    // Closing frees the workbook whatever happened; it writes the file.
    bool close()
    {
        lxw_workbook* closing = std::exchange(book, nullptr);
        return closing && workbook_close(closing) == LXW_NO_ERROR;
    }

  private:
    lxw_workbook* book = nullptr;
    lxw_format* blank = nullptr;
    lxw_format* date = nullptr;
};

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
            LibraryWorkbook workbook(temporaryPath, false);
            bool ok = true;
            for (const Sheet& sheet : written) {
                lxw_worksheet* worksheet = workbook.addSheet(sheet.name, &badName);
                ok = worksheet != nullptr;
                for (auto cell = sheet.cells.cbegin(); ok && cell != sheet.cells.cend(); ++cell)
                    ok = workbook.write(worksheet, {cell->first.first, cell->first.second},
                                        cell->second);
                if (!ok)
                    break;
            }
            return workbook.close() && ok;
        },
        &failure);
    return saved || messages::fail(error, badName.isEmpty() ? failure : badName);
}

bool writeRowByRow(const QString& path, const QString& sheetName, int rowCount,
                   const std::function<QVariantList(int row)>& rowAt, QString* error)
{
    QString failure;
    QString refusal; // of the sheet's name or of a value
    const bool saved = writeThroughTemporary(
        path,
        [&](const QString& temporaryPath) {
            LibraryWorkbook workbook(temporaryPath, true);
            lxw_worksheet* sheet = workbook.addSheet(sheetName, &refusal);
            bool ok = sheet != nullptr;
            // Past the last row or column a cell is left out, as setCell() leaves it.
            for (int row = 0; ok && row < qMin(rowCount, maxRows); ++row) {
                const QVariantList values = rowAt(row);
                for (int column = 0; ok && column < qMin(int(values.size()), maxColumns);
                     ++column) {
                    refusal = cellValueProblem({row, column}, values[column]);
                    ok = refusal.isEmpty() && workbook.write(sheet, {row, column}, values[column]);
                }
            }
            return workbook.close() && ok;
        },
        &failure);
    return saved || messages::fail(error, refusal.isEmpty() ? failure : refusal);
}

} // namespace platform::workbook
