#pragma once

#include <QString>

class QAction;
class QCalendarWidget;
class QToolBar;
class QWidget;

// Input as a user gives it: a mouse click on a control, text typed key by key into whichever
// widget has the focus, a day picked by a click on its cell, a toolbar button clicked.

// Clicks the widget's centre; true when it then has the focus.
bool clickToFocus(QWidget& widget);
// Selects what the focused widget holds and types `text` over it, one key at a time.
void typeOverFocused(const QString& text);
// Clicks the cell of `day` in the month the calendar shows; false when no cell shows it.
bool clickCalendarDay(QCalendarWidget& calendar, int day);
// Clicks the toolbar's button of the action; false when the toolbar shows none.
bool clickToolbarButton(QToolBar& toolbar, QAction& action);
