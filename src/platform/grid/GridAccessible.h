#pragma once

namespace platform::grid {

// Has assistive technology reach the rows of every grid section through the grid's own table
// interface, installed once per program. Qt's own keeps an accessible object, holding a
// persistent index, for every cell ever read, for as long as the table lives: after a screen
// reader went through a sheet of thousands of rows, every row removed or the sheet's close took
// minutes. The grid's keeps the cells of the rows shown and a few more, and lets the cells of
// rows out of view go as others are read; a cell keeps its row and column, which any change of
// the rows' shape makes it give up.
void installGridAccessibility();

} // namespace platform::grid
