#pragma once

#include <QString>

namespace platform::db {
struct OpenError;
}

namespace shell {

// The failure that sent a caller into its failure path.
struct ErrorInfo {
    QString description;
    qint32 number = 0;
};

// How a data file at `path` that could not be opened reads in an error report.
ErrorInfo errorInfoOf(const platform::db::OpenError& error, const QString& path);

// The one standard report of an unexpected failure, under the program's title: four lines
// joined by CR LF, the caller's sentence, the error's description and number, and the
// procedure that failed. A program whose report carries another title than its boxes gives it.
void ShowErrorReport(const QString& message, const QString& procedureName, const ErrorInfo& error,
                     const QString& title = {});

} // namespace shell
