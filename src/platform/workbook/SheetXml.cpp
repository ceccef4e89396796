#include "platform/workbook/SheetXml.h"

#include "platform/workbook/CellValue.h"
#include "platform/workbook/PackageParts.h"

#include <QLocale>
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
    const QString* text; // the whole text when laid out, else nothing
    const QStringList& sharedStrings;
    Layout& layout;
    const CellVisit* visit = nullptr;
    bool stopped = false; // the visitor asked to stop

    // The reader's offset after a start tag or an end tag is the tag's end; its start is the
    // last "<" before that, since no tag holds another "<".
    qsizetype tagStart(qsizetype tagEnd) const
    {
        return text ? text->lastIndexOf(u'<', tagEnd - 1) : 0;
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
    return text.isEmpty() ? QVariant() : QVariant(text);
}

std::optional<QVariant> Parser::cellValue(QStringView type, const QString& raw, bool hasValue,
                                          const std::optional<QString>& inlineText) const
{
    const QString trimmed = raw.trimmed();
    if (type == u"inlineStr")
        return textValue(inlineText ? *inlineText : package::decodeEscapes(raw));
    if (type == u"str" || type == u"d")
        return textValue(package::decodeEscapes(raw));
    if (type == u"e" || !hasValue || trimmed.isEmpty())
        return QVariant();
    if (type == u"s") {
        bool ok = false;
        const int index = trimmed.toInt(&ok);
        if (!ok || index < 0 || index >= sharedStrings.size())
            return std::nullopt;
        return textValue(sharedStrings[index]);
    }
    if (type == u"b") {
        if (trimmed == u"1" || trimmed == u"true")
            return QVariant(true);
        if (trimmed == u"0" || trimmed == u"false")
            return QVariant(false);
        return std::nullopt;
    }
    if (type.isEmpty() || type == u"n") {
        bool ok = false;
        const double number = trimmed.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return std::nullopt;
        return QVariant(number);
    }
    return std::nullopt;
}

bool Parser::readCell(int row, int& nextColumn)
{
    Cell cell;
    cell.start = tagStart(xml.characterOffset());
    const auto attributes = xml.attributes();
    const auto reference = attributes.value(QLatin1StringView("r"));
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
    std::optional<QString> inlineText;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"v") {
            raw = xml.readElementText();
            hasValue = true;
        } else if (xml.name() == u"is") {
            inlineText = package::readStringItem(xml);
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        return false;
    cell.end = xml.characterOffset();
    const auto value = cellValue(type, raw, hasValue, inlineText);
    if (!value)
        return false;
    cell.value = *value;
    nextColumn = column + 1;
    if (visit && !(*visit)(cell.address, cell.value)) {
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
    row.startTagEnd = xml.characterOffset();
    row.start = tagStart(row.startTagEnd);
    row.attributes = xml.attributes();
    row.namespaces = xml.namespaceDeclarations();
    row.row = nextRow;
    const auto number = row.attributes.value(QLatin1StringView("r"));
    if (!number.isEmpty()) {
        bool ok = false;
        row.row = number.toInt(&ok) - 1;
        if (!ok || row.row < 0)
            return false;
    }
    if (row.row >= maxRows)
        return false;
    row.firstCell = qsizetype(layout.cells.size());
    int nextColumn = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"c") {
            if (!readCell(row.row, nextColumn))
                return false;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        return false;
    row.end = xml.characterOffset();
    row.endTagStart = row.end == row.startTagEnd ? row.end : tagStart(row.end);
    row.cellCount = qsizetype(layout.cells.size()) - row.firstCell;
    nextRow = row.row + 1;
    if (text)
        layout.rows.append(std::move(row));
    return true;
}

bool Parser::readSheetData()
{
    layout.dataContentStart = xml.characterOffset();
    layout.dataStart = tagStart(layout.dataContentStart);
    int nextRow = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            if (!readRow(nextRow))
                return false;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        return false;
    layout.dataEnd = xml.characterOffset();
    layout.dataContentEnd =
        layout.dataEnd == layout.dataContentStart ? layout.dataEnd : tagStart(layout.dataEnd);
    return true;
}

bool Parser::run()
{
    bool sawData = false;
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::DTD)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (++depth != 2)
            continue;
        if (xml.name() == u"dimension") {
            layout.dimensionStart = tagStart(xml.characterOffset());
            xml.skipCurrentElement();
            layout.dimensionEnd = xml.characterOffset();
            --depth;
        } else if (xml.name() == u"sheetData" && !sawData) {
            if (!readSheetData())
                return false;
            sawData = true;
            --depth;
        }
    }
    return !xml.hasError() && sawData;
}

