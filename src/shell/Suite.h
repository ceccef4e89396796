#pragma once

#include <functional>

namespace platform {
class WindowRegistry;
}

namespace shell {

class Theme;

// What the suite's windows share, handed to each window as it is made.
struct Suite {
    platform::WindowRegistry& windows;
    Theme& theme;
    // The main window's effects switch: module toolbars play their transition when it is set.
    std::function<bool()> effectsFlag;
};

// Makes the shell's own shared windows known to the registry.
void registerShellWindows(Suite& suite);

} // namespace shell
