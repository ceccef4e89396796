/*
 * Finds a report template by name in the program's folder and runs it to a preview or to a PDF.
 * First it lets the optional `writePending` store pending data, and it shows the engine's error
 * only when a run fails with one.
 */
#include "platform/report/PrintReportTemplate.h"

#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/report/ReportEngine.h"

namespace platform::report {

QString reportTemplatePath(const QString& templateName)
{
    // For example, "Recibo" gives programPath("\PlanilhasServenta\Recibo.rpt").
    return programPath(QStringLiteral("\\PlanilhasServenta\\") + templateName +
                       QStringLiteral(".rpt"));
}

namespace {

bool run(const TemplateRun& run, ReportEngine& report,
         const std::function<bool(const QString& templatePath)>& output)
{
    // When `writePending` is set and fails, nothing is output and no message is shown here.
    if (run.writePending && !run.writePending())
        return false;
    // Otherwise, an empty lastError means the user stopped the run, so no box is shown.
    if (output(reportTemplatePath(run.templateName)))
        return true;
    // A run the user stopped has nothing to say.
    if (!report.lastError().isEmpty())
        showMessage(report.lastError());
    return false;
}

} // namespace

// The result is dropped: a preview that failed has already shown its message.
void PrintReportTemplate(ReportEngine& report, const TemplateRun& templateRun, QWidget* parent)
{
    run(templateRun, report, [&](const QString& templatePath) {
        return report.preview(templateRun.dataFile, templatePath, parent, templateRun.parameters);
    });
}

bool PrintReportTemplateToPdf(ReportEngine& report, const TemplateRun& templateRun,
                              const QString& pdfPath)
{
    // True only when the PDF was written.
    return run(templateRun, report, [&](const QString& templatePath) {
        return report.writePdf(templateRun.dataFile, templatePath, pdfPath, templateRun.parameters);
    });
}

} // namespace platform::report
