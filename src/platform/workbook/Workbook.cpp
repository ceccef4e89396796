#include "platform/workbook/Workbook.h"

#include "platform/workbook/CellValue.h"
#include "platform/workbook/FileReplace.h"
#include "platform/workbook/Messages.h"
#include "platform/workbook/PackageParts.h"
#include "platform/workbook/SheetXml.h"
#include "platform/workbook/ZipArchive.h"

#include <QFileInfo>

namespace platform::workbook {

namespace {

// About 130 MB of values: a few cells at the far corners of a sheet must not ask for the
// billions between them.
constexpr qint64 maxTableCells = 4'000'000;

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

struct LoadedSheet {
    package::DecodedXml xml;
    sheet::Layout layout;
};

std::optional<LoadedSheet> loadSheet(const zip::Reader& reader, const QString& sharedPart,
                                     const QString& sheetPart)
{
    if (!reader.isOpen())
        return std::nullopt;
    QStringList sharedStrings;
    if (!sharedPart.isEmpty() && reader.contains(sharedPart)) {
        const auto bytes = reader.read(sharedPart);
        const auto strings = bytes ? package::readSharedStrings(*bytes) : std::nullopt;
        if (!strings)
            return std::nullopt;
        sharedStrings = *strings;
    }
    const auto bytes = reader.read(sheetPart);
    if (!bytes)
        return std::nullopt;
    LoadedSheet loaded;
    loaded.xml = package::decodeXml(*bytes);
    auto layout = sheet::parse(loaded.xml.text, sharedStrings);
    if (!layout)
        return std::nullopt;
    loaded.layout = std::move(*layout);
    return loaded;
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
    }
    return {};
}

using CellChanges = std::map<std::pair<int, int>, QVariant>;

// Calls `visit` for every cell with a value, the changes over the file's cells.
template <typename Visit>
void forEachValue(const sheet::Layout& layout, const CellChanges& changes, Visit visit)
{
    for (const sheet::Cell& cell : layout.cells)
        if (cellKind(cell.value) != CellKind::Empty &&
            !changes.count({cell.address.row, cell.address.column}))
            visit(cell.address, cell.value);
    for (const auto& [address, value] : changes)
        if (cellKind(value) != CellKind::Empty)
            visit(CellAddress{address.first, address.second}, storedValue(value));
}

std::optional<SheetTable> tableOf(const sheet::Layout& layout, const CellChanges& changes)
{
    int lastRow = -1;
    int lastColumn = -1;
    forEachValue(layout, changes, [&](CellAddress address, const QVariant&) {
        lastRow = qMax(lastRow, address.row);
        lastColumn = qMax(lastColumn, address.column);
    });
    // A cell of the names row counts even when empty: it is how a sheet declares an unnamed
    // column that holds no value yet.
    for (const sheet::Cell& cell : layout.cells)
        if (cell.address.row == 0)
            lastColumn = qMax(lastColumn, cell.address.column);
    for (const auto& change : changes)
        if (change.first.first == 0)
            lastColumn = qMax(lastColumn, change.first.second);
    SheetTable table;
    if (lastColumn < 0)
        return table;
    lastRow = qMax(lastRow, 0);
    const qint64 width = lastColumn + 1;
    const qint64 height = lastRow + 1;
    if (width * height > maxTableCells)
        return std::nullopt;
    QList<QVariantList> rows(height, QVariantList(width));
    forEachValue(layout, changes, [&](CellAddress address, const QVariant& value) {
        rows[address.row][address.column] = value;
    });
    for (qsizetype column = 0; column < width; ++column) {
        const QString name = rows[0][column].toString();
        const bool taken = table.fields.contains(name, Qt::CaseInsensitive);
        table.fields.append(name.isEmpty() || taken ? QStringLiteral("F%1").arg(column + 1) : name);
    }
    table.records = rows.mid(1);
    return table;
}

} // namespace

std::optional<Workbook> Workbook::open(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(error, messages::missingFile(path));
        return std::nullopt;
    }
    const zip::Reader reader(path);
    const auto parts =
        info.isFile() && reader.isOpen()
            ? package::readWorkbookParts([&](const QString& part) { return reader.read(part); })
            : std::nullopt;
    if (!parts) {
        fail(error, messages::notAWorkbook(path));
        return std::nullopt;
    }
    Workbook workbook;
    workbook.filePath = path;
    workbook.sharedStringsPart = parts->sharedStringsPart;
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

