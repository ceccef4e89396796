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

// A panel showing a number (a total, a balance) in a row of controls placed by hand: its right
// edge at `right` in its parent, as wide as its number needs and never narrower than `least`, it
// grows to the left into the free room beside it before its number shows smaller or as the mark.
// The room ends at the nearest control shown to its left in its row, or at its parent's edge.
// `caption`, when given, stands just before the panel and moves with it. Placed again whenever
// its number changes.
void placeNumberPanel(QLabel* panel, int right, int least, QLabel* caption = nullptr);

} // namespace shell
