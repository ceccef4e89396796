#pragma once

// The given names of the control sheet's own menu items, each written once here; those the
// sheets share are in sheets/SheetMenuNames.h.
namespace measurement_control::menu {

inline constexpr char DraftPrint[] = "mnurascunho";
inline constexpr char SpecialPaperPrint[] = "mnu18";

} // namespace measurement_control::menu
