#pragma once

#include <QIcon>
#include <QString>
#include <array>

// The pictures of the suite's commands, each showing what its command does, drawn in code for
// menus (16 pixels) and toolbars (24 pixels). The build draws them once into the program
// (PictureBaker.cpp); the program shows them from there.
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

inline constexpr std::array allCommandPictures = {
    CommandPicture::Documents,      CommandPicture::Contracts,   CommandPicture::Measurements,
    CommandPicture::SiteDiary,      CommandPicture::Programming, CommandPicture::Tools,
    CommandPicture::SiblingProgram, CommandPicture::Exit,        CommandPicture::Calculator,
    CommandPicture::Register,       CommandPicture::Settings,    CommandPicture::Help};

// As the build drew it.
QIcon commandIcon(CommandPicture picture);
// Drawn now (library artwork_painting): what the build draws.
QIcon paintedCommandIcon(CommandPicture picture);

// The menu picture list's entry (1 to 53); a null icon for an entry that no menu shows.
QIcon menuIcon(int entry);
// The picture of a main-window toolbar or tools-strip button, by the button's key.
QIcon toolbarIcon(const QString& key);

} // namespace artwork
