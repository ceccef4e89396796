#pragma once

#include <QString>

#include <optional>

// The floor of a window's data work: the SQLite C library alone, on a read-only connection of
// its own, runs the query, steps every row and reads every value in its stored type. No Qt Sql,
// no models, no conversions. Returns the milliseconds from opening the file to closing it, or a
// negative number when the file or the query fails (the reason is printed).
double sqliteFloor(const QString& path, const char* sql, std::optional<QString> parameter,
                   int* rows);
