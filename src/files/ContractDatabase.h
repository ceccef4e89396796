#pragma once

#include "platform/database/Database.h"

#include <QList>
#include <QString>

// The contracts file: the default file that ships with the program, and every new file, a
// copy of the contracts template.
namespace files::contractDatabase {

// What a file of this kind is, as a refusal of a file that is not one says it.
inline const QString kindName = QStringLiteral("um arquivo de contratos");

// Under the program folder.
inline const QString defaultFile = QStringLiteral("\\Contratos\\contratos.mdb");
inline const QString templateFile = QStringLiteral("\\sistema\\vadrel.kvt");

inline const QString contractTable = QStringLiteral("contrato");
inline const QString addendumTable = QStringLiteral("adt");
inline const QString measurementTable = QStringLiteral("med");
inline const QString notesTable = QStringLiteral("Textos");
inline const QString firmTable = QStringLiteral("empresa");

// The date of a contract, an addendum or a measurement, and a contract's completion date.
inline const QString dateField = QStringLiteral("data");
inline const QString completionField = QStringLiteral("conclu");

// The tables the contracts window binds, each with every field it shows or writes: a file that
// lacks one opens on nothing.
QList<platform::db::TableRequirement> windowRequirements();

} // namespace files::contractDatabase
