#pragma once

#include <functional>

class QAbstractButton;
class QPushButton;
class QToolBar;
class QWidget;

// The keys every desktop window answers to, for windows that are plain widgets. Esc and Enter
// reach the window only when the focused control leaves them unused, as in any dialog: an open
// cell editor, a grid giving up its row's edit or a multi-line box keeps its own Esc and Enter.
namespace shell::keys {

// Esc runs the window's close or cancel command, so a pending edit is written or refused
// exactly as that command does it.
void escapeRuns(QWidget* window, std::function<void()> command);
void escapeClicks(QWidget* window, QAbstractButton* command);

// F1, wherever the focus is in the window, presses its "?" button, which opens the help: the
// key of its own (platform::runByKey), as it takes no keyboard focus.
void helpKeyClicks(QWidget* help);

// F12, wherever the focus is in the window, steps its tips as a click on its tips picture or
// button does.
void tipsKeyClicks(QWidget* tips);

// Ctrl+L, wherever the focus is in the window, loads another logo as a double click on the logo
// box does.
void logoKeyClicks(QWidget* logo);

// Enter (Return or the keypad's) presses `button`, unless the focus is on another push button,
// which Enter presses instead.
void setDefaultButton(QPushButton* button);

// Alt with the underlined letter of an enabled button of `toolbar` runs that button, wherever
// the focus is in the toolbar's window; these letters come before the menu bar's, which keeps
// its other letters and Alt or F10.
void enableMnemonics(QToolBar* toolbar);

} // namespace shell::keys
