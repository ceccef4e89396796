#pragma once

#include "platform/database/RowValues.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <utility>

namespace platform::db {
class DataControl;
}

namespace contracts {

// The contracts file's table of contracts and its field of a contract's value.
inline const QString contractTable = QStringLiteral("contrato");
inline const QString valueField = QStringLiteral("valor");

// Company and number of the contract in a row of a control on "contrato"; an empty number
// reads as "-".
std::pair<QString, QString> contractAt(const platform::db::DataControl& control, int row);

// Every field of one row, as the control holds it.
platform::db::RowValues rowValuesAt(const platform::db::DataControl& control, int row);

// One field's values in the given rows.
QVariantList valuesAt(const platform::db::DataControl& control, const QString& field,
                      const QList<int>& rows);

// The control's rows as the file holds them: a pending new row left out.
QList<int> storedRows(const platform::db::DataControl& control);

// A list's navigator caption on a row: " Registro : 3 / 10", or " O arquivo esta vazio. "
// without rows.
QString recordCaption(int row, int count);

} // namespace contracts
