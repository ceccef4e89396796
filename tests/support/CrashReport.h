#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <thread>

// While it lives, a crash (a fatal signal, a sanitizer's report) ends the program at once,
// failing with 128 + the signal, after writing the report last kept and the stack: nothing but
// write() on the way, as the heap may be what broke, and no other handler (Qt Test's forks a
// debugger, which a broken heap deadlocks). One at a time.
class CrashReport {
  public:
    CrashReport();
    ~CrashReport();
    CrashReport(const CrashReport&) = delete;
    CrashReport& operator=(const CrashReport&) = delete;

    // The report a crash from now on writes (its first 24 kB).
    void keep(const QString& report);
};

// While it lives, a run that takes no step for `stepLimit`, or runs past `runLimit`, has hung: the
// report kept and the stack of the thread that made the watch (the one taking the steps) are
// written and the program ends, failing, from a thread of its own.
class HangWatch {
  public:
    HangWatch(std::chrono::seconds stepLimit, std::chrono::seconds runLimit);
    ~HangWatch();
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

    void stepTaken();

  private:
    using Clock = std::chrono::steady_clock;
    void watch();
    [[noreturn]] void writeMainStackAndEnd();

    const std::chrono::seconds stepLimit;
    const Clock::time_point deadline;
    const pthread_t watched;
    std::atomic<Clock::rep> lastStep{Clock::now().time_since_epoch().count()};
    std::mutex mutex;
    std::condition_variable woken;
    bool stopping = false;
    std::thread thread;
};
