#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct sqlite3;

// One statement of a floor, with its parameters bound as text in order, a null text as NULL.
struct FloorRead {
    QByteArray sql;
    QStringList parameters = {};
};

// A value as a floor binds it: its text, a null text for NULL.
QString floorParameter(const QVariant& value);

// The floor of a window's data work: the SQLite C library alone, on a read-only connection of
// its own, runs each read in turn, steps every row and reads every value in its stored type. No
// Qt Sql, no models, no conversions. Where the window folds case or shows dates as the user reads
// them, the reads use the bench's own LIKE, collation FOLDED and SHORTDATE (FloorText.h), never
// the data layer's. Returns the number of rows of every read together; a file or a read that
// fails ends the program, naming it. Timed by the caller (bench::medianOf).
int sqliteFloor(const QString& path, const std::vector<FloorRead>& reads);
// The same on a read-write connection with the engine's defaults, which are the windows' (a
// rollback journal, every commit on disk before it returns): statements that change the file,
// each its own transaction unless they hold BEGIN and COMMIT.
int sqliteWrite(const QString& path, const std::vector<FloorRead>& statements);

// A floor's connection of its own, opened once before the timed runs, as a window holds its file
// open from one step to the next: each run() then does the data work alone, preparing its
// statements as sqliteFloor() does. A file that cannot be opened, or a statement that fails,
// ends the program, naming it.
class FloorConnection {
  public:
    enum class Access { ReadOnly, ReadWrite };
    FloorConnection(const QString& path, Access access);
    ~FloorConnection();
    FloorConnection(const FloorConnection&) = delete;
    FloorConnection& operator=(const FloorConnection&) = delete;

    // The statements in turn, as sqliteFloor() or sqliteWrite() runs them; the rows they read.
    int run(const std::vector<FloorRead>& statements);

  private:
    QString path;
    sqlite3* connection = nullptr;
};
