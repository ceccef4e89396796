/*
 * Runs the register's report commands: each report picks its layout by name and its data file from
 * the source, then hands both to an output callback such as the modal preview. The sheet's pending
 * edit is written before any layout runs, and a refused write ends the command. The printed
 * reports first check that table Docs holds a row. A failure shows up either as the engine's error
 * text or, for the export, as the export window.
 */
#include "document_tools/RegisterReports.h"

#include "platform/database/Database.h"
#include "platform/prompt/Prompt.h"
#include "platform/report/PrintReportTemplate.h"
#include "platform/report/ReportEngine.h"
#include "platform/window/WindowRegistry.h"
#include "shell/ProgramTitle.h"
#include "shell/Suite.h"

namespace document_tools {

namespace {

// Whether the register holds at least one entry; a file that cannot be read holds none.
bool holdsEntries(const QString& path)
{
    // Opened read-only, so checking for entries writes nothing to the register.
    platform::db::OpenOptions options;
    options.readOnly = true;
    platform::db::Database database = platform::db::Database::open(path, options, nullptr);
    // LIMIT 1 reads at most one row; a database that failed to open counts as empty.
    return database.isOpen() &&
           !database.select(QStringLiteral("SELECT 1 FROM Docs LIMIT 1")).empty();
}

} // namespace

QString registerReportTemplate(RegisterReport report)
{
    switch (report) {
    case RegisterReport::Receipts:
        return QStringLiteral("Recebimentos");
    case RegisterReport::Dispatches:
        return QStringLiteral("Remessas");
    case RegisterReport::Development:
        return QStringLiteral("Desenvolvimento");
    case RegisterReport::Export:
        // Export breaks out to the return after the switch, which also gives any value outside the
        // enum the export layout.
        break;
    }
    return QStringLiteral("Exportar");
}

ReportOutput previewOutput(QWidget* window)
{
    // The window is captured by pointer, so the returned callback must not outlive it.
    return [window](platform::report::ReportEngine& engine, const QString& dataFile,
                    const QString& templatePath) {
        return engine.preview(dataFile, templatePath, window);
    };
}

void runRegisterReport(shell::Suite& suite, platform::report::ReportEngine& engine,
                       RegisterReport report, const RegisterReportSource& source,
                       const ReportOutput& output)
{
    // Development reads the home page's file and the other three read the sheet's file; the path
    // is taken before the pending edit is written.
    const QString path =
        report == RegisterReport::Development ? source.homeFile() : source.sheetFile();
    // An unset writeSheetPending is skipped; a set one that returns false stops the command before
    // any layout runs.
    if (source.writeSheetPending && !source.writeSheetPending())
        return;
    const QString layout = platform::report::reportTemplatePath(registerReportTemplate(report));
    // A run the user stopped (no error text) has nothing to say nor to show.
    if (report == RegisterReport::Export) {
        // The export skips the entries check and, on a failure with text, opens the export window
        // instead of a message; success or a silent stop just returns.
        if (!output(engine, path, layout) && !engine.lastError().isEmpty())
            suite.windows.show(QStringLiteral("Excel2"));
        return;
    }
    if (!holdsEntries(path)) {
        platform::showMessage(QStringLiteral("Não há anotações a serem impressas."),
                              shell::programTitle);
        return;
    }
    if (!output(engine, path, layout) && !engine.lastError().isEmpty())
        platform::showMessage(engine.lastError());
}

} // namespace document_tools
