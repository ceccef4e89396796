/*
 * Checks the register reports end to end against a fresh suite fixture per test run: each case
 * builds a register database by copying a template and inserting rows, runs a report through
 * runRegisterReport, and inspects the prompts raised, the text of the written PDF and the windows
 * opened. The report source hands the same database path to both of its path callbacks and counts
 * calls to its third callback in pendingWrites. The output callback writes through the engine to
 * the fixture's relatorio.pdf. init must run before every row so the fixture, PDF path and counter
 * start fresh, and cleanup drops the fixture afterwards.
 */
#include "PdfText.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "document_tools/RecordTransferWindow.h"
#include "document_tools/RegisterReports.h"
#include "files/DocumentDatabase.h"
#include "platform/database/Database.h"
#include "platform/report/ReportEngine.h"

#include <QtTest>

namespace tst_register_reports {

using document_tools::RegisterReport;
using platform::db::Database;

namespace {

// Passed to SuiteFixture so both the shell's windows and the transfer windows, including the one
// the Export report can open, are known to the suite.
void registerWindows(shell::Suite& suite)
{
    shell::registerShellWindows(suite);
    document_tools::registerTransferWindows(suite);
}

} // namespace

class RegisterReportsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;
    // Shared by the source-less calls and the missing-layout test, which reads lastError from this
    // same engine after the run.
    platform::report::ReportEngine engine;
    QString pdf;
    int pendingWrites = 0;

    // Returns the path of a register holding the given number of document rows, or an empty string
    // if the template could not be copied.
    QString registerWith(int entries) const
    {
        const QString path = fixture->folder().path(QStringLiteral("Morvik/Morvik1.mdb"));
        // QFile::copy does not overwrite an existing file, so the copy left by an earlier run is
        // removed first.
        QFile::remove(path);
        if (!QFile::copy(fixture->folder().path(QStringLiteral("Bancos_Dados/000.mdb")), path))
            return {};
        // Makes the copy owner-readable and writable so the inserts below can change it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        Database database = Database::open(path, {}, nullptr);
        // Titles and numbers count from 1, so a register of 2 holds "Memorial descritivo 1" and
        // "Memorial descritivo 2", which the tests look for in the PDF.
        for (int entry = 1; entry <= entries; ++entry)
            database.insertRow(files::documentDatabase::documentsTable,
                               {{"titulodoc", QStringLiteral("Memorial descritivo %1").arg(entry)},
                                {"nossonum", QString::number(entry)},
                                {"datadoc", "2024-03-05"}});
        return path;
    }
    document_tools::RegisterReportSource sourceOn(const QString& path)
    {
        // Both path callbacks return the same file; the third only counts its calls and reports
        // success. The lambdas capture this, so the source must not outlive the test object.
        return {[path] { return path; }, [path] { return path; },
                [this] {
                    ++pendingWrites;
                    return true;
                }};
    }
    document_tools::ReportOutput toPdf()
    {
        // Whatever writePdf returns is passed back to the report runner as the output's result.
        return [this](platform::report::ReportEngine& report, const QString& dataFile,
                      const QString& templatePath) {
            return report.writePdf(dataFile, templatePath, pdf);
        };
    }

  private slots:
    void init()
    {
        // Built anew before every test function and every data row, so no prompts, windows or
        // counts carry over.
        fixture = std::make_unique<SuiteFixture>(registerWindows);
        QVERIFY(fixture->isValid());
        pdf = fixture->folder().path(QStringLiteral("relatorio.pdf"));
        pendingWrites = 0;
    }
    void cleanup() { fixture.reset(); }

    void emptyRegisterIsRefused_data();
    void emptyRegisterIsRefused();
    void reportsHoldTheEntries_data();
    void reportsHoldTheEntries();
    void emptyDatesPrintBlank_data();
    void emptyDatesPrintBlank();
    void missingLayoutGivesTheEnginesText();
    void exportWithoutItsLayoutOpensTheExportWindow();
};

void RegisterReportsTest::emptyRegisterIsRefused_data()
{
    QTest::addColumn<RegisterReport>("report");
    QTest::newRow("Recebimentos") << RegisterReport::Receipts;
    QTest::newRow("Remessas") << RegisterReport::Dispatches;
    QTest::newRow("Desenvolvimento") << RegisterReport::Development;
}

void RegisterReportsTest::emptyRegisterIsRefused()
{
    QFETCH(RegisterReport, report);
    // Queues the Ok answer for the one prompt the empty register should raise.
    fixture->prompt().answer(platform::PromptAnswer::Ok);
    document_tools::runRegisterReport(fixture->suite(), engine, report, sourceOn(registerWith(0)),
                                      toPdf());
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QCOMPARE(fixture->prompt().last().text, "Não há anotações a serem impressas.");
    QCOMPARE(fixture->prompt().last().title, QStringLiteral(" Quintara: Serventa"));
    QCOMPARE(fixture->prompt().last().icon, platform::PromptIcon::None);
    QVERIFY(!QFile::exists(pdf));
    // The third source callback is still called once even though the report is refused.
    QCOMPARE(pendingWrites, 1);
}

