/*
 * Reads a report template's data from a database file. First, each table that has money fields is
 * shadowed by a temporary view that yields those amounts as real numbers. Then each query's
 * ":name"s are bound as positional values, and the template's record queries run, followed by its
 * detail or document query. The rows of every query are kept whole. All queries share one running
 * row count for the progress, so the progress window sees a single total, and a stop from it ends
 * the read with an empty error. After the main query, every field the template names is checked
 * against the fetched columns, so the painting can look fields up by index.
 */
#include "platform/report/ReportData.h"

#include "platform/database/Database.h"
#include "platform/report/ReportValues.h"
#include "platform/window/WorkProgress.h"

#include <QRegularExpression>

namespace platform::report {

// Uses the database layer's own name matching, so a template's field names match columns exactly
// as the engine would match them.
int QueryRows::indexOf(const QString& field) const
{
    return db::nameIndex(columns, field);
}

const QueryRows* ReportData::record(const QString& name) const
{
    // The search runs in the template's order, so when two records share a name the first one
    // wins.
    for (const auto& [recordName, rows] : records) {
        if (recordName == name)
            return &rows;
    }
    return nullptr;
}

// Walks the SQL one character at a time and copies it into positional. With {id: 5}, "where a =
// :id and b = ':x'" becomes "where a = ? and b = ':x'" with values [5]. On a missing name it stops
// early, so positional and values are then partial and only missing is meaningful.
bool bindNamed(const QString& sql, const QVariantMap& parameters, QString* positional,
               QVariantList* values, QString* missing)
{
    positional->clear();
    values->clear();
    const auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    qsizetype at = 0;
    while (at < sql.size()) {
        const QChar c = sql[at];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text or name, its doubled quotes included, copied as it is.
            qsizetype end = at + 1;
            // Inside quotes, a doubled quote is stepped over two characters at a time, so 'it''s'
            // ends at its last quote. An unclosed quote runs to the end of the SQL, and the rest
            // of the text is copied as it is.
            while (end < sql.size()) {
                if (sql[end] == c && (end + 1 >= sql.size() || sql[end + 1] != c))
                    break;
                end += sql[end] == c ? 2 : 1;
            }
            *positional += sql.mid(at, end + 1 - at);
            at = end + 1;
        } else if (c == QLatin1Char('-') && sql.mid(at, 2) == QLatin1String("--")) {
            // The comment text is dropped up to its newline, which is then copied, so a ":name"
            // inside a comment is never bound.
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), at);
            at = end < 0 ? sql.size() : end;
        } else if (c == QLatin1Char(':') && at + 1 < sql.size() && isNameChar(sql[at + 1]) &&
                   (at == 0 || !isNameChar(sql[at - 1]))) {
            qsizetype end = at + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            const QString name = sql.mid(at + 1, end - at - 1);
            if (!parameters.contains(name)) {
                *missing = name;
                return false;
            }
            *positional += QLatin1Char('?');
            // Each occurrence appends its own value, so a name used twice is bound twice, in
            // order.
            values->append(parameters.value(name));
            at = end;
        } else {
            *positional += c;
            ++at;
        }
    }
    return true;
}

