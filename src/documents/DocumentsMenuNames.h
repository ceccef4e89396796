#pragma once

// The given names of the documents home's menus and menu items, each written once here: the
// menus are made, hooked, enabled and found again by these.
namespace documents::menu {

inline constexpr char File[] = "mnuarq";
inline constexpr char New[] = "mnunov";
inline constexpr char Open[] = "mnuabr";
inline constexpr char SaveAs[] = "mnusalv";
inline constexpr char Close[] = "mnusair";

// A command of the menu bar itself.
inline constexpr char Manage[] = "mnugeren";

inline constexpr char Reports[] = "mnurelat";
inline constexpr char Receipts[] = "mnurecebe";
inline constexpr char Dispatches[] = "mnuremessas";
inline constexpr char Development[] = "mnudesenvolv";
inline constexpr char Export[] = "mnuexport";

inline constexpr char Tools[] = "mnuferam";
inline constexpr char Notes[] = "mnuagenda";
inline constexpr char Import[] = "mnuimportar";
inline constexpr char ImportDatabase[] = "mnuoutro";
inline constexpr char ImportWorkbook[] = "mnuexcel";

inline constexpr char Help[] = "mnuajuda";
inline constexpr char HelpContents[] = "mnuajuda2";

} // namespace documents::menu
