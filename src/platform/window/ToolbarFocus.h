#pragma once

class QToolBar;

namespace platform {

// Tab reaches each button the toolbar shows now, as it reaches any other button, and Space
// presses it: for a toolbar whose commands have no letter and no menu item to run them by.
void reachToolbarByTab(QToolBar& toolbar);

} // namespace platform
