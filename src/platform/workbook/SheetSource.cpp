/*
 * Presents one sheet of a workbook as a grid model with one current record, whose pending edits
 * stay in `edits` until writeRecord() puts them into the workbook and saves it. A reading goes
 * through read(), which opens the workbook and the sheet without touching the model, and then
 * show(), which resets the model onto the result; open() always shows, even an empty result, while
 * replace() shows only a reading that succeeded. Every move to another record passes through go(),
 * which writes the pending record first and refuses the move if that write fails. A new record
 * lives only in the table until it is written, and one left without any value is dropped instead
 * of appended.
 */
#include "platform/workbook/SheetSource.h"

#include "platform/database/Database.h"
#include "platform/locale/Numbers.h"
#include "platform/workbook/CellValue.h"
#include "platform/workbook/Messages.h"

#include <algorithm>
#include <iterator>

namespace platform::workbook {

namespace {

// A record the workbook keeps a row for: one without any value leaves none.
bool holdsValue(const QVariantList& record)
{
    return std::any_of(record.cbegin(), record.cend(),
                       [](const QVariant& value) { return cellKind(value) != CellKind::Empty; });
}

} // namespace

SheetSource::SheetSource(QObject* parent) : RecordModel(parent)
{
}

// A new record left without a value goes, as the workbook would not keep it.
void SheetSource::dropNewRecord()
{
    // The new record is always the current one, so its row is the one removed; the last remaining
    // record then becomes current, or -1 when none is left.
    const int row = current;
    // Edits and the adding flag are cleared before the removal is signalled, so isRecordEdited()
    // is already false for anything answering that signal.
    edits.clear();
    adding = false;
    beginRemoveRows({}, row, row);
    table.rows.removeRow(row);
    endRemoveRows();
    setCurrent(recordCount() > 0 ? recordCount() - 1 : -1);
}

void SheetSource::cancelRecord()
{
    // A new record is dropped outright; for an existing one only the edits go, and views redraw
    // the row so valueAt() falls back to the stored values.
    if (adding) {
        dropNewRecord();
        return;
    }
    edits.clear();
    if (current >= 0)
        emit dataChanged(index(current, 0), index(current, columnCount() - 1));
}

// The sheet read whole, or nothing with the reason in `error` and `tooLarge` set for a sheet
// past a read limit.
std::optional<SheetSource::Reading> SheetSource::read(const QString& path, const QString& sheet,
                                                      const ReadProgress& progress)
{
    // Both are reset first, so lastError() and refusedAsTooLarge() describe only this reading.
    tooLarge = false;
    error.clear();
    std::optional<Workbook> opened = Workbook::open(path, &error);
    if (!opened)
        return std::nullopt;
    if (book)
        opened->keepLearned(*book);
    if (!opened->hasSheet(sheet)) {
        error = messages::missingSheet(path, sheet);
        return std::nullopt;
    }
    // `tooLarge` is handed to the reader, so that a refusal for size can be told apart from other
    // failures.
    std::optional<SheetTable> table = opened->readSheet(sheet, &error, progress, &tooLarge);
    if (!table)
        return std::nullopt;
    return Reading{std::move(*opened), std::move(*table)};
}

// Shows what was read, or nothing at all.
void SheetSource::show(const QString& sheet, std::optional<Reading> reading)
{
    // clear() runs inside the reset, so a missing reading leaves the source empty; otherwise the
    // first record becomes current, or -1 when the sheet has no records.
    beginResetModel();
    clear();
    if (reading) {
        book = std::move(reading->book);
        sheetName = sheet;
        table = std::move(reading->table);
        current = table.recordCount() == 0 ? -1 : 0;
    }
    endResetModel();
    // These are sent even when nothing was read, so that listeners learn the source is now empty.
    emit currentRecordChanged(current);
    emit repositioned();
}

bool SheetSource::open(const QString& path, const QString& connect, const QString& sheet,
                       QString* why, const ReadProgress& progress)
{
    Q_UNUSED(connect)
    std::optional<Reading> reading = read(path, sheet, progress);
    // This is taken before the reading is moved into show().
    const bool opened = reading.has_value();
    show(sheet, std::move(reading));
    if (why)
        *why = error;
    return opened;
}

bool SheetSource::replace(const QString& path, const QString& sheet, QString* why,
                          const ReadProgress& progress)
{
    std::optional<Reading> reading;
    // The shown sheet's pending record is written first. If that write fails, nothing is read, the
    // result is false, and `why` receives the reason that writeRecord() left in `error`; if the
    // read fails, show() is skipped and the old sheet stays.
    if (writeRecord())
        reading = read(path, sheet, progress);
    const bool replaced = reading.has_value();
    if (replaced)
        show(sheet, std::move(reading));
    if (why)
        *why = error;
    return replaced;
}

void SheetSource::clear()
{
    // Sends no model signals; both callers wrap it in a reset.
    book.reset();
    sheetName.clear();
    table = {};
    current = -1;
    edits.clear();
    adding = false;
}

int SheetSource::fieldIndex(const QString& field) const
{
    return platform::db::nameIndex(table.fields, field);
}

QVariant SheetSource::valueAt(int row, int field) const
{
    // Out-of-range positions read as an invalid value; this covers currentValues() with no current
    // record or with a field the sheet lacks (fieldIndex -1).
    if (row < 0 || row >= recordCount() || field < 0 || field >= table.fields.size())
        return {};
    // Pending edits hide stored values only on the current record.
    if (row == current && edits.contains(field))
        return edits.value(field);
    return table.value(row, field);
}

std::optional<CellFault> SheetSource::faultAt(int row, int field) const
{
    // An edited cell reports no fault, because its pending value replaces whatever the stored cell
    // held.
    if (row == current && edits.contains(field))
        return std::nullopt;
    return table.faults.at(row, field);
}

QVariantList SheetSource::currentValues(const QStringList& names) const
{
    QVariantList values;
    for (const QString& name : names)
        values.append(valueAt(current, fieldIndex(name)));
    return values;
}

bool SheetSource::go(int row)
{
    // Staying on the same record needs no write, so its pending edits are kept.
    if (row == current)
        return true;
    // When the write fails, the record stays current and keeps its edits.
    if (!writeRecord())
        return false;
    setCurrent(row);
    return true;
}

void SheetSource::setCurrent(int row)
{
    current = row;
    emit currentRecordChanged(current);
    emit repositioned();
}

bool SheetSource::moveFirst()
{
    return recordCount() > 0 && go(0);
}

bool SheetSource::moveNext()
{
    // With no current record (-1) and records present, this moves to record 0.
    return current + 1 < recordCount() && go(current + 1);
}

bool SheetSource::movePrevious()
{
    return current > 0 && go(current - 1);
}

bool SheetSource::moveLast()
{
    return recordCount() > 0 && go(recordCount() - 1);
}

void SheetSource::moveToRecord(int row)
{
    // A row out of range is ignored, and the result of go() is dropped.
    if (row >= 0 && row < recordCount())
        go(row);
}

bool SheetSource::writeRecord()
{
    // It is emitted before isRecordEdited() is checked, so edits made in answer to it are part of
    // this write.
    emit aboutToWriteRecord();
    if (!book || !isRecordEdited())
        return true;
    QString problem;
    bool written = true;
    if (adding) {
        // The blank row placed by addRecord(), with the edits laid over it, is the full record to
        // append.
        QVariantList record = table.record(current);
        for (auto edit = edits.cbegin(); edit != edits.cend(); ++edit)
            record[edit.key()] = edit.value();
        if (!holdsValue(record)) {
            dropNewRecord();
            return true;
        }
        written = book->appendRecords(sheetName, {record}, &problem);
    } else {
        // Record 0 sits on sheet row 1, because row 0 names the fields; for example, current 2 and
        // field 4 set CellAddress{3, 4}. The loop stops at the first failure.
        for (auto edit = edits.cbegin(); written && edit != edits.cend(); ++edit)
            written = book->setCell(sheetName, CellAddress{current + 1, edit.key()}, edit.value(),
                                    &problem);
    }
    if (written)
        written = book->save(&problem);
    // Failing either step undoes the workbook's unsaved changes but keeps `edits`, so the record
    // stays pending and can be written again or cancelled.
    if (!written) {
        book->discardChanges();
        error = problem;
        emit failed(problem);
        return false;
    }
    // The table takes the values only after a successful save, and the faults of the overwritten
    // cells go with it.
    for (auto edit = edits.cbegin(); edit != edits.cend(); ++edit) {
        table.rows.setValue(current, edit.key(), edit.value());
        table.faults.remove(current, edit.key());
    }
    edits.clear();
    adding = false;
    error.clear();
    emit dataChanged(index(current, 0), index(current, columnCount() - 1));
    return true;
}

int SheetSource::addRecord()
{
    if (!book || !writeRecord())
        return -1;
    const int row = recordCount();
    beginInsertRows({}, row, row);
    // The blank row exists only in the table; it reaches the workbook through writeRecord().
    table.rows.appendRow(0);
    endInsertRows();
    adding = true;
    setCurrent(row);
    return row;
}

bool SheetSource::appendRecords(const QStringList& names, const QList<QVariantList>& records,
                                QString* why)
{
    // Each refusal stores its reason in both lastError() and `why`.
    const auto refuse = [this, why](const QString& problem) {
        error = problem;
        if (why)
            *why = problem;
        return false;
    };
    if (!book)
        return refuse(QStringLiteral("Nenhuma planilha está aberta."));
    // writeRecord() has already put its reason into `error`.
    if (!writeRecord())
        return refuse(error);
    QList<int> positions;
    // Every name is resolved before anything is written, so a single unknown column appends
    // nothing.
    for (const QString& name : names) {
        const int field = fieldIndex(name);
        if (field < 0)
            return refuse(
                QStringLiteral("A planilha \"%1\" não tem a coluna \"%2\".").arg(sheetName, name));
        positions.append(field);
    }
    QList<QVariantList> laidOut;
    laidOut.reserve(records.size());
    for (const QVariantList& record : records) {
        // Each record is laid out in the sheet's column order, and unnamed columns stay invalid.
        // For example, fields [A, B, C], names [C, A] and record [1, 2] give [2, empty, 1]; values
        // past the names are ignored.
        QVariantList row(table.fields.size());
        for (int at = 0; at < positions.size() && at < record.size(); ++at)
            row[positions[at]] = record[at];
        laidOut.append(row);
    }
    QString problem;
    // Saving happens only after the append succeeds, and a failure of either step discards both.
    if (!book->appendRecords(sheetName, laidOut, &problem) || !book->save(&problem)) {
        book->discardChanges();
        return refuse(problem);
    }
    // A record without any value left no row.
    QList<QVariantList> added;
    std::copy_if(laidOut.cbegin(), laidOut.cend(), std::back_inserter(added), holdsValue);
    if (added.isEmpty())
        return true;
    // The range covers the new rows only; for example, 5 records and 3 added give rows 5 to 7, and
    // row 7 then becomes current.
    beginInsertRows({}, recordCount(), recordCount() + int(added.size()) - 1);
    for (const QVariantList& record : added)
        table.rows.appendRow(0, record);
    endInsertRows();
    error.clear();
    setCurrent(recordCount() - 1);
    return true;
}

int SheetSource::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so only the invalid root has children.
    return parent.isValid() ? 0 : recordCount();
}

