/*
 * Registers the flow analysis and file viewer windows under their kinds, shows them by kind, and
 * binds a tool's data controls to a register file. Each window is built from the sheet state that
 * a reader returns when its factory runs. openToolRegister opens the database once and hands the
 * same handle to each control in turn. The two show functions only ask the registry for a kind, so
 * the windows come from the factories added here.
 */
#include "documents/DocumentToolWindows.h"

#include "documents/DocumentKinds.h"
#include "documents/FileViewerWindow.h"
#include "documents/FlowAnalysisWindow.h"
#include "files/DocumentDatabase.h"
#include "platform/database/DataControl.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Suite.h"

#include <QDir>

namespace documents {

bool openToolRegister(const QString& path, const QList<platform::db::DataControl*>& controls)
{
    if (path.isEmpty())
        return false;
    platform::db::OpenError error;
    const platform::db::Database database = platform::db::Database::open(
        path, {files::documentDatabase::requirements(), false}, &error);
    // bound starts from whether the open succeeded, and the && short-circuits. setDatabase is not
    // called on any control after the first one that refuses: a refusal by the second of three
    // controls leaves the third unbound.
    bool bound = database.isOpen();
    for (platform::db::DataControl* control : controls)
        bound = bound && control->setDatabase(database);
    // There are two failure texts. If the database opened but a control refused it, the plain
    // "could not be opened" text is shown with the path in native separators. If the open itself
    // failed, the refusal text is built from the OpenError.
    if (!bound)
        platform::showMessage(database.isOpen()
                                  ? QStringLiteral("O arquivo %1 não pôde ser aberto.")
                                        .arg(QDir::toNativeSeparators(path))
                                  : platform::db::openRefusal(error, path),
                              {}, platform::PromptIcon::Exclamation);
    return bound;
}

void registerDocumentToolWindows(shell::Suite& suite, RegisterSheetReader readSheet)
{
    // Each factory holds the suite by reference and the reader by value, so the suite must outlive
    // these registry entries. readSheet is called inside the factory, so the sheet is read when
    // the window is made, not at registration.
    suite.windows.add(kinds::FlowAnalysis,
                      [&suite, readSheet] { return new FlowAnalysisWindow(suite, readSheet()); });
    suite.windows.add(kinds::FileViewer,
                      [&suite, readSheet] { return new FileViewerWindow(suite, readSheet()); });
}

void showFlowAnalysis(shell::Suite& suite)
{
    suite.windows.show(kinds::FlowAnalysis);
}

void showFileViewer(shell::Suite& suite)
{
    suite.windows.show(kinds::FileViewer);
}

} // namespace documents
