#pragma once

#include <QString>
#include <QStringList>

// What the two activity files, the service programming and the measurement control, share: the
// activities' table med, the one header row of table Dados with the fields both sheets and both
// header dialogs bind, and the column row of table exibb.
namespace files::activityFile {

inline const QString itemTable = QStringLiteral("med");
inline const QString headerTable = QStringLiteral("Dados");
inline const QString visibilityTable = QStringLiteral("exibb");

// Fields of the header row that both sheets bind.
namespace header {
inline const QString work = QStringLiteral("Obra");
inline const QString company = QStringLiteral("Empresa");
inline const QString client = QStringLiteral("Cliente");
inline const QString logo = QStringLiteral("logo");
inline const QString contract = QStringLiteral("Contrato");
inline const QString contractValue = QStringLiteral("TotalMedido");
inline const QString date = QStringLiteral("data");
inline const QString start = QStringLiteral("dataini");
inline const QString end = QStringLiteral("dataterm");
inline const QString madeBy = QStringLiteral("feito");
inline const QString number = QStringLiteral("Númerodamed");
inline const QString name = QStringLiteral("NomedaMedição");
inline const QString period = QStringLiteral("Período");
inline const QString notes = QStringLiteral("Memo");
inline const QString modeCaption = QStringLiteral("boton");
inline const QString titleLock = QStringLiteral("travabol");

// Every field above, as a file's header table must hold them.
inline QStringList shared()
{
    return {work, company, client, logo, contract, contractValue, date,        start,
            end,  madeBy,  number, name, period,   notes,         modeCaption, titleLock};
}
} // namespace header

} // namespace files::activityFile