void RegisterReportsTest::reportsHoldTheEntries_data()
{
    QTest::addColumn<RegisterReport>("report");
    QTest::newRow("Recebimentos") << RegisterReport::Receipts;
    QTest::newRow("Remessas") << RegisterReport::Dispatches;
    QTest::newRow("Desenvolvimento") << RegisterReport::Development;
    QTest::newRow("Exportar, also on a register") << RegisterReport::Export;
}

void RegisterReportsTest::reportsHoldTheEntries()
{
    QFETCH(RegisterReport, report);
    document_tools::runRegisterReport(fixture->suite(), engine, report, sourceOn(registerWith(2)),
                                      toPdf());
    QVERIFY2(fixture->prompt().asked().isEmpty(), qPrintable(fixture->prompt().last().text));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains("Memorial descritivo 1") && text.contains("Memorial descritivo 2"),
             qPrintable(text));
    // Two short rows must fit on a single page.
    QVERIFY(text.contains("Página 1 de 1"));
    // With its layout present, Export prints like the other reports and does not open the workbook
    // window.
    QVERIFY(!fixture->windows().loaded("Excel2"));
}

void RegisterReportsTest::emptyDatesPrintBlank_data()
{
    // Runs over the same four reports, Export included.
    reportsHoldTheEntries_data();
}

// The register keeps a cleared date as 1 January 1900: the reports print it blank, beside a
// date that was given.
void RegisterReportsTest::emptyDatesPrintBlank()
{
    QFETCH(RegisterReport, report);
    // One row with its date given; the block below adds a second row whose seven date fields all
    // hold the cleared value.
    const QString path = registerWith(1);
    QVERIFY(!path.isEmpty());
    {
        Database database = Database::open(path, {}, nullptr);
        platform::db::FieldValues cleared{{"titulodoc", QStringLiteral("Planta baixa")},
                                          {"nossonum", "2"}};
        for (const char* field :
             {"datadoc", "remdatarec", "datanes", "remdata", "remprevdata", "datamax", "datanes2"})
            cleared.append({field, QDate(1900, 1, 1)});
        QVERIFY(database.insertRow(files::documentDatabase::documentsTable, cleared));
    }
    document_tools::runRegisterReport(fixture->suite(), engine, report, sourceOn(path), toPdf());
    QVERIFY2(fixture->prompt().asked().isEmpty(), qPrintable(fixture->prompt().last().text));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains("Planta baixa"), qPrintable(text));
    // No "1900" anywhere shows that none of the seven cleared fields reached the page.
    QVERIFY2(!text.contains("1900"), qPrintable(text));
}

void RegisterReportsTest::missingLayoutGivesTheEnginesText()
{
    // Without its layout file the Dispatches report cannot be laid out, so the engine's error is
    // expected.
    QVERIFY(QFile::remove(fixture->folder().path("PlanilhasServenta/Remessas.rpt")));
    fixture->prompt().answer(platform::PromptAnswer::Ok);
    document_tools::runRegisterReport(fixture->suite(), engine, RegisterReport::Dispatches,
                                      sourceOn(registerWith(1)), toPdf());
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QVERIFY(!engine.lastError().isEmpty());
    // The prompt shows the engine's own error text, unchanged.
    QCOMPARE(fixture->prompt().last().text, engine.lastError());
    QCOMPARE(fixture->prompt().last().icon, platform::PromptIcon::None);
}

void RegisterReportsTest::exportWithoutItsLayoutOpensTheExportWindow()
{
    QVERIFY(QFile::remove(fixture->folder().path("PlanilhasServenta/Exportar.rpt")));
    // Both an empty and a one-row register are tried; with 0 rows Export raises no refusal prompt,
    // unlike the other reports.
    for (const int entries : {0, 1}) {
        document_tools::runRegisterReport(fixture->suite(), engine, RegisterReport::Export,
                                          sourceOn(registerWith(entries)), toPdf());
        QVERIFY(fixture->prompt().asked().isEmpty());
        QWidget* window = fixture->windows().window("Excel2");
        QVERIFY(window && window->isVisible());
        // Closed so the next pass proves the window is opened again rather than left visible.
        window->close();
    }
}

} // namespace tst_register_reports

SERVENTA_TEST_WIDGETS_MAIN(tst_register_reports, RegisterReportsTest)
#include "tst_register_reports.moc"
