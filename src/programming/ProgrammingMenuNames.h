#pragma once

// The given names of the programming sheet's own menus and menu items, each written once here;
// those the sheets share are in sheets/SheetMenuNames.h.
namespace programming::menu {

inline constexpr char FortnightPrint[] = "mnuquinzenalimp";
inline constexpr char WeekPrint[] = "mnusemanalimp";
inline constexpr char Periods[] = "mnuperiodos";
inline constexpr char Fortnight[] = "mnuquinzena";
inline constexpr char Week[] = "mnusemana";

// A command of the menu bar itself.
inline constexpr char Flowchart[] = "flugr";

} // namespace programming::menu