namespace {

// The data layer's complaint as a phrase of the report's message.
QString engineComplaint(const QString& engineText)
{
    // Only messages beginning with the engine's missing-table or missing-field wording are
    // reworded. The refusal text matched below is the one raised by the triggers readMoneyAsReal
    // creates, and any other message is passed on in parentheses.
    static const QRegularExpression table(QStringLiteral("^A tabela ([^\\s]+) não existe"));
    static const QRegularExpression column(QStringLiteral("^O campo ([^\\s]+) não existe"));
    if (const QRegularExpressionMatch m = table.match(engineText); m.hasMatch())
        return QStringLiteral("a tabela \"%1\" não existe no arquivo").arg(m.captured(1));
    if (const QRegularExpressionMatch m = column.match(engineText); m.hasMatch())
        return QStringLiteral("o campo \"%1\" não existe no arquivo").arg(m.captured(1));
    if (engineText.contains(QStringLiteral("não pode ser gravado")))
        return QStringLiteral("a consulta tenta alterar o arquivo, que o relatório só lê");
    return QStringLiteral("o banco de dados recusou a consulta (%1)").arg(engineText);
}

// The rows read of all the template's queries, told every so many rows: often enough for the
// progress window to answer at once, seldom enough to cost nothing beside the rows.
struct RowsReadSoFar {
    // The count runs across all queries, so the multiples of 250 fall on the running total and not
    // on each query's own count.
    static constexpr int step = 250;
    WorkProgress& progress;
    int rows = 0;
    // Set inside the select callback and read by run once select returns.
    bool stopped = false;
};

bool run(const Query& query, db::Database& file, const QVariantMap& parameters, QueryRows* rows,
         RowsReadSoFar& read, QString* error)
{
    QString sql;
    QVariantList values;
    QString missing;
    if (!bindNamed(query.sql, parameters, &sql, &values, &missing)) {
        *error = QStringLiteral("falta o valor de \"%1\"").arg(missing);
        return false;
    }
    // The callback's count is added to the rows of earlier queries. After a first query of 300
    // rows, the next query's 200th row makes 500, a multiple of 250, so the progress is asked.
    const int before = read.rows;
    std::vector<db::Row> found =
        file.select(sql, values, false, &rows->columns, [&read, before](qsizetype count) {
            read.rows = before + int(count);
            // The progress is consulted only on multiples of the step. Its refusal is returned to
            // select as false and remembered in stopped.
            read.stopped =
                read.rows % RowsReadSoFar::step == 0 && !read.progress.rowsRead(read.rows);
            return !read.stopped;
        });
    // This is checked before lastError, so a stop leaves an empty error rather than a complaint.
    if (read.stopped) {
        error->clear();
        return false;
    }
    // Only an empty result together with an error text counts as a failure. An empty result with
    // no error is a query that matched nothing.
    if (found.empty() && !file.lastError().isEmpty()) {
        *error = engineComplaint(file.lastError());
        return false;
    }
    rows->rows.reserve(found.size());
    // The columns were already filled by select through rows->columns, and each row's values are
    // moved in.
    for (db::Row& row : found)
        rows->rows.push_back(std::move(row.values));
    return true;
}

// The engine keeps a whole amount of a money field as an integer, and divides two integers
// without their fractions: 125000 / 2500000 is 0. Each table with money fields is shadowed, on
// the report's own connection, by a view of its rows with those amounts as real numbers and its
// rowid as a field, so every division and average of a template reads real numbers. A write to
// a view would not reach the read-only file but could seem to succeed, so each view refuses
// writes as the file does.
bool readMoneyAsReal(db::Database& file, QString* error)
{
    // Contains the words engineComplaint looks for, so a template's write attempt is reported as
    // an attempt to alter a file the report only reads.
    const QString refusal = QStringLiteral("o arquivo não pode ser gravado por um relatório");
    for (const QString& table : file.tables()) {
        const QStringList fields = file.fields(table);
        if (std::none_of(fields.begin(), fields.end(),
                         [&](const QString& field) { return file.isMoneyField(table, field); }))
            continue;
        // A view has no rowid of its own, so the table's rowid is passed through by name.
        QStringList shown = {QStringLiteral("rowid AS rowid")};
        for (const QString& field : fields) {
            const QString name = db::quoted(field);
            // Only integer values are cast, so reals, nulls and text pass unchanged. A stored
            // 125000 becomes 125000.0, and 125000 / 2500000 then gives 0.05.
            shown.append(file.isMoneyField(table, field)
                             ? QStringLiteral("CASE WHEN typeof(%1) = 'integer' THEN CAST(%1 AS "
                                              "REAL) ELSE %1 END AS %1")
                                   .arg(name)
                             : name);
        }
        // The view reads "main." explicitly, so its name, which is the table's, refers to the
        // file's table and not to the view itself.
        QStringList statements = {QStringLiteral("CREATE TEMP VIEW %1 AS SELECT %2 FROM main.%1")
                                      .arg(db::quoted(table), shown.join(QStringLiteral(", ")))};
        // One INSTEAD OF trigger per kind of write, named after the table and the write, each
        // aborting with the refusal text.
        for (const char* write : {"INSERT", "UPDATE", "DELETE"})
            statements.append(QStringLiteral("CREATE TEMP TRIGGER %1 INSTEAD OF %2 ON %3 BEGIN "
                                             "SELECT RAISE(ABORT, '%4'); END")
                                  .arg(db::quoted(table + QLatin1Char(' ') + QLatin1String(write)),
                                       QLatin1String(write), db::quoted(table), refusal));
        for (const QString& statement : std::as_const(statements)) {
            // The first failing statement ends the whole step. Views already created stay on the
            // connection.
            if (!file.exec(statement)) {
                *error = engineComplaint(file.lastError());
                return false;
            }
        }
    }
    return true;
}

// The fields the template names on the query's rows are all there.
bool hasFields(const ReportTemplate& report, const ReportData& data, QString* error)
{
    // Writes the error as a side effect, so the first missing field found is the one reported.
    const auto lacks = [&](const QueryRows& rows, const QString& field) {
        if (rows.indexOf(field) >= 0)
            return false;
        *error = QStringLiteral("a consulta não traz o campo \"%1\"").arg(field);
        return true;
    };
    for (const Column& column : report.columns) {
        if (lacks(data.rows, column.field) ||
            (column.shownWhen &&
             lacks(*data.record(column.shownWhen->record), column.shownWhen->field)))
            return false;
    }
    for (const TotalsRow& totals : report.totalsRows) {
        // An empty field means a totals row over every row, which has nothing to check.
        if (!totals.field.isEmpty() && lacks(data.rows, totals.field))
            return false;
    }
    if (report.titleRows && (lacks(data.rows, report.titleRows->testField) ||
                             lacks(data.rows, report.titleRows->textField)))
        return false;
    for (const Band* band : {&report.header, &report.footer, &report.body, &report.summary}) {
        if (band->picture && lacks(*data.record(band->picture->record), band->picture->field))
            return false;
        for (const BandItem& item : band->items) {
            for (const Segment& segment : item.segments) {
                for (const Placeholder& p : placeholdersOf(segment.text)) {
                    // Totals placeholders are skipped here. placeholder() gives empty text for a
                    // field no total column has.
                    if (p.source == QLatin1String("total"))
                        continue;
                    if (const QueryRows* record = data.record(p.source)) {
                        if (lacks(*record, p.field))
                            return false;
                    } else if (p.source.isEmpty() && report.document) {
                        if (!isPageName(p.field) && lacks(data.rows, p.field))
                            return false;
                    }
                }
            }
        }
    }
    return true;
}

} // namespace

