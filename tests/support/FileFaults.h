#pragma once

#include "ExclusiveLock.h"
#include "WriteProtection.h"

#include <QByteArray>
#include <QString>
#include <optional>

// What can be wrong with a data file the user points a command at.
enum class FileFault {
    Missing,    // no file at the path
    Folder,     // a folder named like the file
    Unreadable, // no read permission
    ReadOnly,   // no write permission
    Locked,     // another program holds it
    NotOurs,    // a text file under the name
    Empty,      // a file of no bytes
    Damaged,    // a page of a table's rows lost, the file's first page whole
};

// Gives the file at `path` its fault for as long as it lives: the permission taken or the lock
// held goes with it. `table` is the table whose rows a Damaged file loses; empty: the table
// whose rows stand last in the file.
class FaultyFile {
  public:
    FaultyFile(const QString& path, FileFault fault, const QString& table = {});
    FaultyFile(const FaultyFile&) = delete;
    FaultyFile& operator=(const FaultyFile&) = delete;

    bool isMade() const { return made; }
    // Whether the file holds the bytes it held once its fault was made; a file that was
    // missing is still missing.
    bool isUnchanged() const;

  private:
    QString path;
    bool made = false;
    bool existed = false;
    QByteArray bytes;
    std::optional<ReadProtection> unreadable;
    std::optional<WriteProtection> readOnly;
    std::optional<ExclusiveLock> lock;
};
