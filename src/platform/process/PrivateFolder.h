#pragma once

#include <QString>

namespace platform {

// A folder of this user's alone for the files the programs hand to other programs (a quick
// export that the spreadsheet program opens, and where the user may save it from there):
// "Exportações" in the user's own program folder (userProgramFolder()), which a logout or a
// restart leaves as it is, while that folder is the user's and no one else may write in it;
// else a folder of a name no one can guess, made once per run in the temporary folder. Either is
// a folder itself, never a link to one, that only the user may enter, so no other user can read,
// replace or plant a file there. Empty when none could be made.
QString privateFolder();

} // namespace platform
