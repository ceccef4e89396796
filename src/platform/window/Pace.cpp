/*
 * Scales each delay by one program-wide factor, rounded to the nearest millisecond: at 0.5, 301
 * gives 151.
 */
#include "platform/window/Pace.h"

#include <cmath>

namespace platform {

namespace {
double factor = 1.0;
}

void setPace(double newFactor)
{
    factor = newFactor;
}

int paced(int milliseconds)
{
    return static_cast<int>(std::lround(milliseconds * factor));
}

} // namespace platform
