#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace platform::db {
class DataControl;
}
namespace platform::report {
class ReportEngine;
struct TemplateRun;
} // namespace platform::report

namespace contracts {

// A report of the contracts window's "&Planilhas" menu.
struct ContractReport {
    QString menuItem;       // the item's objectName
    QString templateName;   // its template in the program folder's "PlanilhasServenta"
    bool ofCurrentContract; // an acceptance term, of the contract current in the sheet
};

// The ten reports, in menu order.
const QList<ContractReport>& contractReports();

// What the window hands a report: its open file, the write of its pending edit and the
// contract sheet's data control (Data6), whose current contract the acceptance terms show.
struct ContractReportSource {
    QString dataFile;
    std::function<bool()> writePending;
    const platform::db::DataControl* sheet = nullptr;
};

// The run of a template on the window's file; the acceptance terms get the sheet's contract
// as ":empresa" and ":nrcontr".
platform::report::TemplateRun contractReportRun(const QString& templateName,
                                                const ContractReportSource& source);

// Runs the template in the print preview after the pending edit is written; a failure shows
// the engine's error text in a box with the program's title.
void PrintReportTemplate(platform::report::ReportEngine& engine, const ContractReportSource& source,
                         const QString& templateName, QWidget* parent);

// The same run written to a PDF file; false once the failure's box was shown.
bool PrintReportTemplateToPdf(platform::report::ReportEngine& engine,
                              const ContractReportSource& source, const QString& templateName,
                              const QString& pdfPath);

} // namespace contracts
