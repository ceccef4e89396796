#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// One worksheet of an .xlsx file as a reader of its own finds it, apart from the workbook
// layer: the zip unpacked by minizip with each entry's checksum checked, the sheet part and
// the shared strings read by QXmlStreamReader.
struct SheetCells {
    bool sound = false; // the zip, the checksums and the XML all read without a fault
    QString dimension;  // the ref of <dimension>, when the sheet has one
    QList<int> rows;    // the rows' numbers in the order of the text
    // By cell name ("B3"): text as QString, a number as double, true/false as bool, and an
    // invalid QVariant for a cell without a value.
    QMap<QString, QVariant> cells;
};

SheetCells readSheetCells(const QString& path, const QString& sheetPart);
