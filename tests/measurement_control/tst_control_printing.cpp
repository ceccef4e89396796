#include "ActivitySheetFixture.h"
#include "PdfText.h"
#include "TestMain.h"
#include "measurement_control/ControlWindows.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramStart.h"
#include "platform/report/ReportEngine.h"
#include "platform/workbook/Workbook.h"
#include "sheets/SheetPrinting.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace tst_control_printing {

using platform::PromptAnswer;
using platform::grid::GridTheme;

namespace {

// Eighteen periods in use, a title and one activity planned and realized, with quantities in
// the first and the last period.
const QStringList sampleRows = {
    "UPDATE Dados SET Obra = 'Ponte do Ribeirão', periodocrono = '18', duracrono = 'Semanas'",
    "INSERT INTO med (Item, \"Serviços\", um, Un, prunit, QuantTotal, totss, q1, q18) VALUES "
    "('1', 'OBRAS DE ARTE', NULL, '_', NULL, NULL, NULL, NULL, NULL), "
    "('1.1', 'Concreto armado', 'm3', 'P', 450.5, 30, 13515, 10, 20), "
    "('1.1', 'Concreto armado', 'm3', 'R', 450.5, 12, 5406, 12, NULL)"};

} // namespace

// The control sheet's special-paper report, draft print and quick export, driven offscreen.
class ControlPrintingTest : public QObject, public ActivitySheetFixture {
    Q_OBJECT

  public:
    ControlPrintingTest()
        : ActivitySheetFixture({measurement_control::registerControlWindows,
                                QStringLiteral("medic"), QStringLiteral("sistema/medic.kvt"),
                                QStringLiteral("ControleMedições/c.mdb")})
    {
    }

  private:
    QTemporaryDir output;
    QString pdf;
    QStringList opened;

  private slots:
    void init()
    {
        QVERIFY(showSheet());
        pdf = output.filePath("controle.pdf");
        QFile::remove(pdf);
        sheets::installPrintOutput({[this](platform::report::ReportEngine& engine,
                                           const QString& dataFile, const QString& templatePath) {
                                        return engine.writePdf(dataFile, templatePath, pdf);
                                    },
                                    {}});
        opened.clear();
        platform::installDesktopOpener([this](const QString& path) {
            opened << path;
            return true;
        });
    }
    void cleanup()
    {
        sheets::installPrintOutput({});
        platform::installDesktopOpener({});
        for (const QString& path : std::as_const(opened))
            QFile::remove(path);
        QCOMPARE(closeSheet(), 0);
    }

    void specialPaperReportHasEighteenPeriods()
    {
        QVERIFY(!bindFile(sampleRows).isEmpty());
        click("mnu18");
        QVERIFY(fixture->prompt().asked().isEmpty());
        const QString text = pdfText(pdf);
        for (const char* shown : {"Ponte do Ribeirão", "1 OBRAS DE ARTE", "Concreto armado",
                                  "R$ 450,50", "R$ 18.921,00", "Página 1 de 1"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
        const QString headings = text.section("P/R", 1, 1).section('\n', 0, 0);
        QCOMPARE(headings.simplified(), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 "
                                                       "18"));
        QVERIFY(text.contains("20,00"));
    }

    void aMissingTemplateGivesTheEnginesText()
    {
        QVERIFY(!bindFile(sampleRows).isEmpty());
        QVERIFY(QFile::remove(fixture->folder().path("PlanilhasServenta/medic18.rpt")));
        fixture->prompt().answer(PromptAnswer::Ok);
        click("mnu18");
        QCOMPARE(fixture->prompt().asked().size(), 1);
        QVERIFY(fixture->prompt().last().text.contains("medic18.rpt"));
        QVERIFY(!QFile::exists(pdf));
    }

    // Only the description section, A to G, and the export can be made again at once.
    void exportTakesTheDescription()
    {
        QVERIFY(!bindFile(sampleRows).isEmpty());
        for (int repeat = 1; repeat <= 2; ++repeat) {
            click("mnuexcel");
            QVERIFY(fixture->prompt().asked().isEmpty());
            QCOMPARE(opened.size(), repeat);
            QVERIFY(sheet->item("mnuexcel").isEnabled());
        }
        QString error;
        const auto book = platform::workbook::Workbook::open(opened[0], &error);
        QVERIFY2(book, qPrintable(error));
        const auto table = book->readSheet(book->sheetNames().value(0), &error);
        QVERIFY2(table, qPrintable(error));
        QCOMPARE(table->fields, QStringList({"Item", "Serviços", "Un", "$ Unit", "Quant.Total",
                                             "Valor Total", "P/R"}));
        QCOMPARE(table->recordCount(), 3);
        QCOMPARE(table->record(1).value(3), QVariant(450.5));
    }

    void draftPrintGivesBackTheColours_data()
    {
        QTest::addColumn<QString>("printTo"); // under the output folder; empty: cancelled
        QTest::addColumn<bool>("failed");
        QTest::newRow("printed") << "rascunho.pdf" << false;
        QTest::newRow("printer error") << "sem pasta/rascunho.pdf" << true;
        QTest::newRow("cancelled") << "" << false;
    }
    void draftPrintGivesBackTheColours()
    {
        QFETCH(QString, printTo);
        QFETCH(bool, failed);
        QVERIFY(!bindFile(sampleRows).isEmpty());
        platform::grid::DataGrid& grid = sheet->grid();
        const GridTheme before = grid.theme();
        const QString target = printTo.isEmpty() ? QString() : output.filePath(printTo);
        fixture->prompt().answerPrinter(target);
        if (failed)
            fixture->prompt().answer(PromptAnswer::Ok);
        click("mnurascunho");
        QCOMPARE(fixture->prompt().asked().size(), 1 + int(failed));
        if (failed)
            QCOMPARE(fixture->prompt().last().text,
                     QStringLiteral("A planilha não pôde ser impressa."));
        QCOMPARE(!printTo.isEmpty() && !failed, QFile::exists(target));
        if (QFile::exists(target))
            QVERIFY(pdfText(target).contains("Concreto armado"));
        const GridTheme after = grid.theme();
        QCOMPARE(after.headBackColor, before.headBackColor);
        QCOMPARE(after.headForeColor, before.headForeColor);
        QCOMPARE(after.captionBackColor, before.captionBackColor);
        QCOMPARE(after.captionForeColor, before.captionForeColor);
        QCOMPARE(after.footerBackColor, before.footerBackColor);
        QCOMPARE(after.footerForeColor, before.footerForeColor);
    }
};

} // namespace tst_control_printing

SERVENTA_TEST_WIDGETS_MAIN(tst_control_printing, ControlPrintingTest)
#include "tst_control_printing.moc"
