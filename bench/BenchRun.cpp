/*
 * Implements the shared benchmark harness: sizes from the command line, measurement of a callable
 * in wall time, process CPU time and, under callgrind, instructions, medians over `runs` runs,
 * spreads of repeated steps, the printed lines, and resident-memory peaks read from /proc.
 * measure() is the one timing primitive that medianOf and clickTimesOf build on. The print helpers
 * show instructions whenever they were counted and CPU time otherwise. MemoryPeak::restart and
 * printUsage share peakBeforeResets, so resetting the kernel's high-water mark does not lose a
 * peak reached earlier.
 */
#include "BenchRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
// Without the valgrind header these macros do nothing, and countingInstructions() is always false.
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS
#endif

namespace bench {

Sizes::Sizes(int argc, char** argv, std::initializer_list<std::pair<const char*, int>> defaults)
{
    // The defaults are stored first, so lookups and the usage text both see them.
    for (const auto& [name, value] : defaults)
        values.append({QByteArray(name), value});
    const auto usage = [&] {
        std::fprintf(stderr, "usage: %s", argv[0]);
        for (const auto& [name, value] : values)
            std::fprintf(stderr, " [--%s N (default %d)]", name.constData(), value);
        std::fprintf(stderr, "\n");
        std::exit(2);
    };
    // Arguments come in pairs of "--name N". A trailing name with no number, or a token that does
    // not start with "--", ends in usage(). When a name is given twice, the later value wins.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (!argument.startsWith("--") || i + 1 == argc)
            usage();
        bool ok = false;
        const int number = QByteArray(argv[++i]).toInt(&ok);
        auto found = std::find_if(values.begin(), values.end(),
                                  [&](const auto& size) { return size.first == argument.mid(2); });
        // A non-number, zero, a negative value or an unknown name each end the program with status
        // 2.
        if (!ok || number <= 0 || found == values.end())
            usage();
        found->second = number;
    }
}

// Asking for a name that was not among the defaults is a programming error, so it also exits with
// status 2.
int Sizes::operator[](const char* name) const
{
    for (const auto& [given, value] : values)
        if (given == name)
            return value;
    std::fprintf(stderr, "no size named %s\n", name);
    std::exit(2);
}

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // For example, 1 s and 500000 µs give 1000 + 500 = 1500 ms.
    const auto ms = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

Timing& Timing::operator+=(const Timing& other)
{
    wallMs += other.wallMs;
    cpuMs += other.cpuMs;
    // A single uncounted side (-1) makes the sum uncounted.
    instructions =
        instructions < 0 || other.instructions < 0 ? -1 : instructions + other.instructions;
    return *this;
}

bool countingInstructions()
{
    return RUNNING_ON_VALGRIND != 0;
}

namespace {

// Callgrind writes each dump the program asks for to "callgrind.out.<pid>.<n>" in the working
// folder, its instructions on the line "totals: <n>"; the dump is read and removed. Given
// another name (--callgrind-out-file), callgrind keeps the dumps there, a profile of each step
// and floor apart, and the bench counts nothing (-1).
double instructionsOfLastDump()
{
    // This counts the calls, so the n-th call reads dump n. The count rises even when the file is
    // missing.
    static int dumps = 0;
    const QByteArray name =
        "callgrind.out." + QByteArray::number(getpid()) + '.' + QByteArray::number(++dumps);
    double instructions = -1;
    if (std::FILE* dump = std::fopen(name.constData(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, dump))
            if (std::strncmp(line, "totals:", 7) == 0)
                instructions = std::atof(line + 7);
        std::fclose(dump);
        std::remove(name.constData());
    } else if (dumps == 1) {
        std::fprintf(stderr,
                     "no callgrind dump %s: the dumps stay where callgrind wrote them, "
                     "one a measured step, and no instructions are counted\n",
                     name.constData());
    }
    return instructions;
}

} // namespace