bool readReportData(const ReportTemplate& report, db::Database& file, const QVariantMap& parameters,
                    WorkProgress& progress, ReportData* data, QString* error)
{
    // The views come first, so every query below reads money as real numbers. Records are read
    // before the main query, so hasFields can find them by name.
    if (!readMoneyAsReal(file, error))
        return false;
    RowsReadSoFar read{progress};
    for (const Query& query : report.records) {
        QueryRows rows;
        if (!run(query, file, parameters, &rows, read, error))
            return false;
        data->records.append({query.name, std::move(rows)});
    }
    // The detail query when there is one, otherwise the document query, fills data->rows.
    const Query& main = report.detail ? *report.detail : *report.document;
    return run(main, file, parameters, &data->rows, read, error) && hasFields(report, *data, error);
}

QList<Column> shownColumns(const ReportTemplate& report, const ReportData& data)
{
    // A column with a condition is kept only if its record's first row has the field marked, so an
    // empty record hides it. Other columns are always kept, in their order.
    QList<Column> shown;
    for (const Column& column : report.columns) {
        if (column.shownWhen) {
            const QueryRows& record = *data.record(column.shownWhen->record);
            if (record.rows.empty() ||
                !isMarked(record.rows.front().value(record.indexOf(column.shownWhen->field))))
                continue;
        }
        shown.append(column);
    }
    return shown;
}

} // namespace platform::report
