#pragma once

#include <Qt>

namespace platform {

// The mouse pointer is one setting for the whole program, as the windows expect:
// setting it replaces whatever was set before, and the default pointer clears it.
void setProgramPointer(Qt::CursorShape shape);
void setDefaultPointer();
Qt::CursorShape programPointer();

// Shows the hourglass while long work runs and the default pointer when it ends, on every path.
class BusyPointer {
  public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace platform
