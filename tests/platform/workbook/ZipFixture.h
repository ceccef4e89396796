#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Zips written and read entry by entry, for workbooks made by hand and for comparing parts.
using ZipEntries = QList<QPair<QString, QByteArray>>;

bool writeZip(const QString& path, const ZipEntries& entries);
// Every entry unpacked, in stored order; empty when the file is no readable zip.
ZipEntries readZip(const QString& path);
QByteArray zipEntry(const QString& path, const QString& name);

// A minimal workbook as a spreadsheet application writes one, with one worksheet part per
// sheet XML given, named Sheet1, Sheet2, ...; `sharedStrings` and `styles` add those parts
// when not empty.
ZipEntries minimalWorkbook(const QList<QByteArray>& sheets, const QByteArray& sharedStrings = {},
                           const QByteArray& styles = {});

// A part written packed as if `head`, then `body` `times` over, then `tail` had been packed:
// the body is packed once and its packed bytes repeated, so a part that unpacks to gigabytes
// costs the test a few milliseconds and little more than its packed size.
struct RepeatedPart {
    QString name;
    QByteArray head;
    QByteArray body;
    qint64 times = 0;
    QByteArray tail;
};

// The entries, then the repeated part, in one zip.
bool writeZip(const QString& path, const ZipEntries& entries, const RepeatedPart& repeated);
