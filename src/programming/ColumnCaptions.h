#pragma once

#include <QStringList>

namespace programming {

// The captions of the sheet's columns, in column order.
const QStringList& columnCaptions();

// The column chooser's, one per column from the item on: the sheet's, with the two longest cut
// short as the measurement sheets' chooser cuts them, so every heading stays whole on a small
// screen.
QStringList chooserCaptions();

} // namespace programming
