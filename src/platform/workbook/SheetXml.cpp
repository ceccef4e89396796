/*
 * Reads and rewrites the markup of one worksheet. Parser streams through it in one of two modes:
 * laid out (parse), it records every row and cell with its character offsets into a Layout;
 * walking (walk), it keeps only the offsets of the sheet's outline and hands each decoded cell to
 * a visitor. rewrite() takes a Layout and copies the original text unchanged between the spans it
 * replaces, writing only the dimension, the edited rows and the new rows through Writer.
 * appendedRows() and dimension() produce those same fragments alone, and placeOutline() finds the
 * tag starts of a walked outline in its text.
 */
#include "platform/workbook/SheetXml.h"

#include "platform/workbook/CellValue.h"
#include "platform/workbook/DateCells.h"
#include "platform/workbook/PackageParts.h"
#include "platform/workbook/XmlBytes.h"

#include <QXmlStreamReader>
#include <climits>
#include <cmath>
#include <set>

namespace platform::workbook::sheet {

namespace {

// Reads the rows and cells of the sheet's data. Laid out, it keeps every row and cell with its
// place in the text; walking, it keeps nothing and hands each cell to the visitor.
struct Parser {
    QXmlStreamReader& xml;
    // When this is null, tagStart() gives -1 and no rows or cells are stored in the layout.
    const QString* text; // the whole text when laid out, else nothing
    const package::SharedStrings& sharedStrings;
    Layout& layout;
    const CellVisit* visit = nullptr;
    const DateStyleIndexes* dateStyles = nullptr;
    StepMeter& steps;     // where a streamed reading marks its steps
    bool stopped = false; // the visitor asked to stop
    // Set when a refusal comes from a size limit, so walk() can report Refused rather than
    // Damaged.
    Excess excess = Excess::None;
    QXmlStreamReader::TokenType next()
    {
        // Every token read counts as one step.
        steps.step();
        return xml.readNext();
    }
    // Past the element the reader stands on, step by step.
    void skip()
    {
        // The depth starts at 1 for the element already open and ends at its matching end tag, or
        // at the end of the input.
        for (int depth = 1; depth > 0 && !xml.atEnd();) {
            const auto token = next();
            if (token == QXmlStreamReader::StartElement)
                ++depth;
            else if (token == QXmlStreamReader::EndElement)
                --depth;
        }
    }

    // The reader's offset after a start tag or an end tag is the tag's end; its start is the
    // last "<" before that, since no tag holds another "<". A walk has no text: there it stays
    // unknown (-1) until placeOutline().
    qsizetype tagStart(qsizetype tagEnd) const
    {
        return text ? text->lastIndexOf(u'<', tagEnd - 1) : -1;
    }
    bool run();

