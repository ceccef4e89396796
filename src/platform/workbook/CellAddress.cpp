#include "platform/workbook/CellAddress.h"

namespace platform::workbook {

QString columnLetters(int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QString cellName(CellAddress address)
{
    return columnLetters(address.column) + QString::number(address.row + 1);
}

std::optional<CellAddress> parseCellName(QStringView name)
{
    qsizetype i = 0;
    auto skipDollar = [&] {
        if (i < name.size() && name[i] == u'$')
            ++i;
    };
    skipDollar();
    qint64 column = 0;
    const qsizetype lettersStart = i;
    for (; i < name.size(); ++i) {
        const char16_t c = QChar(name[i]).toUpper().unicode();
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c - u'A' + 1);
        if (column > maxColumns)
            return std::nullopt;
    }
    if (i == lettersStart)
        return std::nullopt;
    skipDollar();
    qint64 row = 0;
    const qsizetype digitsStart = i;
    for (; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        row = row * 10 + (c - u'0');
        if (row > maxRows)
            return std::nullopt;
    }
    if (i == digitsStart || row == 0)
        return std::nullopt;
    return CellAddress{int(row - 1), int(column - 1)};
}

} // namespace platform::workbook
