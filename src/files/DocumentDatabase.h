#pragma once

#include "platform/database/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The documents register: one file per set of projects. Table Docs holds the document entries,
// 42 fields shown as the sheet's columns in five groups; itentific the one row of display
// options, cores the one row of the sheet's style; copiadoc the flow analysis's rows, with the
// fields of Docs.
namespace files::documentDatabase {

// What a file of this kind is, as a refusal of a file that is not one says it.
inline const QString kindName = QStringLiteral("um cadastro de documentos");

// Under the program folder.
inline const QString templateFile = QStringLiteral("\\Bancos_Dados\\000.mdb");
inline const QString folder = QStringLiteral("\\Morvik\\");
inline const QString fileStem = QStringLiteral("Morvik");
inline constexpr int lastProposedNumber = 20;
// Files whose names end so (case counts) are the template's kind and never opened as registers.
inline const QString templateNameEnding = QStringLiteral("000.mdb");

inline const QString documentsTable = QStringLiteral("Docs");
inline const QString optionsTable = QStringLiteral("itentific");
inline const QString styleTable = QStringLiteral("cores");
inline const QString flowTable = QStringLiteral("copiadoc");

// A date cleared or never given is kept as this day: the empty date.
inline const QDate emptyDate{1900, 1, 1};

// The fields of Docs in the sheet's column order (columns 0 to 41).
inline constexpr int documentFieldCount = 42;
const QStringList& documentFields();

// The option row: header choice and text, identification choice and text, the spare columns'
// captions, the five group flags, the one-section switch and one yes/no per sheet column.
namespace options {
inline const QString headerChoice = QStringLiteral("tu1");
inline const QString headerText = QStringLiteral("tt1");
inline const QString identification = QStringLiteral("tu2");
inline const QString identificationText = QStringLiteral("tt2");
inline const QString oneSection = QStringLiteral("cb18");
// tt3 to tt6: the captions of the spare columns 15, 23, 29 and 40.
QString spareCaption(int spare);
// The yes/no field of each sheet column, in column order.
const QStringList& columnFields();
// The flag field of each of the five groups, in group order.
const QStringList& groupFlagFields();
QStringList allFields();
} // namespace options

const QStringList& styleFields();

// The four tables with every field named above: a file that lacks one is not opened.
QList<platform::db::TableRequirement> requirements();

} // namespace files::documentDatabase