    bool readCell(int row, int& nextColumn);
    bool readRow(int& nextRow);
    bool readSheetData();
    std::optional<QVariant> cellValue(QStringView type, const QString& raw, bool hasValue,
                                      const std::optional<QString>& inlineText) const;
};

QVariant textValue(const QString& text)
{
    // Empty text reads as no value, so a cell holding "" is Empty.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

std::optional<QVariant> Parser::cellValue(QStringView type, const QString& raw, bool hasValue,
                                          const std::optional<QString>& inlineText) const
{
    const QString trimmed = raw.trimmed();
    // Inline strings prefer the <is> text and fall back to the decoded <v> text; "str" and "d"
    // cells stay text, with no conversion of a date.
    if (type == u"inlineStr")
        return textValue(inlineText ? *inlineText : package::decodeEscapes(raw));
    if (type == u"str" || type == u"d")
        return textValue(package::decodeEscapes(raw));
    // Error cells, cells without <v> and blank values read as empty; readCell() turns an error's
    // code into a fault.
    if (type == u"e" || !hasValue || trimmed.isEmpty())
        return QVariant();
    if (type == u"s") {
        bool ok = false;
        const int index = trimmed.toInt(&ok);
        // An index outside the shared strings gives nothing, which makes readCell() fail.
        if (!ok || index < 0 || index >= sharedStrings.size())
            return std::nullopt;
        return textValue(sharedStrings.at(index));
    }
    if (type == u"b") {
        // Only 1, 0, true and false are accepted.
        if (trimmed == u"1" || trimmed == u"true")
            return QVariant(true);
        if (trimmed == u"0" || trimmed == u"false")
            return QVariant(false);
        return std::nullopt;
    }
    if (type.isEmpty() || type == u"n") {
        bool ok = false;
        const double number = trimmed.toDouble(&ok);
        // Infinite and NaN values are rejected along with text that does not parse.
        if (!ok || !std::isfinite(number))
            return std::nullopt;
        return QVariant(number);
    }
    // Any other type fails the cell.
    return std::nullopt;
}

bool Parser::readCell(int row, int& nextColumn)
{
    Cell cell;
    cell.start = tagStart(xml.characterOffset());
    const auto attributes = xml.attributes();
    const auto reference = attributes.value(QLatin1StringView("r"));
    // A cell without a reference takes the column after the previous cell of this row, starting at
    // 0; a reference resets that count. The row always comes from the enclosing row element, never
    // from the reference.
    int column = nextColumn;
    if (!reference.isEmpty()) {
        const auto address = parseCellName(reference);
        if (!address)
            return false;
        column = address->column;
    }
    if (column >= maxColumns)
        return false;
    cell.address = {row, column};
    cell.style = attributes.value(QLatin1StringView("s")).toString();
    const QString type = attributes.value(QLatin1StringView("t")).toString();

    QString raw;
    bool hasValue = false;
    bool hasFormula = false;
    std::optional<QString> inlineText;
    // Each child start tag is consumed whole (readElementText, skip or readStringItem), so the
    // first end tag seen here is the cell's own.
    while (!xml.atEnd()) {
        const auto token = next();
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"v") {
            // An extra step is counted for the text read in a single call.
            steps.step();
            raw = xml.readElementText();
            hasValue = true;
        } else if (xml.name() == u"f") {
            // Only the presence of a formula matters, for the fault below, so its text is skipped.
            hasFormula = true;
            skip();
        } else if (xml.name() == u"is") {
            inlineText = package::readStringItem(xml, steps);
            // Here a missing item is counted as too long.
            if (!inlineText) {
                excess = Excess::CellLength;
                return false;
            }
        } else {
            skip();
        }
    }
    if (xml.hasError())
        return false;
    cell.end = xml.characterOffset();
    const auto value = cellValue(type, raw, hasValue, inlineText);
    if (!value)
        return false;
    cell.value = *value;
    // Text longer than maxCellLength refuses the sheet as an excess.
    if (cell.value.typeId() == QMetaType::QString && cell.value.toString().size() > maxCellLength) {
        excess = Excess::CellLength;
        return false;
    }
    // A number whose style index `s` is among the date styles becomes a date; for example, s="3"
    // with 3 in dateStyles turns the serial into a date value.
    if (dateStyles && cell.value.typeId() == QMetaType::Double && !cell.style.isEmpty() &&
        dateStyles->count(cell.style.toInt()))
        cell.value = dates::valueOfSerial(cell.value.toDouble());
    // The column count moves on only for an accepted cell.
    nextColumn = column + 1;
    std::optional<CellFault> fault;
    // An error cell keeps its code as a fault. A formula with no cached value, or with a blank one
    // outside a "str" cell, is marked as unsaved; for example, <c><f>A1+1</f></c> reads empty with
    // that fault.
    if (type == u"e")
        fault = CellFault{CellFault::Kind::Error, package::decodeEscapes(raw).trimmed()};
    else if (hasFormula && !inlineText &&
             (!hasValue || (type != u"str" && raw.trimmed().isEmpty())))
        fault = CellFault{CellFault::Kind::UnsavedFormula, {}};
    if (fault && fault->error.size() > maxCellLength) {
        excess = Excess::CellLength;
        return false;
    }
    // The used range grows for every cell read, empty ones included.
    layout.used.include(cell.address);
    // A visitor that returns false ends the walk, and `stopped` keeps that apart from damage.
    if (visit && !(*visit)(cell.address, cell.value, fault ? &*fault : nullptr)) {
        stopped = true;
        return false;
    }
    if (text)
        layout.cells.push_back(std::move(cell));
    return true;
}

bool Parser::readRow(int& nextRow)
{
    Row row;
    // The start tag's offsets, attributes and namespace declarations are kept, so writeRowStart()
    // can rebuild it.
    row.startTagEnd = xml.characterOffset();
    row.start = tagStart(row.startTagEnd);
    row.attributes = xml.attributes();
    row.namespaces = xml.namespaceDeclarations();
    row.row = nextRow;
    const auto number = row.attributes.value(QLatin1StringView("r"));
    if (!number.isEmpty()) {
        bool ok = false;
        // `r` counts from 1 and row.row from 0, so r="7" gives 6; a row without `r` follows the
        // previous one.
        row.row = number.toInt(&ok) - 1;
        if (!ok || row.row < 0)
            return false;
    }
    if (row.row >= maxRows)
        return false;
    // In a walk no cells are stored, so firstCell and cellCount stay 0.
    row.firstCell = qsizetype(layout.cells.size());
    int nextColumn = 0;
    while (!xml.atEnd()) {
        const auto token = next();
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"c") {
            if (!readCell(row.row, nextColumn))
                return false;
        } else {
            skip();
        }
    }
    if (xml.hasError())
        return false;
    row.end = xml.characterOffset();
    // A self-closing row ends where its start tag ends; endTagStart equal to end tells
    // writeEditedRow() to close the row itself.
    row.endTagStart = row.end == row.startTagEnd ? row.end : tagStart(row.end);
    row.cellCount = qsizetype(layout.cells.size()) - row.firstCell;
    nextRow = row.row + 1;
    // This follows the last row read, so an outline also knows where the rows stop.
    layout.rowsEnd = row.end;
    // One past the highest row number seen.
    layout.rowEnd = qMax(layout.rowEnd, nextRow);
    if (text)
        layout.rows.append(std::move(row));
    return true;
}

bool Parser::readSheetData()
{
    layout.dataContentStart = xml.characterOffset();
    layout.dataStart = tagStart(layout.dataContentStart);
    // A sheetData without rows has its rows ending where its content starts.
    layout.rowsEnd = layout.dataContentStart;
    int nextRow = 0;
    while (!xml.atEnd()) {
        const auto token = next();
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            if (!readRow(nextRow))
                return false;
        } else {
            skip();
        }
    }
    if (xml.hasError())
        return false;
    layout.dataEnd = xml.characterOffset();
    // An empty <sheetData/> has no separate end tag, so its content ends where it starts.
    layout.dataContentEnd =
        layout.dataEnd == layout.dataContentStart ? layout.dataEnd : tagStart(layout.dataEnd);
    return true;
}

