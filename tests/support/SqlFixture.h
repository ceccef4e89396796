#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Runs statements on a data file through a connection of the test's own, so a test can
// shape a shipped file before a window opens it. False (with a warning) on any failure.
bool runSql(const QString& path, const QStringList& statements);
// The first column of the first row of a query, or an invalid value.
QVariant querySingle(const QString& path, const QString& sql);
