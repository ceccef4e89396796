#pragma once

#include "files/ContractDatabase.h"
#include "platform/database/Database.h"

#include <QString>

// The shipped files kept as pages, each page a title over a text: the help topics and the
// notes. Paths are under the program folder.
namespace files {

namespace helpTopics {
// The main window's help, and the modules' help, which the contracts template holds in the
// same table.
inline const QString mainHelpFile = QStringLiteral("\\Bancos_Dados\\001.mdb");
inline const QString& modulesHelpFile = contractDatabase::templateFile;
inline const QString table = QStringLiteral("Ajuda");
inline const QString titleField = QStringLiteral("tit");
inline const QString textField = QStringLiteral("memo");
platform::db::TableRequirement requirement();
} // namespace helpTopics

namespace notes {
inline const QString file = QStringLiteral("\\Bancos_Dados\\apontamentos.mdb");
inline const QString table = QStringLiteral("Table2");
inline const QString titleField = QStringLiteral("Item");
inline const QString textField = QStringLiteral("Memo");
platform::db::TableRequirement requirement();
} // namespace notes

} // namespace files
