#pragma once

#include "platform/report/ReportTemplate.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <vector>

namespace platform {
class WorkProgress;
}
namespace platform::db {
class Database;
}

namespace platform::report {

// The rows of one query of a template, fetched whole.
struct QueryRows {
    QStringList columns;
    std::vector<QVariantList> rows;

    int indexOf(const QString& field) const; // as the engine matches names; -1 when absent
};

// What a template reads from its data file.
struct ReportData {
    QList<std::pair<QString, QueryRows>> records; // by the template's record names
    QueryRows rows;                               // of detail or document

    const QueryRows* record(const QString& name) const;
};

// The SQL with each ":name" outside quotes and comments made a "?", and the values to bind to
// them in order; false with the first name the parameters lack.
bool bindNamed(const QString& sql, const QVariantMap& parameters, QString* positional,
               QVariantList* values, QString* missing);

// Runs the template's queries on the file, whose money fields they read as real numbers (a
// whole amount too, which the file keeps as an integer), telling the progress the rows read of
// them all; false with a Portuguese phrase saying what failed (a missing table or field, a
// missing parameter, a field the template names but the query does not give), or with none when
// the user stopped the read.
bool readReportData(const ReportTemplate& report, db::Database& file, const QVariantMap& parameters,
                    WorkProgress& progress, ReportData* data, QString* error);

// The template's columns but those whose condition (`when`) is not met by its record.
QList<Column> shownColumns(const ReportTemplate& report, const ReportData& data);

} // namespace platform::report
