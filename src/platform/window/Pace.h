#pragma once

namespace platform {

// Every timer and animation of the windows (splash, shrinking exit, growing help window,
// transition effect) takes its delays from here; tests set the pace to 0 to run them at once.
double pace();
void setPace(double factor);
int paced(int milliseconds);

} // namespace platform
