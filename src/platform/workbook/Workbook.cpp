#include "platform/workbook/Workbook.h"

#include "platform/workbook/AppendablePart.h"
#include "platform/workbook/CellValue.h"
#include "platform/workbook/DateCells.h"
#include "platform/workbook/FileReplace.h"
#include "platform/workbook/Messages.h"
#include "platform/workbook/PackageParts.h"
#include "platform/workbook/SheetXml.h"
#include "platform/workbook/ZipArchive.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>

namespace platform::workbook {

namespace {

// The progress is looked at every so many cells.
constexpr int progressStride = 4096;

std::optional<package::SharedStrings> sharedStringsOf(const zip::Reader& reader,
                                                      const QString& part, Excess& excess)
{
    if (part.isEmpty() || !reader.contains(part))
        return package::SharedStrings();
    const auto stream = reader.stream(part);
    if (!stream)
        return std::nullopt;
    auto strings = package::readSharedStrings(*stream, stream->steps(), excess);
    if (stream->excess() != Excess::None)
        excess = stream->excess();
    const bool sound = stream->finish();
    return strings && sound ? strings : std::nullopt;
}

// The whole text of a sheet and its layout, for rewriting it.
struct LoadedSheet {
    package::DecodedXml xml;
    sheet::Layout layout;
};

std::optional<LoadedSheet> loadSheet(const zip::Reader& reader, const QString& sharedPart,
                                     const QString& sheetPart)
{
    if (!reader.isOpen())
        return std::nullopt;
    Excess excess = Excess::None;
    const auto sharedStrings = sharedStringsOf(reader, sharedPart, excess);
    const auto bytes = sharedStrings ? reader.read(sheetPart, maxStreamedPartBytes) : std::nullopt;
    if (!bytes)
        return std::nullopt;
    LoadedSheet loaded;
    loaded.xml = package::decodeXml(*bytes);
    auto layout = sheet::parse(loaded.xml.text, *sharedStrings);
    if (!layout)
        return std::nullopt;
    loaded.layout = std::move(*layout);
    return loaded;
}

// The whole text of a sheet laid out by the outline its walk left, for records that go below
// all its rows; nothing when the text is not the one walked, as far as its tags show.
std::optional<LoadedSheet> outlinedSheet(const zip::Reader& reader, const QString& sheetPart,
                                         const sheet::Layout& outline)
{
    const auto bytes = reader.read(sheetPart, maxStreamedPartBytes);
    if (!bytes)
        return std::nullopt;
    LoadedSheet loaded{package::decodeXml(*bytes), outline};
    if (!package::keepsUtf8(loaded.xml) || !sheet::placeOutline(loaded.layout, loaded.xml.text))
        return std::nullopt;
    return loaded;
}

// How a walk through a sheet ended; for a refused one, past which limit.
struct WalkEnd {
    sheet::Walk walk = sheet::Walk::Damaged;
    Excess excess = Excess::None;
};

// The sheet's cells handed to `visit` as its part streams out of the zip, never the whole part
// in memory; `progress` hears the share of the part read so far.
WalkEnd walkSheet(const QString& path, const QString& sharedPart, const QString& sheetPart,
                  const sheet::CellVisit& visit, const ReadProgress& progress,
                  const sheet::DateStyleIndexes& dateStyles = {}, sheet::Layout* outline = nullptr)
{
    const zip::Reader reader(path);
    WalkEnd end;
    const auto sharedStrings =
        reader.isOpen() ? sharedStringsOf(reader, sharedPart, end.excess) : std::nullopt;
    if (!sharedStrings)
        return {end.excess == Excess::None ? sheet::Walk::Damaged : sheet::Walk::Refused,
                end.excess};
    const auto stream = reader.stream(sheetPart);
    if (!stream)
        return end;
    int shown = -1;
    int untilLook = 0;
    const auto tell = [&](int percent) {
        if (progress && percent != shown)
            progress(percent);
        shown = percent;
    };
    tell(0);
    const qint64 size = qMax<qint64>(stream->size(), 1);
    QXmlStreamReader xml(stream.get());
    end.walk = sheet::walk(
        xml, *sharedStrings,
        [&](CellAddress address, const QVariant& value, const CellFault* fault) {
            if (++untilLook == progressStride) {
                untilLook = 0;
                // The stated size may lie; the end is told once it is reached.
                tell(int(qMin<qint64>(99, stream->unpacked() * 100 / size)));
            }
            return visit(address, value, fault);
        },
        stream->steps(), end.excess, dateStyles, outline);
    // The stream cut short past a limit leaves the reader at a premature end.
    if (stream->excess() != Excess::None)
        return {sheet::Walk::Refused, stream->excess()};
    if (end.walk != sheet::Walk::Done)
        return end;
    if (!stream->finish())
        return {sheet::Walk::Damaged, Excess::None};
    tell(100);
    return end;
}

// The value as the sheet gives it back once written.
QVariant storedValue(const QVariant& value)
{
    switch (cellKind(value)) {
    case CellKind::Empty:
        return {};
    case CellKind::Boolean:
        return value.toBool();
    case CellKind::Number:
        return value.toDouble();
    case CellKind::Text:
        return value.toString();
    case CellKind::Date:
        return value;
    }
    return {};
}

bool holdsDate(const std::map<std::pair<int, int>, QVariant>& cells,
               const AppendedRecords& appended)
{
    for (const auto& [address, value] : cells)
        if (cellKind(value) == CellKind::Date)
            return true;
    for (const QVariantList& record : appended.records)
        for (const QVariant& value : record)
            if (cellKind(value) == CellKind::Date)
                return true;
    return false;
}

using CellChanges = std::map<std::pair<int, int>, QVariant>;

// Builds the table of a sheet cell by cell as they are read, within the limits. The sheet gives
// its cells row by row: each row is gathered and then appended to the table's rows whole, so that
// a column of one kind stays so. A cell of an earlier row (a change not yet saved) is set in
// place. The table is cut to the last value at the end.
class TableBuilder {
  public:
    bool add(CellAddress address, const QVariant& value)
    {
        const bool empty = cellKind(value) == CellKind::Empty;
        // A cell of the names row counts even when empty: it is how a sheet declares an
        // unnamed column that holds no value yet.
        if (address.row == 0)
            namesWidth = qMax(namesWidth, address.column + 1);
        if (empty) {
            if (address.row == gatheredRow && address.column < gathered.size())
                gathered[address.column] = QVariant();
            else if (address.row < rows.rowCount() && address.column < rows.columnCount())
                rows.setValue(address.row, address.column, QVariant());
            return true;
        }
        if (!takePlace(address, value.typeId() == QMetaType::QString ? value.toString().size() : 0))
            return false;
        if (address.row != gatheredRow)
            gather(address.row);
        if (address.row < rows.rowCount()) {
            widen(address.column + 1);
            rows.setValue(address.row, address.column, value);
            return true;
        }
        if (gathered.size() <= address.column)
            gathered.resize(address.column + 1);
        gathered[address.column] = value;
        return true;
    }