bool Parser::run()
{
    bool sawData = false;
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = next();
        // A document carrying a DTD is refused.
        if (token == QXmlStreamReader::DTD)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Only children of the root element are inspected: the dimension and the first sheetData.
        if (++depth != 2)
            continue;
        if (xml.name() == u"dimension") {
            layout.dimensionTagEnd = xml.characterOffset();
            layout.dimensionStart = tagStart(layout.dimensionTagEnd);
            skip();
            layout.dimensionEnd = xml.characterOffset();
            // skip() and readSheetData() consumed the end tag, so the depth drops here instead of
            // in the EndElement branch.
            --depth;
        } else if (xml.name() == u"sheetData" && !sawData) {
            if (!readSheetData())
                return false;
            sawData = true;
            --depth;
        }
    }
    // The read succeeds only when a sheetData was read.
    return !xml.hasError() && sawData;
}

using RowEdits = std::map<int, QVariant>;

// What a changed row holds: the appended record's values, then the edits over them (an edit
// is always newer than the record it falls on).
RowEdits mergedRow(const QVariantList* record, const RowEdits* edits)
{
    // For example, record [1, empty, "x"] with edits {1: 5, 3: true} merge into {0: 1, 1: 5, 2:
    // "x", 3: true}; empty record values add no cell.
    RowEdits merged;
    if (record)
        for (int column = 0; column < record->size(); ++column)
            if (cellKind((*record)[column]) != CellKind::Empty)
                merged[column] = (*record)[column];
    if (edits)
        for (const auto& [column, value] : *edits)
            merged[column] = value;
    return merged;
}

