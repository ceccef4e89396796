#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

class QPrinter;
class QWidget;

namespace platform::report {

struct PreparedReport;

// Runs a report template (ReportTemplate.h) on a data file, which it opens read-only: the
// stand-in for the windows' report control. Every run reads the template and the file anew;
// a failure returns false and leaves a Portuguese sentence naming the file in lastError().
// Parameters give the values of the template's ":name"s. Every run shows the busy pointer and,
// when it runs long, the rows read and then the pages laid out in a window from which the user
// can stop it: a stopped run returns false with an empty lastError(), and leaves no PDF and
// prints nothing.
class ReportEngine {
  public:
    ReportEngine();
    ~ReportEngine();

    // Writes the report as a PDF file; the file is replaced only once it is complete.
    bool writePdf(const QString& dataFile, const QString& templatePath, const QString& pdfPath,
                  const QVariantMap& parameters = {});
    // Prints the report on the printer, its paper set from the template.
    bool print(const QString& dataFile, const QString& templatePath, QPrinter& printer,
               const QVariantMap& parameters = {});
    // Shows the report in a print preview, modal, from which the user prints it or exports it
    // as PDF. False, with nothing shown, when the report cannot be made.
    bool preview(const QString& dataFile, const QString& templatePath, QWidget* parent,
                 const QVariantMap& parameters = {});

    QString lastError() const { return error; }

  private:
    std::unique_ptr<PreparedReport> prepare(const QString& dataFile, const QString& templatePath,
                                            const QVariantMap& parameters);
    bool writePdf(PreparedReport& report, const QString& pdfPath);
    // Previewing: the pages go to the print preview, so they can be stopped while painted too.
    bool print(PreparedReport& report, QPrinter& printer, bool previewing);

    QString error;
};

} // namespace platform::report
