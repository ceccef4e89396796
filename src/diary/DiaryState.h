#pragma once

#include "diary/DiaryConnection.h"
#include "shell/Clock.h"

#include <QString>

namespace diary {

// The program's title in the boxes that name it, with its leading blank.
inline const QString DiaryTitle = QStringLiteral(" Talvoran Zefira");
// The application name of the diary's settings in the per-user store.
inline const QString SettingsName = QStringLiteral(" Talvoran Zefira");

// The largest size, in points, that a page's text takes.
inline constexpr double LargestFontSize = 1638;

// What the diary's windows share for the whole run of the program.
struct DiaryState {
    DiaryConnection connection;
    // Today's date and the time for every window of the diary; tests set it.
    shell::Clock clock{};
    QString defaultPageFont = QStringLiteral("Arial");
    int defaultPageSize = 10;
    // Set while the program itself writes a page or the font and size boxes, so that the
    // writes are not taken for the user's edits.
    bool fontComboGuard = false;
    int openPageCount = 0;
    bool openingFromSearch = false;
};

// Holds the font guard for one scope and releases it on every path, failures included.
class FontGuard {
  public:
    explicit FontGuard(DiaryState& state) : state(state) { state.fontComboGuard = true; }
    ~FontGuard() { state.fontComboGuard = false; }
    FontGuard(const FontGuard&) = delete;
    FontGuard& operator=(const FontGuard&) = delete;

  private:
    DiaryState& state;
};

} // namespace diary