// Cells, rows and the dimension in the sheet's markup.
struct Writer {
    // For example "x:", so written elements carry the same prefix as the sheet's.
    QString tag; // the sheet's prefix with its colon, or nothing
    XmlBytes out;
    // The style index put on every date cell written.
    QString dateStyle;

    // The name may start the attributes, as in `c r="`, and the caller finishes the tag.
    void openTag(const char* name)
    {
        out.literal('<');
        out.text(tag);
        out.literal(name);
    }
    void closeTag(const char* name)
    {
        out.literal("</");
        out.text(tag);
        out.literal(name);
        out.literal('>');
    }
    void writeCell(CellAddress address, QStringView style, const QVariant& value);
    void writeRowStart(const Row& row);
    void writeNewRow(int row, const QVariantList* record, const RowEdits* edits);
    void writeDimension(const UsedRange& used);
};

void Writer::writeCell(CellAddress address, QStringView style, const QVariant& value)
{
    openTag("c r=\"");
    out.cellName(address);
    out.literal('"');
    const bool date = cellKind(value) == CellKind::Date;
    // A date cell takes dateStyle in place of its own style, so it displays as a date.
    if (date)
        style = dateStyle;
    if (!style.isEmpty()) {
        out.literal(" s=\"");
        out.escapedAttribute(style);
        out.literal('"');
    }
    // Empty cells close at once with only `r` and the style; text goes inline with
    // xml:space="preserve" and writes its own closing tags.
    switch (cellKind(value)) {
    case CellKind::Empty:
        out.literal("/>");
        return;
    case CellKind::Boolean:
        out.literal(" t=\"b\">");
        openTag("v>");
        out.literal(value.toBool() ? '1' : '0');
        break;
    case CellKind::Number:
    case CellKind::Date:
        out.literal('>');
        openTag("v>");
        out.number(date ? dates::serialOf(value) : value.toDouble());
        break;
    case CellKind::Text:
        out.literal(" t=\"inlineStr\">");
        openTag("is>");
        openTag("t xml:space=\"preserve\">");
        out.escapedText(value.toString());
        closeTag("t");
        closeTag("is");
        closeTag("c");
        return;
    }
    closeTag("v");
    closeTag("c");
}

void Writer::writeRowStart(const Row& row)
{
    openTag("row");
    // QXmlStreamReader reports namespace declarations apart from the attributes, so they are
    // written back separately.
    for (const auto& declaration : row.namespaces) {
        out.literal(" xmlns");
        if (!declaration.prefix().isEmpty()) {
            out.literal(':');
            out.text(declaration.prefix());
        }
        out.literal("=\"");
        out.escapedAttribute(declaration.namespaceUri());
        out.literal('"');
    }
    // A row that relied on its position gets an explicit number.
    if (!row.attributes.hasAttribute(QLatin1StringView("r"))) {
        out.literal(" r=\"");
        out.integer(row.row + 1);
        out.literal('"');
    }
    // The span of used columns is only a hint, and the edit may have widened it.
    for (const auto& attribute : row.attributes) {
        if (attribute.qualifiedName() == u"spans")
            continue;
        out.literal(' ');
        out.text(attribute.qualifiedName());
        out.literal("=\"");
        out.escapedAttribute(attribute.value());
        out.literal('"');
    }
    out.literal('>');
}

