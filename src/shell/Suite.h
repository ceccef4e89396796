#pragma once

#include "shell/Clock.h"
#include "shell/DateTargets.h"

#include <functional>

namespace platform {
class WindowRegistry;
}

namespace shell {

class Theme;
class MainWindow;

// What the suite's windows share, handed to each window as it is made.
struct Suite {
    platform::WindowRegistry& windows;
    Theme& theme;
    // The main window once it is up (nullptr before); empty in tests that do without it.
    std::function<MainWindow*()> mainWindow;
    // The date picker's codes, which the windows owning the target controls register.
    DateTargets dateTargets{};
    // Today's date and the time for every window; tests set it.
    Clock clock{};

    // The main window's effects switch, set beside mainWindow; empty (off) without one. A
    // function of its own, so the windows read it without linking the main window.
    std::function<bool()> effectsSwitch{};

    // The main window if there is one up, nullptr otherwise.
    MainWindow* mainWindowIfUp() const { return mainWindow ? mainWindow() : nullptr; }
    // Module toolbars play their transition when the switch is set.
    bool effectsFlag() const { return effectsSwitch && effectsSwitch(); }
};

} // namespace shell
