/*
 * Turns a template and a data file into a prepared report, then paints it to a PDF file, a printer
 * or a print preview. Each public method prepares anew: prepare reads and parses the template,
 * opens the file read-only and reads the data, and any failure leaves a sentence in error. The
 * prepared report carries the BusyWork the read ran in, and the first painting takes it over, so a
 * long run shows one progress from reading to pages. The preview paints again for each pass it
 * asks for, reusing the same prepared data. A stop is told apart from a failure by the work's
 * cancelled flag, and after a stop error is left empty.
 */
#include "platform/report/ReportEngine.h"

#include "platform/database/Database.h"
#include "platform/prompt/Prompt.h"
#include "platform/report/PdfExport.h"
#include "platform/report/PrintPreview.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/ReportValues.h"
#include "platform/window/WorkProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>

namespace platform::report {

// Lives for one public call, owned by its unique_ptr. prepare has already cut its layout's columns
// down to the shown ones.
struct PreparedReport {
    ReportTemplate layout;
    ReportData data;
    QString title; // the template's title, or its file name
    // The work the data was read in, which the first run of the pages goes on in: its progress
    // shows once the whole has run long, whatever it was doing then.
    std::unique_ptr<BusyWork> work;
};

namespace {

QString shown(const QString& path)
{
    // An absolute path with the platform's separators, as the messages show it.
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString openFailure(const db::OpenError& failure, const QString& dataFile)
{
    // Only a missing or locked file gets its own sentence. Any other open failure is reported as
    // an invalid data file.
    switch (failure.failure) {
    case db::OpenFailure::Missing:
        return QStringLiteral("O arquivo de dados \"%1\" não foi encontrado.").arg(shown(dataFile));
    case db::OpenFailure::Locked:
        return QStringLiteral("O arquivo de dados \"%1\" está bloqueado por outro programa.")
            .arg(shown(dataFile));
    default:
        return QStringLiteral("O arquivo \"%1\" não é um arquivo de dados válido.")
            .arg(shown(dataFile));
    }
}

// Pages going to a printer cannot be called back: the counting can be stopped, the painting
// runs to its end.
class PrinterProgress final : public WorkProgress {
  public:
    explicit PrinterProgress(WorkProgress& shown) : shown(shown) {}
    bool rowsRead(int done) override { return shown.rowsRead(done); }
    // The painting pass knows its page count (total above 0), so from then on the shown progress
    // is held to the end. The counting pass has total 0 and can still be stopped.
    bool pagesLaidOut(int done, int total) override
    {
        if (total > 0)
            shown.holdToTheEnd();
        return shown.pagesLaidOut(done, total);
    }
    void holdToTheEnd() override { shown.holdToTheEnd(); }

  private:
    WorkProgress& shown;
};

// The work a run of the report's pages goes on in: the read's for the first run, its own after.
std::unique_ptr<BusyWork> workOf(PreparedReport& report)
{
    // Moving the work out leaves report.work empty, so only the first painting inherits the read's
    // work. A later pass, such as an export from the preview, gets a new one titled after the
    // report.
    return report.work ? std::move(report.work) : std::make_unique<BusyWork>(report.title);
}

} // namespace

ReportEngine::ReportEngine() = default;
ReportEngine::~ReportEngine() = default;

std::unique_ptr<PreparedReport> ReportEngine::prepare(const QString& dataFile,
                                                      const QString& templatePath,
                                                      const QVariantMap& parameters)
{
    // Cleared first, so a run that the user stops returns false with no sentence left over from an
    // earlier run.
    error.clear();
    QFile file(templatePath);
    // Checked apart from open(), so a missing template and an unreadable one get different
    // sentences.
    if (!QFileInfo(templatePath).isFile()) {
        error = QStringLiteral("O modelo de relatório \"%1\" não foi encontrado.")
                    .arg(shown(templatePath));
        return nullptr;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("O modelo de relatório \"%1\" não pôde ser lido: %2.")
                    .arg(shown(templatePath), file.errorString());
        return nullptr;
    }
    TemplateError templateError;
    std::optional<ReportTemplate> layout =
        parseTemplate(QString::fromUtf8(file.readAll()), &templateError);
    if (!layout) {
        // A positive line names where the parse failed; otherwise the error concerns the template
        // as a whole.
        error = templateError.line > 0
                    ? QStringLiteral("O modelo de relatório \"%1\" tem um erro na linha %2: %3.")
                          .arg(shown(templatePath))
                          .arg(templateError.line)
                          .arg(templateError.text)
                    : QStringLiteral("O modelo de relatório \"%1\" tem um erro: %2.")
                          .arg(shown(templatePath), templateError.text);
        return nullptr;
    }

    auto report = std::make_unique<PreparedReport>();
    report->layout = std::move(*layout);
    // A template without a title is named after its file, so "Contratos.rpt" gives "Contratos".
    report->title = report->layout.title.isEmpty() ? QFileInfo(templatePath).completeBaseName()
                                                   : report->layout.title;
    // Created before the file is opened, so the read's progress runs in it. A failure frees it
    // together with the report.
    report->work = std::make_unique<BusyWork>(report->title);
    db::OpenOptions options;
    options.readOnly = true;
    options.userPicked = true;
    db::OpenError openError;
    db::Database database = db::Database::open(dataFile, options, &openError);
    if (!database.isOpen()) {
        error = openFailure(openError, dataFile);
        return nullptr;
    }
    QString readError;
    if (!readReportData(report->layout, database, parameters, *report->work, &report->data,
                        &readError)) {
        // A read the user stopped has nothing to say.
        if (!readError.isEmpty())
            error =
                QStringLiteral("O relatório \"%1\" não pôde ser feito sobre o arquivo \"%2\": %3.")
                    .arg(QFileInfo(templatePath).fileName(), shown(dataFile), readError);
        return nullptr;
    }
    // The column list is cut once here, so fitting, headings and rows all see only the columns
    // that are shown.
    report->layout.columns = shownColumns(report->layout, report->data);
    // A document template with no row has nothing to print. A detail template with no rows still
    // prints, showing its empty text.
    if (report->layout.document && report->data.rows.rows.empty()) {
        error = QStringLiteral("O arquivo \"%1\" não tem o registro pedido pelo relatório \"%2\".")
                    .arg(shown(dataFile), QFileInfo(templatePath).fileName());
        return nullptr;
    }
    return report;
}

bool ReportEngine::writePdf(PreparedReport& report, const QString& pdfPath)
{
    const std::unique_ptr<BusyWork> work = workOf(report);
    // The page layout is set on the writer inside the callback, before anything is painted on it.
    const bool written = writePdfFile(
        pdfPath, report.title,
        [&](QPdfWriter& writer) {
            applyPageLayout(report.layout, writer);
            return paintReport(report.layout, report.data, writer, *work);
        },
        QStringLiteral("o relatório não pôde ser desenhado"), &error);
    // A run the user stopped has nothing to say.
    if (!written && work->cancelled())
        error.clear();
    return written;
}

bool ReportEngine::print(PreparedReport& report, QPrinter& printer, bool previewing)
{
    // A private print from the preview takes the read's work on its first pass. Later passes build
    // their own.
    const std::unique_ptr<BusyWork> work = workOf(report);
    PrinterProgress toPrinter(*work);
    printer.setFullPage(true);
    printer.setDocName(report.title);
    applyPageLayout(report.layout, printer);
    // When previewing, the work itself is the progress, so painting can be stopped. A real printer
    // gets PrinterProgress, which lets only the counting pass be stopped.
    if (!paintReport(report.layout, report.data, printer,
                     previewing ? static_cast<WorkProgress&>(*work) : toPrinter)) {
        if (work->cancelled()) {
            error.clear();
            return false;
        }
        // Any failure that is not a stop is blamed on the printer, naming it and the report.
        error = QStringLiteral("A impressora \"%1\" não aceitou o relatório \"%2\".")
                    .arg(printer.printerName(), report.title);
        return false;
    }
    return true;
}

bool ReportEngine::writePdf(const QString& dataFile, const QString& templatePath,
                            const QString& pdfPath, const QVariantMap& parameters)
{
    const std::unique_ptr<PreparedReport> report = prepare(dataFile, templatePath, parameters);
    // A failed prepare returns false with its sentence already in error.
    return report && writePdf(*report, pdfPath);
}

bool ReportEngine::print(const QString& dataFile, const QString& templatePath, QPrinter& printer,
                         const QVariantMap& parameters)
{
    const std::unique_ptr<PreparedReport> report = prepare(dataFile, templatePath, parameters);
    return report && print(*report, printer, false);
}

bool ReportEngine::preview(const QString& dataFile, const QString& templatePath, QWidget* parent,
                           const QVariantMap& parameters)
{
    const std::unique_ptr<PreparedReport> report = prepare(dataFile, templatePath, parameters);
    if (!report)
        return false;
    // The page layout is applied before the preview opens, so the preview's paper matches the
    // template.
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    applyPageLayout(report->layout, printer);
    // The callbacks capture report by reference; the preview is modal, so report outlives them.
    showPrintPreview(
        printer, parent,
        {report->title, report->title,
         [&](QPrinter& target, bool firstPass) {
             // The pages painted before the preview shows can be stopped; a later
             // pass (another orientation, a print) runs to its end.
             if (print(*report, target, firstPass))
                 return true;
             // An empty error means the user stopped the pass, which is the only case that returns
             // false. A real failure is shown in a box, and true is returned.
             if (error.isEmpty())
                 return false;
             showMessage(error);
             return true;
         },
         [&](const QString& path) { return writePdf(*report, path) ? QString() : error; }});
    // True once the preview has been shown, whatever happened inside it.
    return true;
}

} // namespace platform::report
