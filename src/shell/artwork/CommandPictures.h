#pragma once

#include <QIcon>
#include <QString>

// The pictures of the suite's commands, each showing what its command does, drawn in code for
// menus (16 pixels) and toolbars (24 pixels).
namespace artwork {

enum class CommandPicture {
    Documents,      // a folder holding a sheet: project and document management
    Contracts,      // a signed and sealed sheet
    Measurements,   // a ruler
    SiteDiary,      // a notebook with a hard hat on its cover
    Programming,    // a calendar page with staggered schedule bars
    Tools,          // a toolbox
    SiblingProgram, // a program window marked "1": the edition-one program
    Exit,           // an open door with an arrow going out
    Calculator,
    Register, // an identity card: clients and suppliers
    Settings, // a gear
    Help,     // a question mark
};

QIcon commandIcon(CommandPicture picture);

// The menu picture list's entry (1 to 53); a null icon for an entry that no menu shows.
QIcon menuIcon(int entry);
// The picture of a main-window toolbar or tools-strip button, by the button's key.
QIcon toolbarIcon(const QString& key);

} // namespace artwork
