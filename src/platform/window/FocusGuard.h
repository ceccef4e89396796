#pragma once

#include <functional>

class QKeySequence;
class QWidget;

// Where keys go, for every window of the program at once: buttons take no keyboard focus, and
// the focus always stands in a box that takes typing or in a grid, never on a button or a check
// box that the next space would press.
namespace platform {

// A widget that puts the focus on a part of its own (a grid on the rows of its current cell).
class FocusTarget {
  public:
    virtual void takeFocus() = 0;

  protected:
    ~FocusTarget() = default;
};

// A box the user types into: a text, number or date box, or a list that takes typing; shown,
// enabled and reached by Tab. The line of a list or a number box is the box's own.
bool takesTyping(const QWidget& widget);

// The button, made so: it takes no keyboard focus. Alt with its letter, a menu item or a
// shortcut runs its command.
void takesNoFocus(QWidget& button);

// `key` clicks the button at once (its click() slot): wherever the focus is in the button's
// window, or only while `from` has it (a date box's Alt+Down for the button beside it). The
// button names its key in its "runByKey" property.
void runByKey(QWidget& button, const QKeySequence& key, QWidget* from = nullptr);

// Where the focus of `window` goes when it has nowhere the user aimed at: the record's first
// box that takes typing. Without a home of its own, a window's is its first box that takes
// typing in the Tab order, or else its first grid.
void setFocusHome(QWidget& window, std::function<QWidget*()> home);
QWidget* focusHome(QWidget& window);

// Installed once for the application by every window registry, so in both programs: the focus
// goes to the window's home as a window opens, when the focused control is hidden or disabled,
// when it would rest on a button, and after every command (a menu item, a button, an Alt letter
// or a shortcut) that changed the window's record or left the focus off a box; a command that
// put the focus in a box itself keeps it there. Alt with a letter never types the letter.
// Message boxes, file dialogs, the print preview and the other dialogs Qt makes keep Qt's own
// focus: a message box's buttons are all it has, a preview's tools are reached by Tab.
void guardFocus();

} // namespace platform
