#pragma once

#include "platform/database/Database.h"
#include "platform/grid/GridColumn.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// What the record transfer windows copy and show, as plain functions over a row's values.
namespace document_tools {

// The 42 designed columns of a transfer grid. The dated layout follows the register's own
// column groups and shows dates as dates and `arec` as a check box; the plain layout moves
// `numcopias` beside `midia` and formats nothing.
enum class GridLayout { Dated, Plain };
std::vector<platform::grid::GridColumn> transferColumns(GridLayout layout);

// The eleven fields a workbook transfer copies, in copy order.
const QStringList& workbookTransferFields();

// A row on its way into a register: the values by field, or why the register cannot take it,
// naming the field.
struct ImportedRow {
    platform::db::FieldValues values;
    QString refusal;
};

// The register fields that hold dates.
bool isDateField(const QString& field);

// A workbook value as the register keeps it: a date cell, or text that reads as a typed or
// stored date, in a date field as the date; a number in a text field as its text ("3", not "3.0");
// nothing when a date field gets anything else.
std::optional<QVariant> registerValueOf(const QString& field, const QVariant& workbookValue);
// A register value as the workbook gets it: in a date field the empty date as an empty cell, a
// date as a date cell or, where a cell holds no such date, as its text ("15/03/1850"); nothing
// when no cell takes the value, so that its column is left empty.
std::optional<QVariant> workbookValueOf(const QString& field, const QVariant& registerValue);

// The eleven values of a sheet row (by field, in copy order; invalid where the sheet has no
// such column) made into a register row.
ImportedRow importedRow(const QVariantList& sheetValues);

} // namespace document_tools
