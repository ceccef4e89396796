#include "platform/database/EngineFailures.h"

#include "platform/database/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

namespace platform::db {

namespace {

// The table a statement works on: the name after its first FROM, INTO or UPDATE.
QString tableOf(const QString& sql)
{
    static const QRegularExpression named(
        QStringLiteral(R"re(\b(?:FROM|INTO|UPDATE)\s+(?:"((?:[^"]|"")+)"|(\w+)))re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = named.match(sql);
    if (!match.hasMatch())
        return {};
    return match.hasCaptured(1)
               ? match.captured(1).replace(QLatin1String("\"\""), QLatin1String("\""))
               : match.captured(2);
}

// What follows "prefix" in the engine's message, or nothing.
QString after(const QString& message, const char* prefix)
{
    const QLatin1String start(prefix);
    return message.startsWith(start) ? message.mid(start.size()).trimmed() : QString();
}

// "table.field" of a constraint message as its two names.
std::pair<QString, QString> tableAndField(const QString& qualified)
{
    const qsizetype dot = qualified.indexOf(QLatin1Char('.'));
    return dot < 0 ? std::pair{QString(), qualified}
                   : std::pair{qualified.left(dot), qualified.mid(dot + 1)};
}

bool folderGone(const QString& path)
{
    return !path.isEmpty() && !QFileInfo(path).dir().exists();
}

QString statementFailure(const QString& message, const QString& sql, const QString& file)
{
    if (const QString field = after(message, "no such column:"); !field.isEmpty()) {
        const QString table = tableOf(sql);
        return table.isEmpty()
                   ? QStringLiteral("O campo %1 não existe no arquivo %2.").arg(field, file)
                   : QStringLiteral("O campo %1 não existe na tabela %2 do arquivo %3.")
                         .arg(field, table, file);
    }
    if (const QString table = after(message, "no such table:"); !table.isEmpty())
        return QStringLiteral("A tabela %1 não existe no arquivo %2.").arg(table, file);
    return {};
}

QString constraintFailure(const QString& message, const QString& sql)
{
    if (const QString qualified = after(message, "NOT NULL constraint failed:");
        !qualified.isEmpty()) {
        const auto [table, field] = tableAndField(qualified);
        return QStringLiteral("O campo %1 da tabela %2 não pode ficar vazio.").arg(field, table);
    }
    if (const QString qualified = after(message, "UNIQUE constraint failed:");
        !qualified.isEmpty()) {
        const auto [table, field] = tableAndField(qualified);
        return QStringLiteral("O valor do campo %1 já existe em outro registro da tabela %2.")
            .arg(field, table);
    }
    // A rule of the file's own (a trigger) words its refusal itself; the engine's are English.
    if (message.contains(QLatin1String("constraint failed")))
        return QStringLiteral("A gravação foi recusada por uma regra da tabela %1.")
            .arg(tableOf(sql));
    return QStringLiteral("A gravação foi recusada por uma regra da tabela %1: %2")
        .arg(tableOf(sql), message);
}

} // namespace

QString failureText(int resultCode, const QString& engineMessage, const QString& sql,
                    const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (resultCode & 0xff) {
    case SQLITE_ERROR:
        if (const QString text = statementFailure(engineMessage, sql, file); !text.isEmpty())
            return text;
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("O arquivo %1 está em uso por outro programa. Tente de novo.")
            .arg(file);
    case SQLITE_READONLY:
        return QStringLiteral("O arquivo %1 não pode ser gravado: ele é somente leitura ou está "
                              "numa pasta em que não se pode gravar.")
            .arg(file);
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        if (folderGone(path))
            return QStringLiteral("A pasta do arquivo %1 não existe mais.").arg(file);
        return QStringLiteral("O arquivo %1 não pôde ser lido ou gravado no disco.").arg(file);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("O arquivo %1 está danificado.").arg(file);
    case SQLITE_FULL:
        return QStringLiteral("Não há espaço no disco para gravar o arquivo %1.").arg(file);
    case SQLITE_NOMEM:
        return QStringLiteral("Não há memória suficiente para ler o arquivo %1.").arg(file);
    case SQLITE_CONSTRAINT:
        return constraintFailure(engineMessage, sql);
    case SQLITE_MISMATCH:
        return QStringLiteral("Um valor não é do tipo do seu campo na tabela %1.")
            .arg(tableOf(sql));
    default:
        break;
    }
    return QStringLiteral("O arquivo %1 não pôde ser lido ou gravado (erro %2 do banco de dados).")
        .arg(file)
        .arg(resultCode);
}

QString openRefusal(const OpenError& error, const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (error.failure) {
    case OpenFailure::None:
        break;
    case OpenFailure::Missing:
        return QStringLiteral("O arquivo %1 não foi encontrado.").arg(file);
    case OpenFailure::NotAFile:
        return QStringLiteral("%1 é uma pasta, não um arquivo.").arg(file);
    case OpenFailure::Unreadable:
        return QStringLiteral("O arquivo %1 não pode ser lido: não há permissão de leitura.")
            .arg(file);
    case OpenFailure::NotADatabase:
        return QStringLiteral("O arquivo %1 não é um banco de dados válido.").arg(file);
    case OpenFailure::Locked:
        return QStringLiteral("O arquivo %1 está em uso por outro programa.").arg(file);
    case OpenFailure::MissingTable:
        return QStringLiteral("O arquivo %1 não contém a tabela %2.").arg(file, error.detail);
    case OpenFailure::MissingField:
        return QStringLiteral("A tabela %1 do arquivo %2 não contém o campo %3.")
            .arg(error.table, file, error.detail);
    case OpenFailure::Damaged:
        return QStringLiteral("O arquivo %1 está danificado.").arg(file);
    case OpenFailure::ReadOnly:
        return error.detail;
    }
    return QStringLiteral("O arquivo %1 não pôde ser aberto.").arg(file);
}

bool isWritable(const QFileInfo& entry)
{
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return entry.isWritable() && (entry.permissions() & anyWrite);
}

bool isReadable(const QFileInfo& entry)
{
    constexpr QFileDevice::Permissions anyRead =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    return entry.isReadable() && (entry.permissions() & anyRead);
}

QString writeRefusal(const QString& path)
{
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(file.absoluteFilePath());
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return QStringLiteral("A pasta do arquivo %1 não existe mais.").arg(shown);
    if (!isWritable(file))
        return QStringLiteral("O arquivo %1 é somente leitura: ele não pode ser gravado.")
            .arg(shown);
    if (!isWritable(folder))
        return QStringLiteral("O arquivo %1 não pode ser gravado: a pasta %2 é somente leitura.")
            .arg(shown, QDir::toNativeSeparators(folder.absoluteFilePath()));
    return {};
}

} // namespace platform::db
