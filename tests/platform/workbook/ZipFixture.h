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