Timing measure(const std::function<void()>& work)
{
    QElapsedTimer clock;
    // The stats are zeroed just before the work, so each dump covers the work and little besides
    // it.
    if (countingInstructions())
        CALLGRIND_ZERO_STATS;
    const double cpuStart = cpuMs();
    clock.start();
    work();
    // nsecsElapsed is in nanoseconds, so dividing by 1e6 gives milliseconds.
    Timing time{clock.nsecsElapsed() / 1e6, cpuMs() - cpuStart};
    if (countingInstructions()) {
        CALLGRIND_DUMP_STATS;
        time.instructions = instructionsOfLastDump();
    }
    return time;
}

// Each field's median is taken on its own, so the result can mix values from different runs. The
// upper middle is taken: index 2 of 5, and also index 2 of 4. If no run counted instructions,
// their median stays -1.
Timing median(std::vector<Timing> times)
{
    if (times.empty())
        return {};
    const auto middle = [&](auto field) {
        std::vector<double> values;
        for (const Timing& time : times)
            values.push_back(time.*field);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    return {middle(&Timing::wallMs), middle(&Timing::cpuMs), middle(&Timing::instructions)};
}

Timing medianOf(const std::function<void()>& step, const Untimed& around)
{
    std::vector<Timing> times;
    for (int run = 0; run < runs; ++run) {
        if (around.before)
            around.before();
        times.push_back(measure([&] {
            step();
            // Events are handled only when an application object exists, so steps can also run
            // without one.
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
        }));
        if (around.after)
            around.after();
    }
    return median(times);
}

ClickTimes clickTimesOf(const std::function<void()>& click, const Untimed& around,
                        const std::function<Timing()>& floor)
{
    std::vector<Timing> handlers;
    std::vector<Timing> posted;
    std::vector<Timing> floors;
    for (int run = 0; run < runs; ++run) {
        if (around.before)
            around.before();
        // The handler and the events it posted are timed apart: the second measure() covers only
        // the processEvents that follows the click.
        handlers.push_back(measure(click));
        posted.push_back(measure([] { QCoreApplication::processEvents(); }));
        // The floor runs after the repaint and before `after`. With no floor, median() of the
        // empty list gives a default Timing, whose instructions are -1.
        if (floor)
            floors.push_back(floor());
        if (around.after)
            around.after();
    }
    return {median(handlers), median(posted), median(floors)};
}

Spread spreadOf(std::vector<double> cpuMs)
{
    if (cpuMs.empty())
        return {};
    std::sort(cpuMs.begin(), cpuMs.end());
    // This returns the upper-middle value as the median, the largest as the slowest, and the
    // number of repetitions.
    return {cpuMs[cpuMs.size() / 2], cpuMs.back(), qsizetype(cpuMs.size())};
}

Spread spreadOf(const std::vector<Timing>& times)
{
    std::vector<double> cpu;
    std::vector<double> instructions;
    for (const Timing& time : times) {
        cpu.push_back(time.cpuMs);
        // Uncounted runs add -1 here. When no run was counted both figures stay -1, and spread()
        // falls back to CPU time.
        instructions.push_back(time.instructions);
    }
    Spread spread = spreadOf(cpu);
    if (!instructions.empty()) {
        std::sort(instructions.begin(), instructions.end());
        spread.medianInstructions = instructions[instructions.size() / 2];
        spread.slowestInstructions = instructions.back();
    }
    return spread;
}

namespace {

void printLine(const char* what, const QString& figures, const QString& note)
{
    // The label is padded to 40 columns. The three-space gap appears only when there is a note.
    std::printf("%-40s %s%s%s\n", what, qPrintable(figures), note.isEmpty() ? "" : "   ",
                qPrintable(note));
}

// Instructions in millions, "Ir" as callgrind names them.
double millions(double instructions)
{
    return instructions / 1e6;
}

QString times(const Timing& step)
{
    if (step.instructions >= 0)
        return QString::asprintf("Ir %10.3f M", millions(step.instructions));
    return QString::asprintf("CPU %9.2f ms (wall %9.2f)", step.cpuMs, step.wallMs);
}

QString besideFloor(const Timing& step, const Timing& floor)
{
    // Instructions are compared only when both the step and its floor were counted. A zero floor
    // gives ratio 0 instead of dividing by zero; a step of 5 M against a floor of 2 M prints 2.50.
    if (step.instructions >= 0 && floor.instructions >= 0)
        return QString::asprintf("   floor Ir %10.3f M   ratio %6.2f", millions(floor.instructions),
                                 floor.instructions > 0 ? step.instructions / floor.instructions
                                                        : 0.0);
    return QString::asprintf("   floor CPU %9.2f ms (wall %9.2f)   ratio %6.2f", floor.cpuMs,
                             floor.wallMs, floor.cpuMs > 0 ? step.cpuMs / floor.cpuMs : 0.0);
}

QString spread(const Spread& step)
{
    if (step.medianInstructions >= 0)
        return QString::asprintf("Ir median %9.3f M, slowest %9.3f M of %lld",
                                 millions(step.medianInstructions),
                                 millions(step.slowestInstructions), qlonglong(step.count));
    return QString::asprintf("CPU median %7.2f ms, slowest %7.2f ms of %lld", step.medianCpuMs,
                             step.slowestCpuMs, qlonglong(step.count));
}

} // namespace

void printStep(const char* what, const Timing& step, const Timing& floor, const QString& note)
{
    printLine(what, times(step) + besideFloor(step, floor), note);
}

void printStep(const char* what, const Timing& step, const QString& note)
{
    printLine(what, times(step), note);
}

void printStep(const char* what, const Spread& step, const Timing& floor, const QString& note)
{
    // A Spread has no wall time, so it is set to 0. besideFloor bases its ratio only on CPU time
    // or instructions.
    const Timing median{0, step.medianCpuMs, step.medianInstructions};
    printLine(what, spread(step) + besideFloor(median, floor), note);
}

void printStep(const char* what, const Spread& step, const QString& note)
{
    printLine(what, spread(step), note);
}

namespace {

qint64 statusKilobytes(const char* field)
{
    qint64 kilobytes = 0;
    // A missing file or field gives 0. atoll skips the spaces after the field name and stops at "
    // kB".
    std::FILE* file = std::fopen("/proc/self/status", "r");
    char line[256];
    while (file && std::fgets(line, sizeof line, file))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kilobytes = std::atoll(line + std::strlen(field));
    if (file)
        std::fclose(file);
    return kilobytes;
}

// The kernel's peak before a MemoryPeak last reset it.
qint64 peakBeforeResets = 0;

} // namespace

void printUsage(const QString& file)
{
    // Taking the maximum keeps a peak reached before any restart.
    const qint64 peak = std::max(peakBeforeResets, statusKilobytes("VmHWM:"));
    std::printf("peak memory %.1f MB, file %.1f MB (%s)\n", peak / 1024.0, fileMegabytes(file),
                qPrintable(QFileInfo(file).fileName()));
}

void MemoryPeak::restart()
{
    // Memory freed earlier would otherwise stay resident and hide what the next step takes.
    malloc_trim(0);
    // The current high-water mark is saved before it is cleared, for printUsage.
    peakBeforeResets = std::max(peakBeforeResets, statusKilobytes("VmHWM:"));
    // Writing "5" to clear_refs resets the kernel's VmHWM to the current resident size. If the
    // file cannot be opened, the peak is not reset, with no message.
    if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
    // Both megabytes() and heldMegabytes() are measured above this baseline.
    base = statusKilobytes("VmRSS:");
}

double MemoryPeak::megabytes() const
{
    return (statusKilobytes("VmHWM:") - base) / 1024.0;
}

double MemoryPeak::heldMegabytes() const
{
    return (statusKilobytes("VmRSS:") - base) / 1024.0;
}

// -1 marks that nothing has been kept yet. The lambda holds `peak` by reference, so `peak` must
// outlive it. Only its first call records a value; later calls change nothing.
std::function<void()> keepFirstPeak(const MemoryPeak& peak, double* megabytes)
{
    *megabytes = -1;
    return [&peak, megabytes] {
        if (*megabytes < 0)
            *megabytes = peak.megabytes();
    };
}

double fileMegabytes(const QString& path)
{
    // 1048576 is 1024 × 1024 bytes.
    return QFileInfo(path).size() / 1048576.0;
}

} // namespace bench
