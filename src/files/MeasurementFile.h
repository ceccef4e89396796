#pragma once

#include "platform/database/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

// The measurement file: one measurement period of one contract. Table med holds the measured
// services, one row per service, its fields in the order of the sheet's columns; table Dados
// the one header row; table exibb the one row saying which sheet columns are shown. Both sheet
// modes read and write this one format.
namespace files::measurementFile {

// What a file of this kind is, as a refusal of a file that is not one says it.
inline const QString kindName = QStringLiteral("um arquivo de medição");

// Under the program folder.
inline const QString templateFile = QStringLiteral("\\sistema\\medicao.kvt");
// Receives the company defaults of the percentage sheet's header dialog; nothing is made from it.
inline const QString percentageTemplateFile = QStringLiteral("\\sistema\\medicaoperc.kvt");
inline const QString folder = QStringLiteral("\\Medições\\");
inline const QString backupFolder = QStringLiteral("\\Reserva\\");

inline const QString itemTable = QStringLiteral("med");
inline const QString headerTable = QStringLiteral("Dados");
inline const QString visibilityTable = QStringLiteral("exibb");

// The sheet's columns, one per field of med.
inline constexpr int columnCount = 22;
enum Column {
    item,
    cod,
    servicos,
    un,
    prunit,
    qcontrato,
    vcontrato,
    medidoq,
    medidov,
    amedirq,
    amedirr,
    sn1,
    medq,
    medperc,
    medv,
    acumulq,
    acumulv,
    saldop,
    saldoq,
    saldov,
    sn2,
    obs
};

// The fields of med in column order.
const QStringList& itemFields();
// The fields of exibb in column order: as itemFields(), but column 10's is "amedirv".
const QStringList& visibilityFields();

// The four sections of the sheet and the one each column is laid out in.
inline constexpr int sectionCount = 4;
enum Section { description, history, thisMeasurement, balance };
Section homeSection(int column);

// Fields of the header row that the sheet binds.
namespace header {
inline const QString work = QStringLiteral("Obra");
inline const QString company = QStringLiteral("Empresa");
inline const QString client = QStringLiteral("Cliente");
inline const QString logo = QStringLiteral("logo");
inline const QString contract = QStringLiteral("Contrato");
inline const QString date = QStringLiteral("data");
inline const QString contractValue = QStringLiteral("TotalMedido");
inline const QString start = QStringLiteral("dataini");
inline const QString end = QStringLiteral("dataterm");
inline const QString madeBy = QStringLiteral("feito");
inline const QString number = QStringLiteral("Númerodamed");
inline const QString name = QStringLiteral("NomedaMedição");
inline const QString period = QStringLiteral("Período");
inline const QString reference = QStringLiteral("Classificação");
inline const QString notes = QStringLiteral("Memo");
} // namespace header

// The three tables with every field the sheets read or write: a file that lacks one is not
// opened.
QList<platform::db::TableRequirement> requirements();

// A row is a title row when its unit ends with "-" or "_" ("m-", "Etapa_"; not "m", "-m", "").
bool isTitleUnit(const QString& unit);

} // namespace files::measurementFile
