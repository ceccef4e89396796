/*
 * Describes the transfer grids' columns and converts single values between workbook cells and
 * register fields. transferColumns builds every column from one fixed order with captions and, for
 * the dated layout, date formats and a check box. The two conversion functions decide, field by
 * field, whether a value becomes a date, text, a number or nothing. importedRow applies the import
 * direction to a sheet row in the fixed eleven-field order and stops at the first value a date
 * field refuses.
 */
#include "document_tools/TransferColumns.h"

#include "files/DocumentDatabase.h"
#include "platform/locale/Dates.h"
#include "platform/locale/Numbers.h"
#include "platform/workbook/CellValue.h"

#include <QDate>

namespace document_tools {

namespace {

using platform::grid::GridColumn;

// isDateField matches these case-insensitively, so "DataMax" also counts as a date field.
const QStringList dateFields = {
    QStringLiteral("datamax"), QStringLiteral("remdata"),    QStringLiteral("remprevdata"),
    QStringLiteral("datanes"), QStringLiteral("remdatarec"), QStringLiteral("datanes2"),
    QStringLiteral("datadoc"),
};

// The dated layout's column order.
const QStringList& datedOrder()
{
    static const QStringList order = {
        "nossonum",      "setor",      "grupo",       "codigo",     "titulodoc",   "revisaonum",
        "tipodoc",       "assunto",    "responsavel", "vago1",      "formato",     "midia",
        "emitido",       "revisao2",   "enviopara",   "prioridade", "datamax",     "notas1",
        "vago2",         "vago3",      "remrevisao",  "remdata",    "remprevdata", "remdependen",
        "remliberaitem", "remprior",   "remanota",    "remvago1",   "observa",     "datanes",
        "remqcopias",    "remdatarec", "rem2qcopias", "projrevq",   "folga",       "situacao",
        "responsa2",     "datanes2",   "arec",        "local",      "datadoc",     "numcopias",
    };
    return order;
}

// A field without an entry here shows its own name as header: "setor" becomes "Setor", but "midia"
// stays "midia".
QString captionOf(const QString& field)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("nossonum"), QStringLiteral("Nosso Número")},
        {QStringLiteral("setor"), QStringLiteral("Setor")},
        {QStringLiteral("grupo"), QStringLiteral("Grupo")},
        {QStringLiteral("codigo"), QStringLiteral("Número")},
        {QStringLiteral("titulodoc"), QStringLiteral("Título do Documento")},
        {QStringLiteral("revisaonum"), QStringLiteral("Revisão")},
    };
    return captions.value(field, field);
}

// Native date and date-time values are taken directly, and a date-time loses its time. Anything
// else is read as text by platform::readDate, whose empty optional means "not a date".
std::optional<QDate> dateIn(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return platform::readDate(value.toString());
}

bool isEmpty(const QVariant& value)
{
    // Invalid, null and whitespace-only values all count as empty, so "  " in a date field stores
    // an empty value instead of being refused.
    return !value.isValid() || value.isNull() || value.toString().trimmed().isEmpty();
}

} // namespace

std::vector<GridColumn> transferColumns(GridLayout layout)
{
    QStringList order = datedOrder();
    // The copy is changed, never the static order. Here indexOf gives 41 for numcopias and 11 for
    // midia, so move(41, 12) puts numcopias right after midia and shifts emitido and everything
    // after it one place right.
    if (layout == GridLayout::Plain)
        order.move(order.indexOf(QStringLiteral("numcopias")),
                   order.indexOf(QStringLiteral("midia")) + 1);
    std::vector<GridColumn> columns;
    for (const QString& field : order) {
        GridColumn column(captionOf(field), field);
        // Only the dated layout sets formats or a check box; every plain column keeps GridColumn's
        // defaults.
        if (layout == GridLayout::Dated && isDateField(field)) {
            column.numberFormat = QStringLiteral("Short Date");
            column.holds = GridColumn::Holds::Date;
        }
        if (layout == GridLayout::Dated && field == QStringLiteral("arec"))
            column.presentation = GridColumn::Presentation::CheckBox;
        columns.push_back(column);
    }
    return columns;
}

const QStringList& workbookTransferFields()
{
    static const QStringList fields = {
        QStringLiteral("setor"),   QStringLiteral("grupo"),     QStringLiteral("nossonum"),
        QStringLiteral("codigo"),  QStringLiteral("titulodoc"), QStringLiteral("revisaonum"),
        QStringLiteral("datadoc"), QStringLiteral("numcopias"), QStringLiteral("tipodoc"),
        QStringLiteral("formato"), QStringLiteral("emitido"),
    };
    return fields;
}

bool isDateField(const QString& field)
{
    return dateFields.contains(field, Qt::CaseInsensitive);
}

std::optional<QVariant> registerValueOf(const QString& field, const QVariant& workbookValue)
{
    // An empty input returns an engaged but invalid QVariant, so an empty value is never refused,
    // even in a date field.
    if (isEmpty(workbookValue))
        return QVariant();
    if (isDateField(field)) {
        const auto date = dateIn(workbookValue);
        // A date field whose content dateIn cannot read returns nullopt, which importedRow turns
        // into a refusal.
        return date ? std::optional<QVariant>(*date) : std::nullopt;
    }
    // A double in any field other than numcopias, date fields already handled, goes through
    // platform::formatFooter and is stored as text; numcopias keeps the number.
    if (workbookValue.typeId() == QMetaType::Double && field != QStringLiteral("numcopias"))
        return platform::formatFooter(workbookValue.toDouble());
    return workbookValue;
}

std::optional<QVariant> workbookValueOf(const QString& field, const QVariant& registerValue)
{
    QVariant value = registerValue;
    // A date field's value that dateIn cannot read is passed on unchanged to the cellTakes check.
    if (isDateField(field) && !isEmpty(registerValue))
        if (const auto date = dateIn(registerValue)) {
            // The register's empty-date marker becomes an empty cell rather than a date.
            if (*date == files::documentDatabase::emptyDate)
                return QVariant();
            value = platform::workbook::holdsAsDate(*date)
                        ? QVariant(*date)
                        : QVariant(date->toString(QStringLiteral("dd/MM/yyyy")));
        }
    // The nullopt tells the caller to leave this column empty instead of failing the row.
    if (!platform::workbook::cellTakes(value))
        return std::nullopt;
    return value;
}

ImportedRow importedRow(const QVariantList& sheetValues)
{
    ImportedRow row;
    const QStringList& fields = workbookTransferFields();
    for (int at = 0; at < fields.size(); ++at) {
        // A sheet row shorter than eleven values is padded with invalid values, which count as
        // empty.
        const QVariant value = at < sheetValues.size() ? sheetValues[at] : QVariant();
        const auto stored = registerValueOf(fields[at], value);
        if (!stored) {
            row.refusal = QStringLiteral("O campo %1 não aceita \"%2\": não é uma data.")
                              .arg(fields[at], value.toString());
            // The values are cleared on refusal, so a caller never gets a partial row alongside
            // the refusal.
            row.values.clear();
            return row;
        }
        row.values.append({fields[at], *stored});
    }
    return row;
}

} // namespace document_tools
