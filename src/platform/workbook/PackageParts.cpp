/*
 * Finds a workbook's sheets by following relationships: the package's _rels/.rels names the
 * workbook part, the workbook's own .rels part lists the other parts by id, and each <sheet> in
 * the workbook part is matched to a worksheet relationship through its namespaced id. Every target
 * is resolved against the folder of the part that names it. Shared strings are read as their part
 * streams in, and each token the reader takes counts as one step on the StepMeter. A string item
 * keeps only its <t> texts outside phonetic runs, and its _xHHHH_ escapes are then decoded.
 * decodeXml and encodeXml keep a part's encoding and byte-order mark so the part can be written
 * back the same way.
 */
#include "platform/workbook/PackageParts.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>
#include <QXmlStreamReader>

namespace platform::workbook::package {

namespace {

struct Relationship {
    QString id;
    QString type;
    QString target; // the part it points to, resolved
};

// Reads to the next start element; false at the end or on damaged XML. A DTD, which no
// workbook part has, counts as damage: its entities are where XML bombs hide.
bool nextStartElement(QXmlStreamReader& xml, StepMeter* steps = nullptr)
{
    while (!xml.atEnd()) {
        // Each token is one step, so the meter's byte count starts again before every readNext.
        if (steps)
            steps->step();
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            xml.raiseError(QStringLiteral("DTD"));
            return false;
        }
        if (token == QXmlStreamReader::StartElement)
            return true;
    }
    // This also returns false when the reader stopped on an error; callers tell the two cases
    // apart with hasError().
    return false;
}

QString folderOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    // The trailing slash is kept: "xl/workbook.xml" gives "xl/", and a part at the root gives an
    // empty folder.
    return slash < 0 ? QString() : part.left(slash + 1);
}

QString resolvePart(const QString& sourcePart, const QString& target)
{
    // Targets may be percent-encoded, as URIs are. A leading slash makes a target start from the
    // package root; any other target is relative to the source part's folder.
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    const QString joined = decoded.startsWith(u'/') ? decoded : folderOf(sourcePart) + decoded;
    QStringList resolved;
    // Example: from "xl/workbook.xml", the target "worksheets/../worksheets/./sheet1.xml" resolves
    // to "xl/worksheets/sheet1.xml". A ".." at the root is dropped instead of climbing out of the
    // package, and empty segments vanish, so the result has no leading slash.
    for (const QString& segment : joined.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u"..") {
            if (!resolved.isEmpty())
                resolved.removeLast();
        } else if (segment != u".") {
            resolved.append(segment);
        }
    }
    return resolved.join(u'/');
}

QString relationshipsPartOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    // For "xl/workbook.xml" this gives "xl/_rels/workbook.xml.rels".
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) +
           QStringLiteral(".rels");
}

std::optional<QList<Relationship>> readRelationships(const QByteArray& bytes,
                                                     const QString& sourcePart)
{
    // The reader gets text that is already decoded, so the encoding comes from a byte-order mark,
    // or is UTF-8 without one, whatever the XML declaration says.
    QXmlStreamReader xml(decodeXml(bytes).text);
    QList<Relationship> relationships;
    while (nextStartElement(xml)) {
        // Any element other than Relationship is passed over, the root included, and elements are
        // matched by local name.
        if (xml.name() != u"Relationship")
            continue;
        const auto attributes = xml.attributes();
        // An external target points at no part in the package, so it is left out.
        if (attributes.value(QLatin1StringView("TargetMode")) == u"External")
            continue;
        relationships.append(
            {attributes.value(QLatin1StringView("Id")).toString(),
             attributes.value(QLatin1StringView("Type")).toString(),
             resolvePart(sourcePart, attributes.value(QLatin1StringView("Target")).toString())});
    }
    // A damaged part gives nothing, not the relationships read before the damage.
    if (xml.hasError())
        return std::nullopt;
    return relationships;
}

bool isType(const QString& type, QStringView kind)
{
    // Only the last segment of the type URI counts, so the same kind matches under any namespace.
    return type.endsWith(u'/' + kind.toString());
}

