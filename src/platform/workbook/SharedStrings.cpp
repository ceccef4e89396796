/*
 * Appends each string's UTF-8 to one buffer and records where it ends, so string i runs from the
 * end of string i-1 (or from 0) to its own end. at() decodes that slice only when asked.
 */
#include "platform/workbook/SharedStrings.h"

#include "platform/workbook/ReadLimits.h"

namespace platform::workbook::package {

bool SharedStrings::append(QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    // This is checked before anything is appended, so a refused string leaves the table as it was.
    if (utf8.size() + bytes.size() > maxSharedStringBytes || size() >= maxSharedStrings)
        return false;
    utf8.append(bytes);
    ends.push_back(quint32(utf8.size()));
    return true;
}

void SharedStrings::squeeze()
{
    utf8.squeeze();
    ends.shrink_to_fit();
}

QString SharedStrings::at(qsizetype index) const
{
    const qsizetype start = index == 0 ? 0 : qsizetype(ends[size_t(index - 1)]);
    return QString::fromUtf8(utf8.constData() + start, qsizetype(ends[size_t(index)]) - start);
}

} // namespace platform::workbook::package
