#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform::report {
class ReportEngine;
}
namespace shell {
struct Suite;
}

namespace document_tools {

// The register's four reports of the home page's menu "&Relatórios".
enum class RegisterReport {
    Receipts,    // "&Recebimentos"
    Dispatches,  // "R&emessas"
    Development, // "&Desenvolvimento"
    Export,      // "&Exportar": the export window when its layout cannot run
};

// The layout of a report in the program folder's "PlanilhasServenta".
QString registerReportTemplate(RegisterReport report);

// What the reports take from the register's windows: the home page's file, and the documents
// sheet's file (asking for it loads the sheet hidden) with the write of the sheet's pending
// edit. Both files are the one the home page has open.
struct RegisterReportSource {
    std::function<QString()> homeFile;
    std::function<QString()> sheetFile;
    std::function<bool()> writeSheetPending;
};

// Runs a layout on a file: in the print preview, or into a PDF in tests. False when the engine
// failed, its lastError() saying why.
using ReportOutput = std::function<bool(platform::report::ReportEngine& engine,
                                        const QString& dataFile, const QString& templatePath)>;
// The print preview, modal over `window`: the window that runs the report, which so waits for
// the preview to close before it goes.
ReportOutput previewOutput(QWidget* window);

// One report command. The sheet's pending edit is written first. The three printed reports
// refuse a register without entries with "Não há anotações a serem impressas." and show the
// engine's text when it fails; the export shows the export window "Excel2" instead, without a
// message, when its layout cannot run.
void runRegisterReport(shell::Suite& suite, platform::report::ReportEngine& engine,
                       RegisterReport report, const RegisterReportSource& source,
                       const ReportOutput& output);

} // namespace document_tools
