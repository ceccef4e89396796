#pragma once

#include "platform/workbook/ReadLimits.h"
#include "platform/workbook/SharedStrings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The parts of a workbook package that lead to its sheets, read from the zip's XML. Internal
// to the workbook layer.
class QIODevice;
class QXmlStreamReader;

namespace platform::workbook::package {

struct SheetPart {
    QString name; // as the workbook lists it
    QString part; // the worksheet's entry in the zip
};

struct WorkbookParts {
    QList<SheetPart> sheets;   // worksheets in the workbook's order
    QString sharedStringsPart; // empty when the workbook has none
    QString stylesPart;        // empty when the workbook has none
};

// The text of an XML part: UTF-8 unless a byte-order mark says otherwise.
struct DecodedXml {
    QString text;
    QByteArray encoding; // the name QStringEncoder takes to write it back
    bool byteOrderMark = false;
};
DecodedXml decodeXml(const QByteArray& bytes);
// UTF-8 text in the encoding and with the byte-order mark of `like`: as it is for the usual
// UTF-8 part, for which keepsUtf8() is true.
QByteArray encodeXml(const QByteArray& utf8, const DecodedXml& like);
bool keepsUtf8(const DecodedXml& like);

// The workbook's sheets, from the package relationships, the workbook part and its
// relationships; nothing when any of them is missing or damaged.
std::optional<WorkbookParts>
readWorkbookParts(const std::function<std::optional<QByteArray>(const QString&)>& readPart);

// The shared strings table, read as the part streams in, each step of its reading marked on
// `steps`; nothing when the part is damaged or past a limit, which `excess` then names.
std::optional<SharedStrings> readSharedStrings(QIODevice& part, StepMeter& steps, Excess& excess);

// The text of the string item (<si> or <is>) whose start the reader stands on; the reader
// ends on its end, or where the text passed maxCellLength: nothing then.
std::optional<QString> readStringItem(QXmlStreamReader& xml, StepMeter& steps);

// Text as the package keeps it: "_x000D_" and the like stand for characters XML can't hold.
QString decodeEscapes(const QString& text);

} // namespace platform::workbook::package