// Text for an XML element: the markup characters escaped and, as the package format wants,
// the characters XML can't hold (and a literal "_xHHHH_") written as "_xHHHH_".
QString escapedText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool looksEscaped = c == u'_' && i + 6 < text.size() && text[i + 1] == u'x' &&
                                  text[i + 6] == u'_' &&
                                  package::decodeEscapes(text.mid(i, 7)).size() == 1;
        if (looksEscaped || (c < 0x20 && c != u'\t' && c != u'\n') || c == 0xFFFE || c == 0xFFFF)
            escaped += QStringLiteral("_x") +
                       QString::number(c, 16).rightJustified(4, u'0').toUpper() + u'_';
        else if (c == u'&')
            escaped += QStringLiteral("&amp;");
        else if (c == u'<')
            escaped += QStringLiteral("&lt;");
        else if (c == u'>')
            escaped += QStringLiteral("&gt;");
        else
            escaped += QChar(c);
    }
    return escaped;
}

QString escapedAttribute(QStringView value)
{
    QString escaped = value.toString();
    escaped.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'"', QStringLiteral("&quot;"));
    return escaped;
}

struct Writer {
    const QString& text;
    const Layout& layout;
    QString tag; // the sheet's prefix with its colon, or nothing
    QString out;

    void copy(qsizetype from, qsizetype to) { out += QStringView(text).mid(from, to - from); }
    void writeCell(CellAddress address, const QString& style, const QVariant& value);
    void writeRowStart(const Row& row);
    void writeEditedRow(const Row& row, const std::map<int, QVariant>& edits);
    void writeNewRow(int row, const std::map<int, QVariant>& edits);
    void writeDimension(const Edits& edits);
};

void Writer::writeCell(CellAddress address, const QString& style, const QVariant& value)
{
    out += u'<' + tag + QStringLiteral("c r=\"") + cellName(address) + u'"';
    if (!style.isEmpty())
        out += QStringLiteral(" s=\"") + escapedAttribute(style) + u'"';
    switch (cellKind(value)) {
    case CellKind::Empty:
        out += QStringLiteral("/>");
        return;
    case CellKind::Boolean:
        out += QStringLiteral(" t=\"b\"><") + tag + QStringLiteral("v>") +
               (value.toBool() ? u'1' : u'0');
        break;
    case CellKind::Number:
        out += QStringLiteral("><") + tag + QStringLiteral("v>") +
               QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case CellKind::Text:
        out += QStringLiteral(" t=\"inlineStr\"><") + tag + QStringLiteral("is><") + tag +
               QStringLiteral("t xml:space=\"preserve\">") + escapedText(value.toString()) +
               QStringLiteral("</") + tag + QStringLiteral("t></") + tag + QStringLiteral("is></") +
               tag + QStringLiteral("c>");
        return;
    }
    out += QStringLiteral("</") + tag + QStringLiteral("v></") + tag + QStringLiteral("c>");
}

void Writer::writeRowStart(const Row& row)
{
    out += u'<' + tag + QStringLiteral("row");
    for (const auto& declaration : row.namespaces)
        out += (declaration.prefix().isEmpty()
                    ? QStringLiteral(" xmlns")
                    : QStringLiteral(" xmlns:") + declaration.prefix().toString()) +
               QStringLiteral("=\"") + escapedAttribute(declaration.namespaceUri()) + u'"';
    if (!row.attributes.hasAttribute(QLatin1StringView("r")))
        out += QStringLiteral(" r=\"%1\"").arg(row.row + 1);
    // The span of used columns is only a hint, and the edit may have widened it.
    for (const auto& attribute : row.attributes)
        if (attribute.qualifiedName() != u"spans")
            out += u' ' + attribute.qualifiedName().toString() + QStringLiteral("=\"") +
                   escapedAttribute(attribute.value()) + u'"';
    out += u'>';
}

void Writer::writeEditedRow(const Row& row, const std::map<int, QVariant>& edits)
{
    writeRowStart(row);
    std::set<int> present;
    for (qsizetype i = 0; i < row.cellCount; ++i)
        present.insert(layout.cells[size_t(row.firstCell + i)].address.column);
    std::set<int> written;
    auto pending = edits.begin();
    qsizetype at = row.startTagEnd;
    for (qsizetype i = 0; i < row.cellCount; ++i) {
        const Cell& cell = layout.cells[size_t(row.firstCell + i)];
        copy(at, cell.start);
        for (; pending != edits.end() && pending->first < cell.address.column; ++pending)
            if (!present.count(pending->first))
                writeCell({row.row, pending->first}, QString(), pending->second);
        const auto edit = edits.find(cell.address.column);
        if (edit != edits.end() && written.insert(cell.address.column).second)
            writeCell(cell.address, cell.style, edit->second);
        else
            copy(cell.start, cell.end);
        at = cell.end;
    }
    for (; pending != edits.end(); ++pending)
        if (!present.count(pending->first))
            writeCell({row.row, pending->first}, QString(), pending->second);
    if (row.endTagStart == row.end) {
        out += QStringLiteral("</") + tag + QStringLiteral("row>");
    } else {
        copy(at, row.end);
    }
}

