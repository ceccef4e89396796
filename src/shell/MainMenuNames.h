#pragma once

// The given names of the main window's menus and menu items, each written once here: the menus
// are made, hooked and found again by these.
namespace shell::menu {

inline constexpr char Principal[] = "mnuger";
inline constexpr char Documents[] = "mnuDemonstrat";
inline constexpr char Contracts[] = "mnuvadrel";
inline constexpr char Measurements[] = "mnumed";
inline constexpr char QuantitySheet[] = "mnuquant";
inline constexpr char PercentageSheet[] = "mnupercentuais";
inline constexpr char MeasurementControl[] = "mnuacomp";
inline constexpr char SiteDiary[] = "mnudo";
inline constexpr char Programming[] = "mnuprogram";
inline constexpr char Exit[] = "mnusair";

inline constexpr char Tools[] = "mnuf";
inline constexpr char Settings[] = "mnuconfig";
inline constexpr char ToolbarsVisible[] = "mnuvisiveis";
inline constexpr char Register[] = "mnuforn";
inline constexpr char Calculator[] = "mnucalc";

inline constexpr char Help[] = "mnuaj";
inline constexpr char HelpContents[] = "mnuajuda";
inline constexpr char About[] = "mnusobre";

} // namespace shell::menu

// The keys of the main window's toolbar buttons.
namespace shell::button {

inline constexpr char Documents[] = "morvik";
inline constexpr char Contracts[] = "vadrel";
inline constexpr char Measurements[] = "Medicoesdeobras";
inline constexpr char SiteDiary[] = "diario";
inline constexpr char Programming[] = "programa";
inline constexpr char Tools[] = "ferramentas";
inline constexpr char Sibling[] = "dravena";
inline constexpr char Exit[] = "sair";

} // namespace shell::button
