#pragma once

#include <QString>

#include <ctime>

// The sanitizer build runs several times slower than the one users run.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::clock_t sanitizerSlowdown = 10;
#else
inline constexpr std::clock_t sanitizerSlowdown = 1;
#endif

// What a user waits for at most on one step, in milliseconds of the processor's time, which a
// busy machine does not stretch.
inline constexpr std::clock_t longestStep = 500 * sanitizerSlowdown;

// The processor's time this program has taken since the clock started, in milliseconds.
class StepClock {
  public:
    void restart() { start = std::clock(); }
    std::clock_t elapsed() const { return (std::clock() - start) * 1000 / CLOCKS_PER_SEC; }

  private:
    std::clock_t start = std::clock();
};

// A megabyte in one line: words, or one run without a place to break it.
inline QString megabyteLine(bool words)
{
    const QString unit = words ? QStringLiteral("palavra ") : QStringLiteral("a");
    return unit.repeated((1 << 20) / unit.size());
}