    // A cell read as empty for want of a value takes a place as a value does; the names row
    // keeps none.
    bool addFault(CellAddress address, const CellFault& fault)
    {
        if (!takePlace(address, fault.error.size()))
            return false;
        if (address.row > 0)
            faults.add(address.row - 1, address.column, fault);
        return true;
    }

    // A change not yet saved, over whatever the cell held.
    bool replace(CellAddress address, const QVariant& value)
    {
        if (address.row > 0)
            replaced.emplace_back(address.row - 1, address.column);
        return add(address, value);
    }

    std::optional<SheetTable> finish()
    {
        gather(-1);
        faults.settle();
        for (const auto& [record, field] : replaced)
            faults.remove(record, field);
        int width = qMax(namesWidth, faults.fieldEnd());
        int height = faults.recordEnd() > 0 ? faults.recordEnd() + 1 : 0;
        while (rows.rowCount() < height)
            rows.appendRow(0);
        for (int row = 0; row < rows.rowCount(); ++row)
            for (int column = rows.columnCount() - 1; column >= 0; --column)
                if (rows.hasValue(row, column)) {
                    width = qMax(width, column + 1);
                    height = qMax(height, row + 1);
                    break;
                }
        SheetTable table;
        if (width == 0)
            return table;
        if (qint64(qMax(height, 1)) * width > maxTableCells) {
            refuse(Excess::TableSize);
            return std::nullopt;
        }
        widen(width);
        for (int column = 0; column < width; ++column) {
            const QString name = rows.value(0, column).toString();
            const bool taken = table.fields.contains(name, Qt::CaseInsensitive);
            table.fields.append(name.isEmpty() || taken ? QStringLiteral("F%1").arg(column + 1)
                                                        : name);
        }
        // The rows move into the table rather than being copied, so the read never holds two
        // copies of the sheet; columns past the width hold no value.
        while (rows.rowCount() > qMax(height, 1))
            rows.removeRow(rows.rowCount() - 1);
        if (rows.rowCount() > 0)
            rows.removeRow(0);
        rows.squeeze();
        table.rows = std::move(rows);
        table.faults = std::move(faults);
        return table;
    }

