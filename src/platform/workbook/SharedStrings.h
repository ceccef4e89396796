#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

// The workbook's shared strings, kept as UTF-8 in one buffer for as long as a sheet is read: a
// large workbook holds a few hundred thousand of them, and a QString apiece would take several
// times the part's own size. A string becomes a QString only when a cell asks for it. Internal to
// the workbook layer.
namespace platform::workbook::package {

class SharedStrings {
  public:
    // False, with nothing added, once the table would pass maxSharedStringBytes or
    // maxSharedStrings.
    bool append(QStringView text);
    // Gives back the room kept for strings still to come, once the table is read.
    void squeeze();

    qsizetype size() const { return qsizetype(ends.size()); }
    QString at(qsizetype index) const;

  private:
    QByteArray utf8;
    // Where each string ends in utf8; it starts where the one before ended.
    std::vector<quint32> ends;
};

} // namespace platform::workbook::package
