#pragma once

#include "platform/database/Database.h"

#include <QList>
#include <QString>

// The diary program's files, all in the program's own folder, and what each must hold.
namespace diary::files {

inline const QString DefaultDiary = QStringLiteral("diario.dat");
inline const QString DiaryTemplate = QStringLiteral("000.000");
inline const QString Models = QStringLiteral("modelosd.mdb");
inline const QString SupplierBook = QStringLiteral("agenda.mdb");
inline const QString ReadMe = QStringLiteral("leiamezefira.txt");

// A work's diary: one page per day.
inline const QString DiaryTable = QStringLiteral("tbDiary");
inline const QString DayField = QStringLiteral("dtDate");
inline const QString PageField = QStringLiteral("DDiary");

// The models file's page models: each a page of rich text.
inline const QString ModelsTable = QStringLiteral("Table");
inline const QString ModelField = QStringLiteral("Memo");

// The supplier address book.
inline const QString SupplierTable = QStringLiteral("agend");

// The models file's one-row password table.
inline const QString PasswordTable = QStringLiteral("arq");
inline const QString PasswordField = QStringLiteral("caminho");

QList<platform::db::TableRequirement> diaryRequirements();

// What a window on a file that can only be read adds to its title.
inline const QString ReadOnlyMark = QStringLiteral(" (somente leitura)");

// Opens a file of the diary to be written or, when it cannot be (marked read-only, or in a folder
// that is, as on a disc or a shared folder), only to be read: `readOnlyReason` then says why in
// the user's words, and is empty otherwise.
platform::db::Database openFile(const QString& path, platform::db::OpenOptions options,
                                platform::db::OpenError* error, QString* readOnlyReason);

// A file of the program's folder by its name.
QString programFile(const QString& name);

// The proposal for a new work's diary: the first of diario1.dat to diario19.dat that does not
// exist in `folder`, else diario20.dat, whether or not it exists.
QString newWorkProposal(const QString& folder);

} // namespace diary::files
