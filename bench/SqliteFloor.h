#pragma once

#include "BenchRun.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// One statement of a floor, with its parameters bound as text in order.
struct FloorRead {
    QByteArray sql;
    QStringList parameters = {};
};

// The floor of a window's data work: the SQLite C library alone, on a read-only connection of
// its own, runs each read in turn, steps every row and reads every value in its stored type. No
// Qt Sql, no models, no conversions. Where the window folds case (its text order, its LIKE), the
// reads use the engine's own case-folding collation and LIKE, unless `setUp` gives the connection
// the window's own functions (its collation, LIKE and date text). Returns the wall and CPU
// milliseconds from opening the file to closing it, both negative when the file or a read fails
// (the reason is printed); *rows is the number of rows of every read together.
struct sqlite3;
bench::Timing sqliteFloor(const QString& path, const std::vector<FloorRead>& reads, int* rows,
                          const std::function<bool(sqlite3*)>& setUp = {});
// One read; the wall milliseconds.
double sqliteFloor(const QString& path, const char* sql, std::optional<QString> parameter,
                   int* rows);