// The record's values and the row's edits merged in column order, an edit winning where both
// fill a column; the common appended row, without edits, goes straight from its record.
void Writer::writeNewRow(int row, const QVariantList* record, const RowEdits* edits)
{
    // A new row always carries its number, counting from 1.
    openTag("row r=\"");
    out.integer(row + 1);
    out.literal("\">");
    // Without edits both iterators are default and equal, so only the record is written.
    auto pending = edits ? edits->begin() : RowEdits::const_iterator();
    const auto pendingEnd = edits ? edits->end() : RowEdits::const_iterator();
    const int recordWidth = record ? int(record->size()) : 0;
    // For example, record [1, empty] with edits {1: "a", 4: 2} writes column 0 as 1 and column 1
    // as "a", then column 4 as 2 after the loop.
    for (int column = 0; column < recordWidth; ++column) {
        for (; pending != pendingEnd && pending->first < column; ++pending)
            writeCell({row, pending->first}, {}, pending->second);
        if (pending != pendingEnd && pending->first == column) {
            writeCell({row, column}, {}, pending->second);
            ++pending;
        } else if (cellKind((*record)[column]) != CellKind::Empty) {
            writeCell({row, column}, {}, (*record)[column]);
        }
    }
    for (; pending != pendingEnd; ++pending)
        writeCell({row, pending->first}, {}, pending->second);
    closeTag("row");
}

void Writer::writeDimension(const UsedRange& used)
{
    openTag("dimension ref=\"");
    // A negative bottom means nothing is used, and A1 is written; a single cell is written as one
    // name, anything else as top-left:bottom-right.
    if (used.bottom < 0) {
        out.literal("A1");
    } else {
        out.cellName({used.top, used.left});
        if (used.bottom != used.top || used.right != used.left) {
            out.literal(':');
            out.cellName({used.bottom, used.right});
        }
    }
    out.literal("\"/>");
}

// The sheet's own text around what is rewritten.
struct TextCopy {
    const QString& text;
    const Layout& layout;
    Writer& writer;

    void copy(qsizetype from, qsizetype to)
    {
        // Copies text[from, to) unchanged.
        writer.out.text(QStringView(text).mid(from, to - from));
    }
    void writeEditedRow(const Row& row, const RowEdits& edits);
};

void TextCopy::writeEditedRow(const Row& row, const RowEdits& edits)
{
    writer.writeRowStart(row);
    // An edit on a column that has a cell replaces that cell; edits on other columns are inserted
    // as new cells in column order between the existing ones.
    std::set<int> present;
    for (qsizetype i = 0; i < row.cellCount; ++i)
        present.insert(layout.cells[size_t(row.firstCell + i)].address.column);
    std::set<int> written;
    auto pending = edits.begin();
    qsizetype at = row.startTagEnd;
    for (qsizetype i = 0; i < row.cellCount; ++i) {
        const Cell& cell = layout.cells[size_t(row.firstCell + i)];
        // The text between cells, such as whitespace, is copied as it stands.
        copy(at, cell.start);
        for (; pending != edits.end() && pending->first < cell.address.column; ++pending)
            if (!present.count(pending->first))
                writer.writeCell({row.row, pending->first}, {}, pending->second);
        const auto edit = edits.find(cell.address.column);
        // `written` lets a column that appears in two cells take the edit only once; the second
        // cell is copied as it is.
        if (edit != edits.end() && written.insert(cell.address.column).second)
            writer.writeCell(cell.address, cell.style, edit->second);
        else
            copy(cell.start, cell.end);
        at = cell.end;
    }
    // Edits past the last existing cell are written before the row's end tag.
    for (; pending != edits.end(); ++pending)
        if (!present.count(pending->first))
            writer.writeCell({row.row, pending->first}, {}, pending->second);
    // A self-closing row has no end tag to copy, so one is written; otherwise the rest of the row,
    // its end tag included, is copied.
    if (row.endTagStart == row.end)
        writer.closeTag("row");
    else
        copy(at, row.end);
}

} // namespace

std::optional<Layout> parse(const QString& text, const package::SharedStrings& sharedStrings,
                            const DateStyleIndexes& dateStyles)
{
    QXmlStreamReader xml(text);
    Layout layout;
    // Steps are counted on a meter nothing reads.
    StepMeter inMemory; // the text is read already
    Parser parser{xml, &text, sharedStrings, layout, nullptr, &dateStyles, inMemory};
    if (!parser.run())
        return std::nullopt;
    return layout;
}

