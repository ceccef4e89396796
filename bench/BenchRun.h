#pragma once

#include <QString>

#include <QByteArray>
#include <QList>

#include <functional>
#include <vector>

// What every benchmark shares: its sizes from the command line, its steps timed five times in
// wall time and in the process's CPU time with their medians printed beside their floors, and
// the peak memory and the file's size told at the end. Run under callgrind (docs/BUILDING.md),
// every step and floor is also counted in instructions, which other work on the machine does not
// change, and the ratios are those of the instructions.
namespace bench {

// Every step and every floor is timed this many times; the median is printed.
inline constexpr int runs = 5;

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
    double instructions = -1; // counted only under callgrind
    Timing& operator+=(const Timing& other);
};

// Whether the process runs under callgrind, which then counts the instructions of every
// measure().
bool countingInstructions();
Timing measure(const std::function<void()>& work);
// The median wall time and, apart, the median CPU time and instructions of the runs.
Timing median(std::vector<Timing> times);
double cpuMs(); // the process's CPU time so far, user and system

// What a step needs around each of its runs, not counted in its time: `before` puts back what
// the last run changed (a value, a file), `after` closes what the run opened.
struct Untimed {
    std::function<void()> before = {};
    std::function<void()> after = {};
};

// The step timed `runs` times, each with the events it posted handled (a repaint, a queued
// signal are its work too): the median wall and CPU times.
Timing medianOf(const std::function<void()>& step, const Untimed& around = {});

// A click timed apart from what it posts: its handler, beside the data work's floor, and then
// the events it posted handled (the repaint of what shows), which no floor holds. Each median
// of `runs`; `around` as for medianOf(). A `floor` given runs in each run right after the
// click's posted events, in the state the click left, on what that click worked on: it does
// what it needs untimed and times its data work itself (measure()).
struct ClickTimes {
    Timing handler;
    Timing posted;
    Timing floor;
};
ClickTimes clickTimesOf(const std::function<void()>& click, const Untimed& around = {},
                        const std::function<Timing()>& floor = {});

// A step repeated many times (a key pressed, a row dropped): the median and the slowest of each
// repetition's CPU time, and of its instructions when they were counted.
struct Spread {
    double medianCpuMs = 0;
    double slowestCpuMs = 0;
    qsizetype count = 0;
    double medianInstructions = -1;
    double slowestInstructions = -1;
};
Spread spreadOf(std::vector<double> cpuMs);
Spread spreadOf(const std::vector<Timing>& times);

// One line of the figures: the step's CPU and wall times, its floor's, and their ratio in CPU
// time (on a shared machine wall times tell the load as much as the work), or under callgrind
// the instructions of both and their ratio; `note` follows.
void printStep(const char* what, const Timing& step, const Timing& floor, const QString& note = {});
// A step with no floor: its times and what it aims at or holds.
void printStep(const char* what, const Timing& step, const QString& note);
// A step repeated many times, beside the floor of one repetition.
void printStep(const char* what, const Spread& step, const Timing& floor, const QString& note);
// A step repeated many times, with no floor.
void printStep(const char* what, const Spread& step, const QString& note);

// "peak memory 412.3 MB, file 38.1 MB (<path>)": the process's peak resident memory and the
// size of the file it worked on.
void printUsage(const QString& file);

// The most resident memory the process held since the last restart, in megabytes above what it
// held then: what one step takes at its peak. The kernel's peak is reset at each restart.
// A step's first run in a process also pays what every first run pays and no later one does,
// whatever the file: the code it runs paged in, the font engines and glyph shapes its window
// draws with. A running suite has paid those before the user opens a file, so a bench runs the
// step once on a small file before the restart that counts it.
class MemoryPeak {
  public:
    MemoryPeak() { restart(); }
    void restart();
    double megabytes() const;
    // The resident memory the process holds now above what it held at the last restart: what
    // the steps since keep, without giving freed memory back first as restart() does.
    double heldMegabytes() const;

  private:
    qint64 base = 0;
};

// An Untimed::after that keeps in *megabytes what the step's first run took at its peak, from
// `peak`'s last restart: later runs find the file's pages and the caches the first one left.
std::function<void()> keepFirstPeak(const MemoryPeak& peak, double* megabytes);

double fileMegabytes(const QString& path);

} // namespace bench