    // The limit a refused cell or table went past.
    Excess excess() const { return passed; }

  private:
    // Counts a cell that holds something against the table's limits: its place widens the
    // table, its text adds to the table's text.
    bool takePlace(CellAddress address, qsizetype text)
    {
        if (address.row >= maxTableRows)
            return refuse(Excess::TableSize);
        lastRow = qMax(lastRow, address.row);
        lastColumn = qMax(lastColumn, address.column);
        if (qint64(lastRow + 1) * qMax(lastColumn + 1, namesWidth) > maxTableCells)
            return refuse(Excess::TableSize);
        textLength += text;
        if (textLength > maxTableTextLength)
            return refuse(Excess::TableText);
        return true;
    }

    bool refuse(Excess limit)
    {
        passed = limit;
        return false;
    }

    // Appends the gathered row, with empty rows up to it, and starts gathering `next`.
    void gather(int next)
    {
        if (gatheredRow >= 0) {
            widen(int(gathered.size()));
            while (rows.rowCount() < gatheredRow)
                rows.appendRow(0);
            rows.appendRow(0, gathered);
            gathered.clear();
        }
        gatheredRow = next >= rows.rowCount() ? next : -1;
    }

    void widen(int width)
    {
        if (width > rows.columnCount())
            rows.addColumns(width - rows.columnCount());
    }

    platform::db::RowStore rows; // the sheet's rows from the names row on
    QVariantList gathered;       // the cells of row gatheredRow, not yet in rows
    int gatheredRow = -1;
    int namesWidth = 0;
    int lastRow = -1;
    int lastColumn = -1;
    qint64 textLength = 0;
    Excess passed = Excess::None;
    CellFaults faults;
    std::vector<std::pair<int, int>> replaced; // by record and field
};

} // namespace

namespace {

using FaultCell = std::pair<int, int>; // record, field

template <typename Place> FaultCell cellOf(const Place& place)
{
    return {place.record, place.field};
}

} // namespace

void CellFaults::add(int record, int field, const CellFault& fault)
{
    int error = -1;
    if (fault.kind == CellFault::Kind::Error) {
        error = int(errors.indexOf(fault.error));
        if (error < 0) {
            error = int(errors.size());
            errors.append(fault.error);
        }
    }
    places.push_back({record, field, error});
}

void CellFaults::remove(int record, int field)
{
    const auto found = std::lower_bound(
        places.begin(), places.end(), FaultCell(record, field),
        [](const Place& place, const FaultCell& cell) { return cellOf(place) < cell; });
    if (found != places.end() && cellOf(*found) == FaultCell(record, field))
        places.erase(found);
}

void CellFaults::settle()
{
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return cellOf(a) < cellOf(b); });
    // Of equal places the last is the one the sheet gave last.
    const auto kept =
        std::unique(places.rbegin(), places.rend(),
                    [](const Place& a, const Place& b) { return cellOf(a) == cellOf(b); });
    places.erase(places.begin(), kept.base());
    places.shrink_to_fit();
}

