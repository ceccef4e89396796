#include "CrashReport.h"

#include <QByteArray>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

// Given by the sanitizer runtime in a sanitized build, absent (null) in any other.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

// What a crash prints: the run's report as it stood after its last step, kept where a signal
// handler can write it without allocating.
char reportText[24 * 1024];
volatile std::sig_atomic_t crashReportLength = 0;
volatile std::sig_atomic_t crashReportPrinted = 0;

const int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousActions[std::size(fatalSignals)];

void writeOut(const char* text, std::size_t length)
{
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, text, length);
}

template <std::size_t size> void writeOut(const char (&text)[size])
{
    writeOut(text, size - 1);
}

void writeNumber(int number)
{
    char digits[12];
    std::size_t at = sizeof digits;
    do {
        digits[--at] = char('0' + number % 10);
        number /= 10;
    } while (number > 0 && at > 0);
    writeOut(digits + at, sizeof digits - at);
}

void printCrashReport()
{
    if (crashReportPrinted || crashReportLength == 0)
        return;
    crashReportPrinted = 1;
    writeOut("\n=== random input: the run that crashed\n");
    writeOut(reportText, std::size_t(crashReportLength));
    writeOut("\n");
}

// The stack as addresses and the names the binary's symbol table gives them: neither allocates
// once backtrace() has run once (it loads its unwinder on its first call).
void printStack()
{
    void* frames[64];
    const int depth = backtrace(frames, int(std::size(frames)));
    writeOut("=== stack\n");
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
}

// A crash ends the run at once, failing: the report, the stack, and out, with nothing but write()
// on the way. The heap may be what broke, so no handler that allocates, locks or forks (Qt
// Test's forks a debugger for its stack) runs after it.
void onFatalSignal(int signal, siginfo_t*, void*)
{
    printCrashReport();
    writeOut("=== signal ");
    writeNumber(signal);
    writeOut("\n");
    printStack();
    ::_exit(128 + signal);
}

} // namespace

CrashReport::CrashReport()
{
    crashReportPrinted = 0;
    for (std::size_t i = 0; i < std::size(fatalSignals); ++i) {
        struct sigaction action = {};
        action.sa_sigaction = onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(fatalSignals[i], &action, &previousActions[i]);
    }
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(printCrashReport);
    void* frame = nullptr;
    backtrace(&frame, 1); // loads the unwinder now, while allocating is safe
}

CrashReport::~CrashReport()
{
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(nullptr);
    for (std::size_t i = 0; i < std::size(fatalSignals); ++i)
        sigaction(fatalSignals[i], &previousActions[i], nullptr);
    crashReportLength = 0;
}

void CrashReport::keep(const QString& report)
{
    const QByteArray bytes = report.toLocal8Bit();
    const auto length = std::min<std::size_t>(std::size_t(bytes.size()), sizeof reportText);
    crashReportLength = 0;
    std::memcpy(reportText, bytes.constData(), length);
    crashReportLength = std::sig_atomic_t(length);
}

HangWatch::HangWatch(std::chrono::seconds stepLimit, std::chrono::seconds runLimit)
    : stepLimit(stepLimit), deadline(Clock::now() + runLimit), thread([this] { watch(); })
{
}

HangWatch::~HangWatch()
{
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    woken.notify_one();
    thread.join();
}

void HangWatch::stepTaken()
{
    lastStep = Clock::now().time_since_epoch().count();
}

void HangWatch::watch()
{
    std::unique_lock lock(mutex);
    while (!woken.wait_for(lock, std::chrono::seconds(1), [this] { return stopping; })) {
        const auto now = Clock::now();
        const Clock::time_point stepped{Clock::duration(lastStep.load())};
        if (now - stepped < stepLimit && now < deadline)
            continue;
        printCrashReport();
        if (now >= deadline)
            writeOut("=== hung: the run outlasted its time limit\n");
        else
            writeOut("=== hung: a step outlasted its time limit\n");
        ::_exit(EXIT_FAILURE);
    }
}
