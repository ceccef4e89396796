#pragma once

// The given names of the measurement sheet's own menus and menu items, each written once here;
// those every sheet has are in sheets/SheetMenuNames.h.
namespace measurement::menu {

inline constexpr char File[] = "mnuarquivo";
inline constexpr char SaveAsNextPeriod[] = "mnuseguinte";
inline constexpr char Backup[] = "backup";
inline constexpr char Printing[] = "mnuim";
inline constexpr char PrintSimplified[] = "mnusimplific";
inline constexpr char PrintA4[] = "mnua4";
inline constexpr char PrintLegal[] = "mnuoficio";
inline constexpr char ExcelTransactions[] = "impexcel";

inline constexpr char Edit[] = "mnueditar";
inline constexpr char Headers[] = "mnucabecalhos";
inline constexpr char InsertRow[] = "insere";
inline constexpr char DeleteRow[] = "exclue";

inline constexpr char View[] = "mnuexibir";
inline constexpr char Sections[] = "mnusecoes";
inline constexpr char DescriptionSection[] = "mnudesc";
inline constexpr char HistorySection[] = "mnuhist";
inline constexpr char ThisMeasurementSection[] = "mnuestamed";
inline constexpr char BalanceSection[] = "mnusaldo";

} // namespace measurement::menu