bool placeOutline(Layout& outline, const QString& text)
{
    // Only an offset just past a '>' inside the text counts; anything else gives -1, and
    // placeOutline() then fails.
    const auto tagStart = [&](qsizetype tagEnd) {
        const bool endsTag = tagEnd > 0 && tagEnd <= text.size() && text[tagEnd - 1] == u'>';
        return endsTag ? text.lastIndexOf(u'<', tagEnd - 1) : -1;
    };
    outline.dataStart = tagStart(outline.dataContentStart);
    outline.dataContentEnd =
        outline.dataEnd == outline.dataContentStart ? outline.dataEnd : tagStart(outline.dataEnd);
    if (outline.dimensionTagEnd >= 0)
        outline.dimensionStart = tagStart(outline.dimensionTagEnd);
    // Either no rows at all, or the rows end right after a tag.
    const bool rowsFit =
        outline.rowsEnd == outline.dataContentStart || tagStart(outline.rowsEnd) >= 0;
    return outline.dataStart >= 0 && outline.dataContentEnd >= 0 && rowsFit &&
           (outline.dimensionTagEnd < 0 || outline.dimensionStart >= 0);
}

Walk walk(QXmlStreamReader& xml, const package::SharedStrings& sharedStrings,
          const CellVisit& visit, StepMeter& steps, Excess& excess,
          const DateStyleIndexes& dateStyles, Layout* outline)
{
    Layout unused;
    // Without text, no rows or cells are stored; without an outline, the offsets go to a local
    // layout that is discarded.
    Parser parser{xml,    nullptr,     sharedStrings, outline ? *outline : unused,
                  &visit, &dateStyles, steps};
    if (parser.run())
        return Walk::Done;
    // A visitor stop is reported first; otherwise a recorded excess means Refused and anything
    // else means Damaged.
    excess = parser.excess;
    if (parser.stopped)
        return Walk::Stopped;
    return excess == Excess::None ? Walk::Damaged : Walk::Refused;
}

void UsedRange::include(CellAddress address)
{
    top = qMin(top, address.row);
    left = qMin(left, address.column);
    bottom = qMax(bottom, address.row);
    right = qMax(right, address.column);
}

void UsedRange::include(const AppendedRecords& appended)
{
    for (int row = appended.firstRow; row < appended.endRow(); ++row) {
        // Every value of an appended record that is not empty widens the range.
        const QVariantList& record = *appended.recordOf(row);
        for (int column = 0; column < record.size(); ++column)
            if (cellKind(record[column]) != CellKind::Empty)
                include({row, column});
    }
}

