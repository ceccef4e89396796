#pragma once

#include <QString>

#include <QByteArray>
#include <QList>

#include <functional>
#include <vector>

// What every benchmark shares: its sizes from the command line, and its steps measured in
// wall time and in the process's CPU time, with the peak memory and the file's size told at
// the end.
namespace bench {

// "--contracts 100000": each size named on the command line, or its default (today's size)
// when not given. A malformed or unknown argument prints the usage and ends the program.
class Sizes {
  public:
    Sizes(int argc, char** argv, std::initializer_list<std::pair<const char*, int>> defaults);
    int operator[](const char* name) const;

  private:
    QList<std::pair<QByteArray, int>> values;
};

struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

Timing measure(const std::function<void()>& work);
// The median wall time and, apart, the median CPU time of the runs.
Timing median(std::vector<Timing> runs);
double cpuMs(); // the process's CPU time so far, user and system

// "peak memory 412.3 MB, file 38.1 MB (<path>)": the process's peak resident memory and the
// size of the file it worked on.
void printUsage(const QString& file);

// The most resident memory the process held since the last restart, in megabytes above what it
// held then: what one step takes at its peak. The kernel's peak is reset at each restart.
class MemoryPeak {
  public:
    MemoryPeak() { restart(); }
    void restart();
    double megabytes() const;

  private:
    qint64 base = 0;
};

double fileMegabytes(const QString& path);

} // namespace bench
