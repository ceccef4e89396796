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

bool holdsAsDate(const QDate& date)
{
    return date >= firstCellDate && date.year() <= 9999;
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
        if (!holdsAsDate(date))
            return QStringLiteral("A célula %1 não aceita a data %2.")
                .arg(cellName(address), date.toString(QStringLiteral("dd/MM/yyyy")));
        return {};
    }
    default:
        return {};
    }
}

bool cellTakes(const QVariant& value)
{
    return cellValueProblem({0, 0}, value).isEmpty();
}

QString cellFaultMessage(CellAddress address, const QString& field, const CellFault& fault)
{
    const QString cell = QStringLiteral("A célula %1 (%2)").arg(cellName(address), field);
    if (fault.kind == CellFault::Kind::UnsavedFormula)
        return cell + QStringLiteral(" tem uma fórmula gravada sem o seu resultado: abra a pasta "
                                     "de trabalho no programa de planilhas e salve-a, para que o "
                                     "resultado seja gravado.");
    return cell + (fault.error.isEmpty()
                       ? QStringLiteral(" tem um erro em vez de um valor.")
                       : QStringLiteral(" tem o erro %1 em vez de um valor.").arg(fault.error));
}

} // namespace platform::workbook
