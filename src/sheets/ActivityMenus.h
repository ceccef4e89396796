#pragma once

#include "sheets/SheetFrame.h"

#include <span>

class QMenuBar;

namespace sheets {

// What one activity sheet's menus have of its own: the items of "&Imprimir", the items of
// "E&xibir" before "Por &atividades", and the menus after "E&xibir".
struct ActivityMenus {
    std::span<const MenuEntry> printItems;
    std::span<const MenuEntry> viewItems;
    std::span<const MenuEntry> lastMenus;
};

// The menus both activity sheets have, with the sheet's own entries in their places; the commands
// that need a file stay disabled until one is open.
void addActivityMenus(SheetFrame& frame, QMenuBar& bar, const ActivityMenus& own);

} // namespace sheets