std::optional<CellFault> CellFaults::at(int record, int field) const
{
    const auto found = std::lower_bound(
        places.begin(), places.end(), FaultCell(record, field),
        [](const Place& place, const FaultCell& cell) { return cellOf(place) < cell; });
    if (found == places.end() || cellOf(*found) != FaultCell(record, field))
        return std::nullopt;
    if (found->error < 0)
        return CellFault{CellFault::Kind::UnsavedFormula, {}};
    return CellFault{CellFault::Kind::Error, errors.at(found->error)};
}

int CellFaults::recordEnd() const
{
    return places.empty() ? 0 : places.back().record + 1;
}

int CellFaults::fieldEnd() const
{
    int end = 0;
    for (const Place& place : places)
        end = qMax(end, place.field + 1);
    return end;
}

QVariantList SheetTable::record(int record) const
{
    QVariantList values;
    values.reserve(fields.size());
    for (int field = 0; field < fields.size(); ++field)
        values.append(value(record, field));
    return values;
}

QList<QVariantList> SheetTable::records() const
{
    QList<QVariantList> all;
    all.reserve(recordCount());
    for (int row = 0; row < recordCount(); ++row)
        all.append(record(row));
    return all;
}

std::optional<Workbook> Workbook::open(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        messages::fail(error, messages::missingFile(path));
        return std::nullopt;
    }
    if (!info.isFile()) {
        messages::fail(error, messages::folderNotFile(path));
        return std::nullopt;
    }
    // A file marked unreadable is refused whoever runs the program, as the data files are.
    constexpr QFileDevice::Permissions anyRead =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!info.isReadable() || !(info.permissions() & anyRead)) {
        messages::fail(error, messages::cannotRead(path));
        return std::nullopt;
    }
    const zip::Reader reader(path);
    const auto parts =
        reader.isOpen()
            ? package::readWorkbookParts([&](const QString& part) { return reader.read(part); })
            : std::nullopt;
    if (!parts) {
        messages::fail(error, messages::notAWorkbook(path));
        return std::nullopt;
    }
    Workbook workbook;
    workbook.filePath = path;
    workbook.sharedStringsPart = parts->sharedStringsPart;
    workbook.stylesPart = parts->stylesPart;
    // Styles that cannot be read show no dates: the cells keep their day numbers.
    const auto stylesXml =
        parts->stylesPart.isEmpty() ? std::nullopt : reader.read(parts->stylesPart);
    if (const auto styles = stylesXml ? dates::readDateStyles(*stylesXml) : std::nullopt) {
        workbook.dateStyles = styles->indexes;
        workbook.shortDateStyle = styles->shortDate;
    }
    for (const auto& sheet : parts->sheets)
        workbook.sheets.append({sheet.name, sheet.part});
    return workbook;
}

QStringList Workbook::sheetNames() const
{
    QStringList names;
    for (const SheetEntry& sheet : sheets)
        names.append(sheet.name);
    return names;
}

bool Workbook::hasSheet(const QString& name) const
{
    return sheetIndex(name) >= 0;
}

int Workbook::sheetIndex(const QString& name) const
{
    for (int i = 0; i < sheets.size(); ++i)
        if (sheets[i].name == name)
            return i;
    return -1;
}

