#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

// Tells whether an earlier instance of the program runs, by a lock file in a folder of the
// user's own (the runtime folder, private to the user), never a shared one. The first
// instance holds the lock for its whole life; a stale lock of a dead process is taken over.
class SingleInstanceLock {
  public:
    explicit SingleInstanceLock(const QString& programName, const QString& folder = {});

    bool anotherInstanceRuns() const { return !held; }

  private:
    std::unique_ptr<QLockFile> lock;
    bool held = false;
};

} // namespace platform
