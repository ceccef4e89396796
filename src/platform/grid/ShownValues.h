#pragma once

#include "platform/grid/GridColumn.h"

#include <QVariant>

namespace platform::grid {

// A column's value as its cell and list show it, and the value a shown text stores: a value
// list item may show "s/protocolo" and store "s/ protocolo". Values without an item of their
// own pass unchanged.
QVariant valueAsShown(const GridColumn& column, QVariant stored);
QVariant valueAsStored(const GridColumn& column, QVariant shown);

} // namespace platform::grid
