/*
 * Implements the diary connection over the platform database. `open` goes through files::openFile
 * with the whole file checked. Every later call first checks that a file is open, then runs one
 * query with names passed through `quoted` and the day bound as a parameter, and sends any failure
 * through `fail`. `savePage` reads and writes in one transaction, so a page changed by another
 * program is reported instead of overwritten. `readPages` hands rows over as they arrive rather
 * than collecting them.
 */
#include "diary/DiaryConnection.h"

#include "diary/DiaryFiles.h"

namespace diary {

namespace {

using platform::db::quoted;

// A day is stored as yyyy-MM-dd text, which sorts in date order. The BETWEEN conditions and ORDER
// BY in this file depend on that.
QString storedDay(const QDate& day)
{
    return day.toString(Qt::ISODate);
}

QString whereDay()
{
    // The leading space lets this be appended straight after the table name. It expects exactly
    // one bound value: the stored day.
    return QStringLiteral(" WHERE %1 = ?").arg(quoted(files::DayField));
}

// The condition of a span, with its values; the whole diary has none.
QString spanCondition(const std::optional<DaySpan>& span, QVariantList* params)
{
    // With no span, `params` is left as the caller passed it (empty here) and no condition is
    // added, so the query covers every page.
    if (!span)
        return {};
    *params = {storedDay(span->first), storedDay(span->last)};
    return QStringLiteral(" WHERE %1 BETWEEN ? AND ?").arg(quoted(files::DayField));
}

} // namespace

bool DiaryConnection::open(const QString& path, bool userPicked, platform::db::OpenError* openError)
{
    platform::db::OpenOptions options;
    options.requirements = files::diaryRequirements();
    options.userPicked = userPicked;
    // A damaged diary is refused whole, as the suite refuses its damaged files, rather than
    // opened to fail on the pages that cannot be read, or to be written over them.
    options.checkWhole = true;
    // The member state is replaced only after a successful open, so a failed open leaves the
    // connection on the file it already had.
    QString readOnly;
    platform::db::Database opened = files::openFile(path, options, openError, &readOnly);
    if (!opened.isOpen())
        return false;
    database = opened;
    readOnlyWhy = readOnly;
    error.clear();
    return true;
}

bool DiaryConnection::isOpen() const
{
    return database.isOpen();
}

QString DiaryConnection::path() const
{
    return database.path();
}

bool DiaryConnection::fail()
{
    // Always returns false, so callers can end with `return fail();` or `read || fail()`. The
    // message comes from the database when one is open, otherwise it is a fixed "not open" text.
    error = database.isOpen() ? database.lastError() : QStringLiteral("O diário não está aberto.");
    return false;
}

bool DiaryConnection::readPage(const QDate& day, std::optional<QString>* page)
{
    // Cleared first so that a failed or empty read never leaves an earlier page behind.
    page->reset();
    if (!database.isOpen() || !day.isValid())
        return fail();
    const auto rows =
        database.select(QStringLiteral("SELECT %1 FROM %2")
                                .arg(quoted(files::PageField), quoted(files::DiaryTable)) +
                            whereDay(),
                        {storedDay(day)});
    // An empty result cannot tell "no page" from a failed query, so the database's last error
    // decides.
    if (!database.lastError().isEmpty())
        return fail();
    if (!rows.empty())
        *page = rows.front().values.value(0).toString();
    return true;
}

PageSave DiaryConnection::savePage(const QDate& day, const std::optional<QString>& page,
                                   const std::optional<QString>& asRead,
                                   std::optional<QString>* found)
{
    if (!database.isOpen() || !day.isValid()) {
        fail();
        return PageSave::Failed;
    }
    PageSave outcome = PageSave::Saved;
    // The check and the write share one transaction. A false from the lambda, or a failed
    // transaction, makes `done` false and the save Failed.
    const bool done = database.inTransaction([&] {
        const auto rows =
            database.select(QStringLiteral("SELECT rowid, %1 FROM %2")
                                    .arg(quoted(files::PageField), quoted(files::DiaryTable)) +
                                whereDay() + QStringLiteral(" LIMIT 1"),
                            {storedDay(day)}, true);
        if (!database.lastError().isEmpty())
            return false;
        std::optional<QString> stored;
        if (!rows.empty())
            stored = rows.front().values.value(0).toString();
        // Example: read as "A", saving "B", file holds "C" gives ChangedByAnother with `found` set
        // to "C", and nothing is written. If the file already holds "B", the save goes on. Two
        // empty optionals compare equal, so a day read with no page that still has none also
        // passes.
        if (stored != asRead && stored != page) {
            *found = stored;
            outcome = PageSave::ChangedByAnother;
            return true;
        }
        if (!page)
            return rows.empty() || database.deleteRow(files::DiaryTable, rows.front().rowid);
        const platform::db::FieldValues values{{files::DayField, storedDay(day)},
                                               {files::PageField, *page}};
        if (rows.empty())
            return database.insertRow(files::DiaryTable, values);
        return database.updateRow(files::DiaryTable, rows.front().rowid, values);
    });
    if (!done) {
        fail();
        return PageSave::Failed;
    }
    return outcome;
}

std::optional<QSet<int>> DiaryConnection::daysWithPages(int year, int month)
{
    // Invalid for a month outside 1 to 12, which then fails rather than querying.
    const QDate first(year, month, 1);
    if (!database.isOpen() || !first.isValid()) {
        fail();
        return std::nullopt;
    }
    const auto rows =
        database.select(QStringLiteral("SELECT %1 FROM %2 WHERE %1 BETWEEN ? AND ?")
                            .arg(quoted(files::DayField), quoted(files::DiaryTable)),
                        {storedDay(first), storedDay(first.addMonths(1).addDays(-1))});
    if (!database.lastError().isEmpty()) {
        fail();
        return std::nullopt;
    }
    QSet<int> days;
    for (const auto& row : rows) {
        const QDate day = QDate::fromString(row.values.value(0).toString(), Qt::ISODate);
        // Stored days that do not parse as ISO dates are skipped, not reported.
        if (day.isValid())
            days.insert(day.day());
    }
    return days;
}

std::optional<int> DiaryConnection::countPages(const std::optional<DaySpan>& span)
{
    if (!database.isOpen()) {
        fail();
        return std::nullopt;
    }
    QVariantList params;
    const auto rows =
        database.select(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(files::DiaryTable)) +
                            spanCondition(span, &params),
                        params);
    // A count query that returns no row is treated as a failure too.
    if (!database.lastError().isEmpty() || rows.empty()) {
        fail();
        return std::nullopt;
    }
    return rows.front().values.value(0).toInt();
}

bool DiaryConnection::readPages(
    const std::optional<DaySpan>& span,
    const std::function<void(const QDate& day, const QString& rtf)>& take)
{
    if (!database.isOpen())
        return fail();
    QVariantList params;
    // Each page is handed over as it is read: the pages of years held at once would take twice
    // the file's size in memory.
    const bool read = database.eachTextRow(
        QStringLiteral("SELECT rowid, %1, %2 FROM %3")
                .arg(quoted(files::DayField), quoted(files::PageField), quoted(files::DiaryTable)) +
            spanCondition(span, &params) +
            QStringLiteral(" ORDER BY %1").arg(quoted(files::DayField)),
        params, [&take](qint64, const platform::db::Database::TextCells& cells) {
            const auto text = [&cells](int column) {
                // A null cell becomes an empty view and so an empty string.
                return QString::fromUtf8(cells[column].value_or(QByteArrayView()));
            };
            // Only the first ten characters, the date part, are parsed, so a stored value with a
            // time after it still gives its day. Unparsable text reaches `take` as an invalid
            // QDate.
            take(QDate::fromString(text(0).left(10), Qt::ISODate), text(1));
        });
    return read || fail();
}

} // namespace diary
