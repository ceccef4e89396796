#include "platform/workbook/CellValue.h"

#include <cmath>

namespace platform::workbook {

CellKind cellKind(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return CellKind::Empty;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return CellKind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return CellKind::Number;
    case QMetaType::QDate:
        return value.toDate().isValid() ? CellKind::Date : CellKind::Empty;
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? CellKind::Date : CellKind::Empty;
    default:
        return value.toString().isEmpty() ? CellKind::Empty : CellKind::Text;
    }
}

QString cellValueProblem(CellAddress address, const QVariant& value)
{
    switch (cellKind(value)) {
    case CellKind::Number:
        if (!std::isfinite(value.toDouble()))
            return QStringLiteral("A célula %1 não aceita o número %2.")
                .arg(cellName(address), value.toString());
        return {};
    case CellKind::Text:
        if (value.toString().size() > maxCellText)
            return QStringLiteral("O texto da célula %1 tem mais de 32.767 caracteres, o máximo "
                                  "que uma célula guarda.")
                .arg(cellName(address));
        return {};
    case CellKind::Date: {
        const QDate date =
            value.typeId() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
        if (date < firstCellDate || date.year() > 9999)
            return QStringLiteral("A célula %1 não aceita a data %2.")
                .arg(cellName(address), date.toString(QStringLiteral("dd/MM/yyyy")));
        return {};
    }
    default:
        return {};
    }
}

} // namespace platform::workbook
