#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QCalendarWidget;
class QLineEdit;
class QToolBar;
class QWidget;

// Input as a user gives it: a mouse click on a control, text typed key by key into whichever
// widget has the focus, a day picked by a click on its cell, a toolbar button clicked.

// Clicks the widget's centre; true when it then has the focus.
bool clickToFocus(QWidget& widget);
// Types `text` one key at a time, each to the widget that has the focus at that moment, accented
// letters included; returns what the focused line edit shows after each key.
QStringList typeIntoFocus(const QString& text);
// Selects what the focused widget holds and types `text` over it, one key at a time.
void typeOverFocused(const QString& text);
// Clicks the box, selects its text and types over it key by key; returns what the box shows
// after each key.
QStringList retypeFocused(QLineEdit& box, const QString& text);
// Clicks the cell of `day` in the month the calendar shows; false when no cell shows it.
bool clickCalendarDay(QCalendarWidget& calendar, int day);
// Clicks the toolbar's button of the action; false when the toolbar shows none.
bool clickToolbarButton(QToolBar& toolbar, QAction& action);