std::optional<SheetTable> Workbook::readSheet(const QString& sheet, QString* error,
                                              const ReadProgress& progress, bool* tooLarge) const
{
    if (tooLarge)
        *tooLarge = false;
    const int index = sheetIndex(sheet);
    if (index < 0) {
        messages::fail(error, messages::missingSheet(filePath, sheet));
        return std::nullopt;
    }
    if (!QFileInfo::exists(filePath)) {
        messages::fail(error, messages::missingFile(filePath));
        return std::nullopt;
    }
    TableBuilder builder;
    const FileStamp read = stamp();
    int lastValue = -1;
    sheet::Layout outline;
    const WalkEnd walked = walkSheet(
        filePath, sharedStringsPart, sheets[index].part,
        [&](CellAddress address, const QVariant& value, const CellFault* fault) {
            if (fault || cellKind(value) != CellKind::Empty)
                lastValue = qMax(lastValue, address.row);
            return builder.add(address, value) && (!fault || builder.addFault(address, *fault));
        },
        progress, dateStyles, &outline);
    bool fits = walked.walk == sheet::Walk::Done;
    const auto found = changes.find(index);
    if (fits && found == changes.end()) {
        KnownSheet& learned = known[index];
        if (!(learned.stamp == read))
            learned = {read, {}, {}, {}};
        learned.lastValueRow = lastValue;
        learned.outline = std::make_shared<const sheet::Layout>(std::move(outline));
    }
    if (fits && found != changes.end()) {
        const AppendedRecords& appended = found->second.appended;
        for (int row = appended.firstRow; fits && row < appended.endRow(); ++row) {
            const QVariantList& record = *appended.recordOf(row);
            for (int column = 0; fits && column < record.size(); ++column)
                if (cellKind(record[column]) != CellKind::Empty)
                    fits = builder.replace({row, column}, storedValue(record[column]));
        }
        for (const auto& [address, value] : found->second.cells)
            fits = fits && builder.replace({address.first, address.second}, storedValue(value));
    }
    auto table = fits ? builder.finish() : std::nullopt;
    const bool damaged = walked.walk == sheet::Walk::Damaged;
    if (!table)
        messages::fail(error, damaged ? messages::notAWorkbook(filePath)
                                      : messages::sheetTooLarge(filePath, sheet,
                                                                walked.walk == sheet::Walk::Refused
                                                                    ? walked.excess
                                                                    : builder.excess()));
    if (tooLarge)
        *tooLarge = !table && !damaged;
    return table;
}

bool Workbook::setCell(const QString& sheet, CellAddress address, const QVariant& value,
                       QString* error)
{
    const int index = sheetIndex(sheet);
    if (index < 0)
        return messages::fail(error, messages::missingSheet(filePath, sheet));
    if (address.row < 0 || address.row >= maxRows || address.column < 0 ||
        address.column >= maxColumns)
        return messages::fail(error,
                              QStringLiteral("A planilha \"%1\" não tem a célula da linha %2, "
                                             "coluna %3.")
                                  .arg(sheet)
                                  .arg(address.row + 1)
                                  .arg(address.column + 1));
    const QString problem = cellValueProblem(address, value);
    if (!problem.isEmpty())
        return messages::fail(error, problem);
    SheetChanges& sheetChanges = changes[index];
    sheetChanges.cells[{address.row, address.column}] = value;
    if (cellKind(value) == CellKind::Empty)
        sheetChanges.lastValueRow.reset();
    else if (sheetChanges.lastValueRow)
        sheetChanges.lastValueRow = qMax(*sheetChanges.lastValueRow, address.row);
    return true;
}

void Workbook::keepLearned(const Workbook& earlier)
{
    if (earlier.filePath == filePath && earlier.sheets == sheets)
        known = earlier.known;
}

Workbook::FileStamp Workbook::stamp() const
{
    const QFileInfo info(filePath);
    if (!info.isFile())
        return {};
    return {info.size(), info.lastModified(), info.metadataChangeTime()};
}

// What was learned of the sheet, while the file is as it was then.
const Workbook::KnownSheet* Workbook::knownNow(int sheet) const
{
    const auto found = known.find(sheet);
    if (found == known.end() || found->second.stamp.size < 0 || !(found->second.stamp == stamp()))
        return nullptr;
    return &found->second;
}

// The changed sheet's part packed: the records appended to the part as this workbook last
// wrote it, when there are no other changes and they go below its rows; else the part rewritten
// whole, laid out by its reading's outline when they go below its rows, else read and laid out
// anew.
std::optional<PackedSheet> Workbook::packedSheet(const zip::Reader& reader, int sheet,
                                                 const SheetChanges& sheetChanges,
                                                 const QString& dateStyle) const
{
    const QString& part = sheets[sheet].part;
    const CellChanges& cells = sheetChanges.cells;
    const AppendedRecords& appended = sheetChanges.appended;
    const KnownSheet* learned = cells.empty() ? knownNow(sheet) : nullptr;
    if (learned && learned->part && learned->part->takes(appended))
        if (const auto stored = reader.stored(part))
            if (auto packed = learned->part->appended(*stored, appended, dateStyle))
                return packed;
    std::optional<LoadedSheet> loaded;
    if (learned && learned->outline && appended.firstRow >= learned->outline->rowEnd)
        loaded = outlinedSheet(reader, part, *learned->outline);
    if (!loaded)
        loaded = loadSheet(reader, sharedStringsPart, part);
    if (!loaded)
        return std::nullopt;
    const sheet::RewrittenSheet rewritten =
        sheet::rewrite(loaded->xml.text, loaded->layout, cells, appended, dateStyle);
    // Only the text as it stands in the part can be cut into pieces by its places.
    if (package::keepsUtf8(loaded->xml))
        return AppendablePart::pack(rewritten);
    const auto whole = zip::pack(package::encodeXml(rewritten.text, loaded->xml), true);
    return whole ? std::optional(PackedSheet{zip::wholeEntry(*whole), std::nullopt}) : std::nullopt;
}

