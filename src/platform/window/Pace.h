#pragma once

namespace platform {

// Every timer and animation of the windows (splash, shrinking exit, growing help window,
// transition effect) takes its delays from here; tests set the pace to 0 to run them at once.
void setPace(double factor);
int paced(int milliseconds);

} // namespace platform
