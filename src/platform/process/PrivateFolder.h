#pragma once

#include <QString>

namespace platform {

// A folder of this user's alone for the files the programs hand to other programs (a quick
// export that the spreadsheet program opens): "quintara-serventa" in the session's runtime
// folder ($XDG_RUNTIME_DIR) when that is the user's own, else a folder of a name no one can
// guess, made once per run in the temporary folder. Either is a folder itself, never a link to
// one, that only the user may enter, so no other user can read, replace or plant a file there.
// Empty when none could be made.
QString privateFolder();

} // namespace platform
