#include "CrashReport.h"

#include <QByteArray>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <pthread.h>
#include <unistd.h>

// Given by the sanitizer runtime in a sanitized build, absent (null) in any other.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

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

// The stack, each frame named. The sanitizer runtime names every frame, with its file and line,
// from its own heap; elsewhere the frames are named from the dynamic symbol table (the test
// programs export theirs), which neither allocates once backtrace() has run once (it loads its
// unwinder on its first call).
void printStack()
{
    writeOut("=== stack\n");
    if (__sanitizer_print_stack_trace) {
        __sanitizer_print_stack_trace();
        return;
    }
    void* frames[64];
    const int depth = backtrace(frames, int(std::size(frames)));
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
}

// The death callback setter of each sanitizer runtime loaded: GCC links the address and the
// undefined-behaviour sanitizers as two libraries, each with its own callback, and a plain
// reference finds only the first.
template <typename Each> void forEachDeathCallbackSetter(Each each)
{
    using Setter = void (*)(void (*)());
    if (__sanitizer_set_death_callback)
        each(__sanitizer_set_death_callback);
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* data) {
            if (!library->dlpi_name || !std::strstr(library->dlpi_name, "libubsan"))
                return 0;
            if (void* handle = dlopen(library->dlpi_name, RTLD_LAZY | RTLD_NOLOAD)) {
                if (auto setter =
                        reinterpret_cast<Setter>(dlsym(handle, "__sanitizer_set_death_callback")))
                    (*static_cast<Each*>(data))(setter);
                dlclose(handle);
            }
            return 1;
        },
        &each);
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

// A hung run's main thread, asked by the watch for its stack: it writes it and ends the program.
void onStackAsked(int)
{
    writeOut("=== the main thread\n");
    printStack();
    ::_exit(EXIT_FAILURE);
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
    forEachDeathCallbackSetter([](auto setter) { setter(printCrashReport); });
    void* frame = nullptr;
    backtrace(&frame, 1); // loads the unwinder now, while allocating is safe
}

CrashReport::~CrashReport()
{
    forEachDeathCallbackSetter([](auto setter) { setter(nullptr); });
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
    : stepLimit(stepLimit), deadline(Clock::now() + runLimit), watched(pthread_self()),
      thread([this] { watch(); })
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
        writeMainStackAndEnd();
    }
}

// The thread that hangs writes its own stack, asked by a signal; one that cannot take it (a
// signal blocked, a lock the writing needs held) is given a while, then the program ends
// without it.
void HangWatch::writeMainStackAndEnd()
{
    struct sigaction action = {};
    action.sa_handler = onStackAsked;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR2, &action, nullptr);
    pthread_kill(watched, SIGUSR2);
    std::this_thread::sleep_for(std::chrono::seconds(30));
    writeOut("=== the main thread wrote no stack\n");
    ::_exit(EXIT_FAILURE);
}
