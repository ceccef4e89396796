#pragma once

// The given names of the contracts window's menu items, each written once here: the items are
// made, hooked and found again by these.
namespace contracts::menu {

inline constexpr char New[] = "mnunovo";
inline constexpr char Open[] = "mnuabrir";
inline constexpr char SaveAs[] = "mnusalvar";
inline constexpr char Exit[] = "mnusair";

// The reports of the sheets menu.
inline constexpr char AllContracts[] = "mnutodoscont";
inline constexpr char InvitationLetters[] = "mnucarta";
inline constexpr char PublicTenders[] = "mnupublicas";
inline constexpr char OwnInvestments[] = "mnuproprios";
inline constexpr char Agreements[] = "mnuconvenio";
inline constexpr char Auctions[] = "mnuleila";
inline constexpr char Addenda[] = "mnuadt";
inline constexpr char Measurements[] = "mnumed";
inline constexpr char ProvisionalAcceptance[] = "mnuprov";
inline constexpr char FinalAcceptance[] = "mnudefin";

inline constexpr char Calculator[] = "mnucalc";
inline constexpr char Instructions[] = "mnuinstruc";
inline constexpr char About[] = "mnusobre";

} // namespace contracts::menu