std::optional<SheetTable> Workbook::readSheet(const QString& sheet, QString* error) const
{
    const int index = sheetIndex(sheet);
    if (index < 0) {
        fail(error, messages::missingSheet(filePath, sheet));
        return std::nullopt;
    }
    if (!QFileInfo::exists(filePath)) {
        fail(error, messages::missingFile(filePath));
        return std::nullopt;
    }
    const zip::Reader reader(filePath);
    const auto loaded = loadSheet(reader, sharedStringsPart, sheets[index].part);
    if (!loaded) {
        fail(error, messages::notAWorkbook(filePath));
        return std::nullopt;
    }
    const auto found = changes.find(index);
    auto table =
        tableOf(loaded->layout, found == changes.end() ? CellChanges() : found->second.cells);
    if (!table)
        fail(error, messages::sheetTooLarge(filePath, sheet));
    return table;
}

bool Workbook::setCell(const QString& sheet, CellAddress address, const QVariant& value,
                       QString* error)
{
    const int index = sheetIndex(sheet);
    if (index < 0)
        return fail(error, messages::missingSheet(filePath, sheet));
    if (address.row < 0 || address.row >= maxRows || address.column < 0 ||
        address.column >= maxColumns)
        return fail(error, QStringLiteral("A planilha \"%1\" não tem a célula da linha %2, "
                                          "coluna %3.")
                               .arg(sheet)
                               .arg(address.row + 1)
                               .arg(address.column + 1));
    const QString problem = cellValueProblem(address, value);
    if (!problem.isEmpty())
        return fail(error, problem);
    SheetChanges& sheetChanges = changes[index];
    sheetChanges.cells[{address.row, address.column}] = value;
    if (cellKind(value) == CellKind::Empty)
        sheetChanges.lastValueRow.reset();
    else if (sheetChanges.lastValueRow)
        sheetChanges.lastValueRow = qMax(*sheetChanges.lastValueRow, address.row);
    return true;
}

std::optional<int> Workbook::lastValueRow(int sheet, QString* error) const
{
    const auto found = changes.find(sheet);
    if (found != changes.end() && found->second.lastValueRow)
        return found->second.lastValueRow;
    const zip::Reader reader(filePath);
    const auto loaded = loadSheet(reader, sharedStringsPart, sheets[sheet].part);
    if (!loaded) {
        fail(error, QFileInfo::exists(filePath) ? messages::notAWorkbook(filePath)
                                                : messages::missingFile(filePath));
        return std::nullopt;
    }
    int last = -1;
    forEachValue(loaded->layout, found == changes.end() ? CellChanges() : found->second.cells,
                 [&](CellAddress address, const QVariant&) { last = qMax(last, address.row); });
    return last;
}

bool Workbook::appendRecords(const QString& sheet, const QList<QVariantList>& records,
                             QString* error)
{
    const int index = sheetIndex(sheet);
    if (index < 0)
        return fail(error, messages::missingSheet(filePath, sheet));
    const auto last = lastValueRow(index, error);
    if (!last)
        return false;
    // Below the names row even when the sheet is still empty.
    int row = qMax(*last, 0) + 1;
    CellChanges appended;
    for (const QVariantList& record : records) {
        bool any = false;
        for (int column = 0; column < record.size(); ++column) {
            if (cellKind(record[column]) == CellKind::Empty)
                continue;
            if (row >= maxRows || column >= maxColumns)
                return fail(error, QStringLiteral("A planilha \"%1\" não tem lugar para mais "
                                                  "linhas.")
                                       .arg(sheet));
            const QString problem = cellValueProblem({row, column}, record[column]);
            if (!problem.isEmpty())
                return fail(error, problem);
            appended[{row, column}] = record[column];
            any = true;
        }
        if (any)
            ++row;
    }
    SheetChanges& sheetChanges = changes[index];
    for (auto& [address, value] : appended)
        sheetChanges.cells[address] = value;
    sheetChanges.lastValueRow = appended.empty() ? *last : row - 1;
    return true;
}

bool Workbook::save(QString* error)
{
    if (changes.empty())
        return true;
    if (!QFileInfo::exists(filePath))
        return fail(error, messages::missingFile(filePath));
    QHash<QString, QByteArray> replacements;
    {
        const zip::Reader reader(filePath);
        for (const auto& [index, sheetChanges] : changes) {
            const auto loaded = loadSheet(reader, sharedStringsPart, sheets[index].part);
            if (!loaded)
                return fail(error, messages::notAWorkbook(filePath));
            const QString text =
                sheet::rewrite(loaded->xml.text, loaded->layout, sheetChanges.cells);
            replacements.insert(sheets[index].part, package::encodeXml(text, loaded->xml));
        }
    }
    const bool written = writeThroughTemporary(filePath, [&](const QString& temporaryPath) {
        return zip::copyReplacing(filePath, temporaryPath, replacements);
    });
    if (!written)
        return fail(error, messages::cannotWrite(filePath));
    changes.clear();
    return true;
}

} // namespace platform::workbook
