#pragma once

class QLabel;
class QLineEdit;

namespace shell {

// A number a label or a box shows stands whole in the part of it in view, in a smaller font where
// it must, or as the mark ("###") with the whole number in its tip, as a grid's cells show one: a
// number cut at either end reads as another number. Text that is not a number is left as the widget
// shows it, and so is a box the user is typing in. The behaviour lives as long as its widget.
void showNumbersWhole(QLabel* label);
void showNumbersWhole(QLineEdit* box);

} // namespace shell
