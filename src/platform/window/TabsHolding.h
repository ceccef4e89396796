#pragma once

class QWidget;

namespace platform {

// Whether the user can reach the widget once the tabs that hold it are shown: its window is shown
// and nothing between them is hidden but a tab page that is not the current one.
bool shownOnceTabsAre(const QWidget& widget);

// Makes every tab page that holds the widget the current one of its tabs, outermost first.
void showTabsHolding(QWidget& widget);

} // namespace platform
