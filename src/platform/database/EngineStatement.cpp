#include "platform/database/EngineStatement.h"

#include "platform/database/EngineFailures.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QStringEncoder>
#include <QTime>

#include <algorithm>

namespace platform::db {

namespace {

// What the driver binds as NULL: nothing, or a null text, byte array or date, or a time or
// date and time that is not valid.
bool isNullParam(const QVariant& value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(value.constData())->isNull();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    case QMetaType::QDate:
        return value.toDate().isNull();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    default:
        return false;
    }
}

// The files keep their text as UTF-8: Qt's conversion is many times faster than the engine's.
int bindTextCopy(sqlite3_stmt* statement, int position, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(statement, position, utf8.constData(), int(utf8.size()),
                             SQLITE_TRANSIENT);
}

} // namespace

int bind(sqlite3_stmt* statement, int position, const QVariant& value)
{
    if (isNullParam(value))
        return sqlite3_bind_null(statement, position);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(value.constData());
        return sqlite3_bind_blob(statement, position, bytes->constData(), int(bytes->size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::QString:
        return bindTextCopy(statement, position, *static_cast<const QString*>(value.constData()));
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, position, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::QDateTime:
        return bindTextCopy(statement, position, value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindTextCopy(statement, position, value.toTime().toString(u"hh:mm:ss.zzz"));
    default:
        return bindTextCopy(statement, position, value.toString());
    }
}

int bindText(sqlite3_stmt* statement, int position, QStringView text, QByteArray& buffer)
{
    QStringEncoder toUtf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    buffer.resize(std::max<qsizetype>(1, toUtf8.requiredSpace(text.size())));
    const char* end = toUtf8.appendToBuffer(buffer.data(), text);
    return sqlite3_bind_text(statement, position, buffer.constData(), int(end - buffer.constData()),
                             SQLITE_STATIC);
}

QString errorText(sqlite3* engine, const QString& sql, const QString& path)
{
    return failureText(sqlite3_extended_errcode(engine), QString::fromUtf8(sqlite3_errmsg(engine)),
                       sql, path);
}

} // namespace platform::db
