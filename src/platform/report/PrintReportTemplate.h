#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

namespace platform::report {

class ReportEngine;

// The program folder's "PlanilhasServenta/<name>.rpt", where the shipped templates lie.
QString reportTemplatePath(const QString& templateName);

// One run of a shipped template on a window's data file.
struct TemplateRun {
    QString dataFile;     // the file the window has open
    QString templateName; // "Contratos", "medic1", ...
    // Writes the window's pending edit, so the report shows what the user sees; a refused
    // write (which its data control reports) stops the run. None: nothing to write.
    std::function<bool()> writePending;
    QVariantMap parameters; // the template's ":name"s
};

// How every window prints through a template: the pending edit written, then the template run
// on the file in the print preview; when the engine fails, a box with its error text, an OK
// button, no icon and the program's title.
void PrintReportTemplate(ReportEngine& report, const TemplateRun& run, QWidget* parent);

// The same run written to a PDF file instead of the preview; false once the failure's box
// was shown, or with nothing said when the user stopped it.
bool PrintReportTemplateToPdf(ReportEngine& report, const TemplateRun& run, const QString& pdfPath);

} // namespace platform::report