int hexValue(QChar c)
{
    // Anything that is not a hex digit gives -1, which decodeEscapes takes as "not an escape".
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

DecodedXml decodeXml(const QByteArray& bytes)
{
    DecodedXml decoded;
    const auto encoding = QStringConverter::encodingForData(bytes);
    // An encoding found in the bytes is counted as a byte-order mark. Without one, the part is
    // read as UTF-8.
    decoded.byteOrderMark = encoding.has_value();
    const auto chosen = encoding.value_or(QStringConverter::Utf8);
    decoded.encoding = QStringConverter::nameForEncoding(chosen);
    QStringDecoder decoder(chosen);
    decoded.text = decoder.decode(bytes);
    return decoded;
}

bool keepsUtf8(const DecodedXml& like)
{
    // Only plain UTF-8 without a mark can go back as the given bytes, unchanged.
    return QStringConverter::encodingForName(like.encoding.constData()) == QStringConverter::Utf8 &&
           !like.byteOrderMark;
}

QByteArray encodeXml(const QByteArray& utf8, const DecodedXml& like)
{
    if (keepsUtf8(like))
        return utf8;
    // The mark is written again only when the part had one.
    auto flags =
        like.byteOrderMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default;
    QStringEncoder encoder(like.encoding.constData(), flags);
    return encoder.encode(QString::fromUtf8(utf8));
}

std::optional<WorkbookParts>
readWorkbookParts(const std::function<std::optional<QByteArray>(const QString&)>& readPart)
{
    // The workbook part is the officeDocument target of the root relationships; when several are
    // listed, the last one wins.
    const auto packageRelationships = readPart(QStringLiteral("_rels/.rels"));
    if (!packageRelationships)
        return std::nullopt;
    const auto rootRelationships = readRelationships(*packageRelationships, QString());
    if (!rootRelationships)
        return std::nullopt;
    QString workbookPart;
    for (const Relationship& relationship : *rootRelationships)
        if (isType(relationship.type, u"officeDocument"))
            workbookPart = relationship.target;
    const auto workbookXml = readPart(workbookPart);
    const auto workbookRelationshipsXml = readPart(relationshipsPartOf(workbookPart));
    // This is checked after the reads: a missing workbook relationship leaves workbookPart empty,
    // and any one of the three missing gives nothing.
    if (workbookPart.isEmpty() || !workbookXml || !workbookRelationshipsXml)
        return std::nullopt;
    // Workbook targets resolve against the workbook part, so "worksheets/sheet1.xml" from
    // "xl/workbook.xml" becomes "xl/worksheets/sheet1.xml".
    const auto relationships = readRelationships(*workbookRelationshipsXml, workbookPart);
    if (!relationships)
        return std::nullopt;

    WorkbookParts parts;
    // The last relationship of each kind wins, and either part may stay empty.
    for (const Relationship& relationship : *relationships)
        if (isType(relationship.type, u"sharedStrings"))
            parts.sharedStringsPart = relationship.target;
        else if (isType(relationship.type, u"styles"))
            parts.stylesPart = relationship.target;

    QXmlStreamReader xml(decodeXml(*workbookXml).text);
    while (nextStartElement(xml)) {
        if (xml.name() != u"sheet")
            continue;
        QString id;
        // The relationship id is the "id" attribute that has a namespace, whatever its prefix; a
        // plain "id" is passed over.
        for (const QXmlStreamAttribute& attribute : xml.attributes())
            if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                id = attribute.value().toString();
        // A sheet whose id matches no worksheet relationship, such as a chart sheet, is left out.
        // The sheets keep the workbook's order.
        for (const Relationship& relationship : *relationships)
            if (relationship.id == id && isType(relationship.type, u"worksheet"))
                parts.sheets.append({xml.attributes().value(QLatin1StringView("name")).toString(),
                                     relationship.target});
    }
    if (xml.hasError())
        return std::nullopt;
    return parts;
}

std::optional<SharedStrings> readSharedStrings(QIODevice& part, StepMeter& steps, Excess& excess)
{
    // The reader reads straight from the device, so the part is never held whole.
    QXmlStreamReader xml(&part);
    SharedStrings strings;
    while (nextStartElement(xml, &steps)) {
        if (xml.name() != u"si")
            continue;
        const auto text = readStringItem(xml, steps);
        // readStringItem gives nothing only for a text past maxCellLength, so that is the limit
        // named.
        if (!text) {
            excess = Excess::CellLength;
            return std::nullopt;
        }
        if (!strings.append(*text)) {
            excess = Excess::SharedStrings;
            return std::nullopt;
        }
    }
    // Damaged XML gives nothing and leaves `excess` as it was.
    if (xml.hasError())
        return std::nullopt;
    strings.squeeze();
    return strings;
}

std::optional<QString> readStringItem(QXmlStreamReader& xml, StepMeter& steps)
{
    // depth starts at 1 for the element the reader stands on, and the loop ends when that
    // element's end brings it to 0.
    QString text;
    int depth = 1;
    int phoneticDepth = 0;
    while (depth > 0 && !xml.atEnd()) {
        // Each character may be held as an escape of seven ("_x000D_").
        if (text.size() > 7 * qsizetype(maxCellLength))
            return std::nullopt;
        steps.step();
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // Text inside a phonetic run (rPh) is not cell text. phoneticDepth marks the run's
            // level and skips everything in it until its end.
            if (xml.name() == u"rPh" && phoneticDepth == 0)
                phoneticDepth = depth;
            else if (xml.name() == u"t" && phoneticDepth == 0) {
                steps.step();
                // readElementText reads up to the <t> element's own end, which is why depth drops
                // back here. The texts of several rich-text runs are joined in order.
                text += xml.readElementText(QXmlStreamReader::SkipChildElements);
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Leaving the rPh element ends the skipping.
            if (depth == phoneticDepth)
                phoneticDepth = 0;
            --depth;
        }
    }
    // The length is checked again after decoding, because each escape shrinks seven characters to
    // one.
    QString decoded = decodeEscapes(text);
    if (decoded.size() > maxCellLength)
        return std::nullopt;
    return decoded;
}

QString decodeEscapes(const QString& text)
{
    // Text without "_x" holds no escape and is returned as it is.
    if (!text.contains(u"_x"))
        return text;
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape is "_x", then four hex digits, then "_", seven characters in all: "_x000D_"
        // becomes the character 0x000D.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            int value = 0;
            bool hex = true;
            for (int k = 2; k < 6 && hex; ++k) {
                const int digit = hexValue(text[i + k]);
                hex = digit >= 0;
                value = value * 16 + digit;
            }
            if (hex) {
                // Each escape gives one UTF-16 unit, and i skips the six characters after the
                // underscore.
                decoded += QChar(char16_t(value));
                i += 6;
                continue;
            }
        }
        // An underscore that does not start a full escape, as in "_x12_", is kept as it is.
        decoded += text[i];
    }
    return decoded;
}

} // namespace platform::workbook::package
