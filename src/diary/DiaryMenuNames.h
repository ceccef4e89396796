/*
 * Gives each of the main window's menus and items its object name as an inline constexpr char
 * array, so every file that includes this header shares one definition of each string.
 */
#pragma once

// The given names of the diary main window's menus and menu items, each written once here: the
// menus are made, hooked, enabled and found again by these.
namespace diary::menu {

inline constexpr char File[] = "mnuFile";
inline constexpr char OpenDiary[] = "mnuOpenDiary";
inline constexpr char Close[] = "mnuFileClose";
inline constexpr char Save[] = "mnuFileSave";
inline constexpr char Export[] = "mnuExport";
// The constant's name and its string differ in wording; a lookup by object name must ask for the
// string itself, here "mnusalvarcomo".
inline constexpr char NewWork[] = "mnusalvarcomo";
// Unlike most names around it, this one has no "mnu" prefix, so code finding the item must ask for
// "close" exactly.
inline constexpr char OtherWork[] = "close";
inline constexpr char Print[] = "mnuFilePrint";
inline constexpr char Exit[] = "mnuFileExit";

inline constexpr char Edit[] = "mnuEdit";
inline constexpr char Cut[] = "mnuEditCut";
inline constexpr char Copy[] = "mnuEditCopy";
inline constexpr char Paste[] = "mnuEditPaste";
inline constexpr char Find[] = "mnuEditFind";

inline constexpr char Format[] = "mnuFormat";
inline constexpr char Bold[] = "mnuBold";
inline constexpr char Italic[] = "mnuItalic";
inline constexpr char Underline[] = "mnuUnderline";
inline constexpr char AlignLeft[] = "mnuAlignLeft";
// Spelt Centre in the constant but "mnuCenter" in the string; name lookups compare the exact
// string.
inline constexpr char Centre[] = "mnuCenter";
inline constexpr char AlignRight[] = "mnuAlignRight";

inline constexpr char View[] = "mnuView";
inline constexpr char Toolbar[] = "mnuViewToolbar";
inline constexpr char StatusBar[] = "mnuViewStatusBar";

inline constexpr char Tools[] = "mnuTools";
inline constexpr char Calculator[] = "mnucalc";
// Another name without the "mnu" prefix, like OtherWork's.
inline constexpr char AddressBook[] = "agend";
inline constexpr char Notes[] = "mnuapont";
inline constexpr char ChangePassword[] = "mnuChangePassword";

inline constexpr char Windows[] = "mnuWindow";
inline constexpr char NewWindow[] = "mnuWindowNewWindow";
inline constexpr char Cascade[] = "mnuWindowCascade";
inline constexpr char TileHorizontally[] = "mnuWindowTileHorizontal";
inline constexpr char TileVertically[] = "mnuWindowTileVertical";
inline constexpr char ArrangeIcons[] = "mnuWindowArrangeIcons";

inline constexpr char Help[] = "mnuHelp";
inline constexpr char Instructions[] = "mnuinst";
inline constexpr char ReadMe[] = "mnuleiame";
inline constexpr char About[] = "mnuHelpAbout";

} // namespace diary::menu
