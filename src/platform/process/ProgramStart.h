#pragma once

#include <QString>
#include <functional>

namespace platform {

// How a started program's window should appear; the desktop may ignore it.
enum class StartWindowState { Normal, MinimisedWithFocus, MinimisedWithoutFocus };

// Starts the program at `path` detached, without a shell and without arguments, working in the
// program folder of the user's files.
// Returns false when it could not be started.
bool startProgram(const QString& path, StartWindowState state);

// Opens a file, web address or mailto: address with the desktop's handler.
bool openWithDesktop(const QString& address);

// Tests replace the two desktop calls to see what the program starts and opens;
// an empty function restores the real one.
using ProgramStarter = std::function<bool(const QString& path, StartWindowState state)>;
using DesktopOpener = std::function<bool(const QString& address)>;
void installProgramStarter(ProgramStarter starter);
void installDesktopOpener(DesktopOpener opener);

} // namespace platform