std::optional<int> Workbook::lastValueRow(int sheet, QString* error) const
{
    const auto found = changes.find(sheet);
    if (found != changes.end() && found->second.lastValueRow)
        return found->second.lastValueRow;
    const SheetChanges none;
    const SheetChanges& pending = found == changes.end() ? none : found->second;
    const CellChanges& changed = pending.cells;
    int last = -1;
    const KnownSheet* learned = changed.empty() ? knownNow(sheet) : nullptr;
    if (learned && learned->lastValueRow) {
        last = *learned->lastValueRow;
    } else {
        const WalkEnd walked =
            walkSheet(filePath, sharedStringsPart, sheets[sheet].part,
                      [&](CellAddress address, const QVariant& value, const CellFault* fault) {
                          // A cell holding a fault is not free for a new record either.
                          if ((cellKind(value) != CellKind::Empty || fault) &&
                              !changed.count({address.row, address.column}))
                              last = qMax(last, address.row);
                          return true;
                      },
                      {});
        if (walked.walk == sheet::Walk::Refused) {
            messages::fail(error,
                           messages::sheetTooLarge(filePath, sheets[sheet].name, walked.excess));
            return std::nullopt;
        }
        if (walked.walk != sheet::Walk::Done) {
            messages::fail(error, QFileInfo::exists(filePath) ? messages::notAWorkbook(filePath)
                                                              : messages::missingFile(filePath));
            return std::nullopt;
        }
    }
    for (const auto& [address, value] : changed)
        if (cellKind(value) != CellKind::Empty)
            last = qMax(last, address.first);
    const AppendedRecords& appended = pending.appended;
    for (int row = appended.endRow() - 1; row > last && row >= appended.firstRow; --row) {
        const QVariantList& record = *appended.recordOf(row);
        for (int column = 0; column < record.size(); ++column)
            if (cellKind(record[column]) != CellKind::Empty && !changed.count({row, column})) {
                last = row;
                break;
            }
    }
    return last;
}

// The new records continue the ones appended before, the usual case, or start a block of
// their own once the earlier block went into the cell changes: an edit since the last append
// moved the sheet's last value away from the block's end. Either way the new values are newer
// than any edit of their cells.
void Workbook::appendBelow(SheetChanges& sheetChanges, int firstRow, QList<QVariantList> records)
{
    AppendedRecords& appended = sheetChanges.appended;
    if (!appended.records.isEmpty() && appended.endRow() != firstRow) {
        for (int row = appended.firstRow; row < appended.endRow(); ++row) {
            const QVariantList& record = *appended.recordOf(row);
            for (int column = 0; column < record.size(); ++column)
                if (cellKind(record[column]) != CellKind::Empty)
                    sheetChanges.cells.try_emplace({row, column}, record[column]);
        }
        appended.records.clear();
    }
    if (appended.records.isEmpty())
        appended.firstRow = firstRow;
    for (int row = firstRow; row < firstRow + records.size(); ++row) {
        const QVariantList& record = records[row - firstRow];
        for (int column = 0; column < record.size(); ++column)
            if (cellKind(record[column]) != CellKind::Empty)
                sheetChanges.cells.erase({row, column});
    }
    appended.records.append(std::move(records));
}