void Writer::writeNewRow(int row, const std::map<int, QVariant>& edits)
{
    out += u'<' + tag + QStringLiteral("row r=\"%1\">").arg(row + 1);
    for (const auto& [column, value] : edits)
        writeCell({row, column}, QString(), value);
    out += QStringLiteral("</") + tag + QStringLiteral("row>");
}

void Writer::writeDimension(const Edits& edits)
{
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    auto include = [&](CellAddress address) {
        top = qMin(top, address.row);
        left = qMin(left, address.column);
        bottom = qMax(bottom, address.row);
        right = qMax(right, address.column);
    };
    for (const Cell& cell : layout.cells)
        include(cell.address);
    for (const auto& [address, value] : edits)
        include({address.first, address.second});
    QString reference = QStringLiteral("A1");
    if (bottom >= 0) {
        reference = cellName({top, left});
        if (bottom != top || right != left)
            reference += u':' + cellName({bottom, right});
    }
    out += u'<' + tag + QStringLiteral("dimension ref=\"") + reference + QStringLiteral("\"/>");
}

} // namespace

std::optional<Layout> parse(const QString& text, const QStringList& sharedStrings)
{
    QXmlStreamReader xml(text);
    Layout layout;
    Parser parser{xml, &text, sharedStrings, layout};
    if (!parser.run())
        return std::nullopt;
    return layout;
}

Walk walk(QXmlStreamReader& xml, const QStringList& sharedStrings, const CellVisit& visit)
{
    Layout unused;
    Parser parser{xml, nullptr, sharedStrings, unused, &visit};
    if (parser.run())
        return Walk::Done;
    return parser.stopped ? Walk::Stopped : Walk::Damaged;
}

QString rewrite(const QString& text, const Layout& layout, const Edits& edits)
{
    std::map<int, std::map<int, QVariant>> byRow;
    for (const auto& [address, value] : edits)
        byRow[address.first][address.second] = value;
    std::set<int> present;
    for (const Row& row : layout.rows)
        present.insert(row.row);

    Writer writer{text, layout, {}, {}};
    const qsizetype nameEnd = text.indexOf(QStringLiteral("sheetData"), layout.dataStart);
    const QString prefix = text.mid(layout.dataStart + 1, nameEnd - layout.dataStart - 1);
    writer.tag = prefix;
    writer.out.reserve(text.size() + qsizetype(edits.size()) * 64);

    if (layout.dimensionStart >= 0 && layout.dimensionEnd <= layout.dataStart) {
        writer.copy(0, layout.dimensionStart);
        writer.writeDimension(edits);
        writer.copy(layout.dimensionEnd, layout.dataStart);
    } else {
        writer.copy(0, layout.dataStart);
    }
    const bool emptyElement = layout.dataContentStart == layout.dataEnd;
    if (emptyElement)
        writer.out += u'<' + prefix + QStringLiteral("sheetData>");
    else
        writer.copy(layout.dataStart, layout.dataContentStart);

    auto pending = byRow.begin();
    auto writeNewRowsBefore = [&](int limit) {
        for (; pending != byRow.end() && pending->first < limit; ++pending)
            if (!present.count(pending->first))
                writer.writeNewRow(pending->first, pending->second);
    };
    std::set<int> written;
    qsizetype at = layout.dataContentStart;
    for (const Row& row : layout.rows) {
        writer.copy(at, row.start);
        writeNewRowsBefore(row.row);
        const auto edited = byRow.find(row.row);
        if (edited != byRow.end() && written.insert(row.row).second)
            writer.writeEditedRow(row, edited->second);
        else
            writer.copy(row.start, row.end);
        at = row.end;
    }
    writeNewRowsBefore(INT_MAX);
    if (emptyElement) {
        writer.out += QStringLiteral("</") + prefix + QStringLiteral("sheetData>");
        writer.copy(layout.dataEnd, text.size());
    } else {
        writer.copy(at, text.size());
    }
    return writer.out;
}

} // namespace platform::workbook::sheet