int SheetSource::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(table.fields.size());
}

QVariant SheetSource::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return valueAt(index.row(), index.column());
}

bool SheetSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= recordCount() ||
        index.column() >= columnCount())
        return false;
    // Editing another row first moves there, which writes the previous record; if that write
    // fails, the edit is refused.
    if (!go(index.row()))
        return false;
    // typedValue() looks at the cell as it reads now, pending edits included.
    edits.insert(index.column(), typedValue(index.row(), index.column(), value));
    emit dataChanged(index, index);
    return true;
}

// A number typed into an empty cell goes in as a number, as a spreadsheet takes it; the grid
// hands over its text. Text typed over text stays text.
QVariant SheetSource::typedValue(int row, int field, const QVariant& value) const
{
    // Only text typed into a cell that reads empty is tried as a number; for example, "12" in an
    // empty cell is stored as 12.0, while "12" typed over "abc" stays text.
    if (value.typeId() != QMetaType::QString || cellKind(valueAt(row, field)) != CellKind::Empty)
        return value;
    const std::optional<double> number = platform::readNumber(value.toString());
    return number ? QVariant(*number) : value;
}

Qt::ItemFlags SheetSource::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

QVariant SheetSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return table.fields.at(section);
}

} // namespace platform::workbook

#include "moc_SheetSource.cpp"