bool Workbook::appendRecords(const QString& sheet, const QList<QVariantList>& records,
                             QString* error)
{
    const int index = sheetIndex(sheet);
    if (index < 0)
        return messages::fail(error, messages::missingSheet(filePath, sheet));
    const auto last = lastValueRow(index, error);
    if (!last)
        return false;
    // Below the names row even when the sheet is still empty.
    const int firstRow = qMax(*last, 0) + 1;
    int row = firstRow;
    QList<QVariantList> appended;
    for (const QVariantList& record : records) {
        bool any = false;
        for (int column = 0; column < record.size(); ++column) {
            if (cellKind(record[column]) == CellKind::Empty)
                continue;
            if (row >= maxRows || column >= maxColumns)
                return messages::fail(error,
                                      QStringLiteral("A planilha \"%1\" não tem lugar para mais "
                                                     "linhas.")
                                          .arg(sheet));
            const QString problem = cellValueProblem({row, column}, record[column]);
            if (!problem.isEmpty())
                return messages::fail(error, problem);
            any = true;
        }
        if (any) {
            appended.append(record);
            ++row;
        }
    }
    SheetChanges& sheetChanges = changes[index];
    sheetChanges.lastValueRow = appended.isEmpty() ? *last : row - 1;
    appendBelow(sheetChanges, firstRow, std::move(appended));
    return true;
}

bool Workbook::save(QString* error)
{
    if (changes.empty())
        return true;
    if (!QFileInfo::exists(filePath))
        return messages::fail(error, messages::missingFile(filePath));
    // Refused before the sheet is read and rewritten for nothing.
    if (const QString refusal = replaceRefusal(filePath); !refusal.isEmpty())
        return messages::fail(error, refusal);
    const FileStamp before = stamp();
    QHash<QString, zip::PackedEntry> replacements;
    std::map<int, std::optional<AppendablePart>> appendable;
    std::optional<int> dateStyle = shortDateStyle;
    // Read for what the parts hold and copied from, opened once.
    const zip::Reader reader(filePath);
    const bool writesDates = std::any_of(changes.cbegin(), changes.cend(), [](const auto& c) {
        return holdsDate(c.second.cells, c.second.appended);
    });
    // Without styles the dates go in as plain day numbers.
    if (writesDates && !dateStyle && !stylesPart.isEmpty()) {
        const auto stylesXml = reader.read(stylesPart);
        const auto styles = stylesXml ? dates::readDateStyles(*stylesXml) : std::nullopt;
        const auto withDate = stylesXml ? dates::withShortDateStyle(*stylesXml) : std::nullopt;
        const auto packed = withDate ? zip::pack(*withDate, true) : std::nullopt;
        if (!styles || !packed)
            return messages::fail(error, messages::notAWorkbook(filePath));
        replacements.insert(stylesPart, zip::wholeEntry(*packed));
        dateStyle = styles->cellFormatCount;
    }
    const QString dateStyleText = dateStyle ? QString::number(*dateStyle) : QString();
    for (const auto& [index, sheetChanges] : changes) {
        auto packed = packedSheet(reader, index, sheetChanges, dateStyleText);
        if (!packed)
            return messages::fail(error, messages::notAWorkbook(filePath));
        replacements.insert(sheets[index].part, packed->content);
        appendable[index] = std::move(packed->appendable);
    }
    QString failure;
    const bool written = writeThroughTemporary(
        filePath,
        [&](const QString& temporaryPath) {
            return reader.copyReplacing(temporaryPath, replacements);
        },
        &failure);
    if (!written)
        return messages::fail(error, failure);
    // The other sheets' parts went over as they were.
    const FileStamp after = stamp();
    for (auto sheet = known.begin(); sheet != known.end();) {
        if (sheet->second.stamp == before)
            (sheet++)->second.stamp = after;
        else
            sheet = known.erase(sheet);
    }
    for (auto& [index, part] : appendable)
        known[index] = {after, changes[index].lastValueRow,
                        part ? std::make_shared<const AppendablePart>(std::move(*part)) : nullptr,
                        nullptr};
    changes.clear();
    if (dateStyle && !shortDateStyle) {
        dateStyles.insert(*dateStyle);
        shortDateStyle = dateStyle;
    }
    return true;
}

} // namespace platform::workbook
