#pragma once

#include <cmath>

namespace platform {

// Window sizes and places are given in twips, shown at 15 twips per pixel.
inline constexpr int twipsPerPixel = 15;

constexpr int twips(double value)
{
    return static_cast<int>(value >= 0 ? value / twipsPerPixel + 0.5 : value / twipsPerPixel - 0.5);
}

constexpr int toTwips(int pixels)
{
    return pixels * twipsPerPixel;
}

} // namespace platform
