// Linked into every test executable: the per-user locations (settings, data, caches) move under
// ~/.qttest as soon as the application object exists, so no test reads or writes the real
// user's files. ProgramFolderFixture still points the per-user settings at its own folder.
#include <QCoreApplication>
#include <QStandardPaths>

namespace {

void enableStandardPathsTestMode()
{
    QStandardPaths::setTestModeEnabled(true);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(enableStandardPathsTestMode)
