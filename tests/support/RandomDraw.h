#pragma once

#include <QList>
#include <QtGlobal>

#include <random>

// Choices drawn from one seed, the same on every machine: the Mersenne twister's stream is fixed
// by the C++ standard, and ranges are cut from it by a remainder (the standard distributions
// give different numbers with different libraries).
class RandomDraw {
  public:
    explicit RandomDraw(quint32 seed) : engine(seed) {}

    int below(int count) { return count <= 1 ? 0 : int(engine() % quint32(count)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T& pick(const QList<T>& among)
    {
        return among[below(int(among.size()))];
    }

  private:
    std::mt19937 engine;
};
