#pragma once

// The given names of the menus and menu items the sheets share, each written once here: every
// sheet's menu table declares the ones it has, and the sheets' shared commands hook, enable and
// find them again by these. A sheet's own items are named in its module.
namespace sheets::menu {

// Every sheet's.
inline constexpr char New[] = "mnunovo";
inline constexpr char Open[] = "mnuabr";
inline constexpr char SaveAs[] = "mnusalvarcomo";
inline constexpr char Print[] = "mnuimprimir";
inline constexpr char QuickExport[] = "mnuexcel";
inline constexpr char Close[] = "mnufechar";
inline constexpr char Columns[] = "mnucolunas";

// The view commands of a sheet whose grid has sections.
inline constexpr char Divisions[] = "mnudivisorias";
inline constexpr char SimplifiedModel[] = "mnusimplex";
inline constexpr char HiddenTitleValues[] = "mnusinal";

// The activity sheets'.
inline constexpr char File[] = "mnuarq";
inline constexpr char Edit[] = "mnuedit";
inline constexpr char View[] = "mnuvis";
inline constexpr char Header[] = "mnucabecalho";
inline constexpr char Activities[] = "mnuatividades";
inline constexpr char PlannedOnly[] = "mnuprevistas";
inline constexpr char RealizedOnly[] = "mnurealizadas";
inline constexpr char AllActivities[] = "mnutodas";

} // namespace sheets::menu

// The keys of the toolbar buttons the sheets share, each written once here: the toolbar tables
// declare them and the sheets' commands enable them and answer them by these.
namespace sheets::button {

inline constexpr char New[] = "nova";
inline constexpr char Open[] = "abrir";
inline constexpr char Update[] = "atualizar";
inline constexpr char Sort[] = "ordenar";
inline constexpr char Close[] = "fechar";
inline constexpr char Tips[] = "dicas";
// The activity sheets' entry area.
inline constexpr char AddTitle[] = "inserirlinha";
inline constexpr char RemoveTitle[] = "excluirlinha";

} // namespace sheets::button