RewrittenSheet rewrite(const QString& text, const Layout& layout, const Edits& edits,
                       const AppendedRecords& appended, const QString& dateStyle)
{
    std::map<int, RowEdits> byRow;
    // Edits are grouped by row and then by column, both kept sorted by std::map.
    for (const auto& [address, value] : edits)
        byRow[address.first][address.second] = value;
    std::set<int> present;
    // Rows the sheet already has; edits and records on any other row are written as new rows.
    for (const Row& row : layout.rows)
        present.insert(row.row);

    RewrittenSheet rewritten;
    rewritten.used = layout.used;
    for (const auto& [address, value] : edits)
        rewritten.used.include({address.first, address.second});
    rewritten.used.include(appended);
    // One past the last row that the layout, the appended records or the edits reach; for example,
    // rowEnd 10, endRow 12 and an edit on row 14 give 15.
    rewritten.rowEnd =
        qMax(qMax(layout.rowEnd, appended.endRow()), byRow.empty() ? 0 : byRow.rbegin()->first + 1);

    // The prefix is what lies between '<' and "sheetData", so "<x:sheetData" gives "x:".
    const qsizetype nameEnd = text.indexOf(QStringLiteral("sheetData"), layout.dataStart);
    rewritten.prefix = text.mid(layout.dataStart + 1, nameEnd - layout.dataStart - 1);
    Writer writer{rewritten.prefix,
                  XmlBytes(text.size() + qsizetype(edits.size()) * 64 +
                           qsizetype(appended.records.size()) * 256),
                  dateStyle};
    TextCopy sheet{text, layout, writer};

    // The dimension is rewritten only when it comes before sheetData; otherwise everything before
    // sheetData is copied, the old dimension included.
    if (layout.dimensionStart >= 0 && layout.dimensionEnd <= layout.dataStart) {
        sheet.copy(0, layout.dimensionStart);
        rewritten.dimensionStart = writer.out.size();
        writer.writeDimension(rewritten.used);
        rewritten.dimensionEnd = writer.out.size();
        sheet.copy(layout.dimensionEnd, layout.dataStart);
    } else {
        sheet.copy(0, layout.dataStart);
    }
    // An empty <sheetData/> is written as a start tag here and closed at the end, so rows can go
    // inside it.
    const bool emptyElement = layout.dataContentStart == layout.dataEnd;
    if (emptyElement)
        writer.openTag("sheetData>");
    else
        sheet.copy(layout.dataStart, layout.dataContentStart);
    rewritten.rowsStart = writer.out.size();

    // The rows to write that the sheet doesn't have yet, edited and appended, in row order.
    auto pendingEdits = byRow.begin();
    int pendingRecord = appended.firstRow;
    // Writes, in ascending order, each edited or appended row below `limit` that the sheet lacks,
    // and moves both cursors past every row number it reaches. For example, sheet rows 0 and 5,
    // appended rows 3 to 4 and an edit on row 7: rows 3 and 4 go before row 5, and row 7 after the
    // last row.
    auto writeNewRowsBefore = [&](int limit) {
        while (true) {
            const int editRow = pendingEdits == byRow.end() ? INT_MAX : pendingEdits->first;
            const int recordRow = pendingRecord < appended.endRow() ? pendingRecord : INT_MAX;
            const int row = qMin(editRow, recordRow);
            if (row >= limit)
                return;
            const RowEdits* rowEdits = editRow == row ? &pendingEdits->second : nullptr;
            if (!present.count(row))
                writer.writeNewRow(row, appended.recordOf(row), rowEdits);
            if (rowEdits)
                ++pendingEdits;
            if (recordRow == row)
                ++pendingRecord;
        }
    };
    std::set<int> written;
    qsizetype at = layout.dataContentStart;
    for (const Row& row : layout.rows) {
        sheet.copy(at, row.start);
        writeNewRowsBefore(row.row);
        const auto edited = byRow.find(row.row);
        const RowEdits* rowEdits = edited == byRow.end() ? nullptr : &edited->second;
        const QVariantList* record = appended.recordOf(row.row);
        // An existing row with edits or an appended record on it is rewritten with the merged
        // values; a repeated row number is copied as it is.
        if ((rowEdits || record) && written.insert(row.row).second)
            sheet.writeEditedRow(row, mergedRow(record, rowEdits));
        else
            sheet.copy(row.start, row.end);
        at = row.end;
    }
    // An outline's rows, all of them, copied as they are.
    sheet.copy(at, layout.rowsEnd);
    // The trailing copy starts after the rows.
    at = layout.rowsEnd;
    // The new rows that follow every existing row.
    writeNewRowsBefore(INT_MAX);
    rewritten.rowsEnd = writer.out.size();
    if (emptyElement) {
        writer.closeTag("sheetData");
        sheet.copy(layout.dataEnd, text.size());
    } else {
        sheet.copy(at, text.size());
    }
    rewritten.text = writer.out.take();
    return rewritten;
}

QByteArray appendedRows(const QString& prefix, const AppendedRecords& appended,
                        const QString& dateStyle)
{
    Writer writer{prefix, XmlBytes(qsizetype(appended.records.size()) * 256), dateStyle};
    // Only new rows, in order and without edits, carrying the given prefix.
    for (int row = appended.firstRow; row < appended.endRow(); ++row)
        writer.writeNewRow(row, appended.recordOf(row), nullptr);
    return writer.out.take();
}

QByteArray dimension(const QString& prefix, const UsedRange& used)
{
    Writer writer{prefix, XmlBytes(64), {}};
    writer.writeDimension(used);
    return writer.out.take();
}

} // namespace platform::workbook::sheet
