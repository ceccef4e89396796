#include "ActivityPrintingFixture.h"
#include "GridDriver.h"
#include "PdfText.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "files/ControlFile.h"
#include "measurement_control/ControlWindows.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

namespace tst_control_printing {

using platform::PromptAnswer;
using platform::grid::GridTheme;

namespace {

// Eighteen periods in use, a title and one activity planned and realized at a price with cents;
// the quantities are typed into the sheet (enterQuantities()), which computes the totals.
const QStringList sampleRows = {
    "UPDATE Dados SET Obra = 'Ponte do Ribeirão', periodocrono = '18', duracrono = 'Semanas'",
    "INSERT INTO med (Item, \"Serviços\", um, Un, prunit) VALUES "
    "('1', 'OBRAS DE ARTE', NULL, '_', NULL), "
    "('1.1', 'Concreto armado', 'm3', 'P', 450.5), "
    "('1.1', 'Concreto armado', 'm3', 'R', 450.5)"};

constexpr double price = 450.5;
// Typed by period into the planned and the realized row.
const QMap<int, QString> plannedTyped = {{1, "10"}, {18, "8,5"}};
const QMap<int, QString> realizedTyped = {{1, "12,5"}};

} // namespace

// The control sheet's special-paper report, draft print and quick export, driven offscreen.
class ControlPrintingTest : public QObject, public ActivityPrintingFixture {
    Q_OBJECT

  public:
    ControlPrintingTest()
        : ActivityPrintingFixture({measurement_control::registerControlWindows,
                                   QStringLiteral("medic"), QStringLiteral("sistema/medic.kvt"),
                                   QStringLiteral("ControleMedições/c.mdb")})
    {
    }

  private:
    // Types the sample's quantities into the rows grid, cell by cell, as a user does; the sheet
    // writes and recomputes each row as the cursor leaves it.
    void enterQuantities()
    {
        platform::grid::DataGrid& grid = sheet->grid();
        for (const auto& [row, typed] : {std::pair{1, plannedTyped}, std::pair{2, realizedTyped}}) {
            for (auto period = typed.begin(); period != typed.end(); ++period)
                GridDriver::typeIntoCell(grid, period.key(), row,
                                         files::controlFile::quantityColumn(period.key()),
                                         period.value());
        }
        GridDriver::clickCell(grid, 0, 0, files::controlFile::item);
    }

  private slots:
    void init()
    {
        QVERIFY(showSheet());
        catchOutputs();
    }
    void cleanup()
    {
        releaseOutputs();
        QCOMPARE(closeSheet(), 0);
    }

    // Each activity row prints its quantity under "Quant.Total" and its money under "Valor
    // Total"; "Totais" adds the money of every row.
    void specialPaperReportHasEighteenPeriods()
    {
        const QString path = bindFile(sampleRows);
        QVERIFY(!path.isEmpty());
        enterQuantities();
        QCOMPARE(querySingle(path, "SELECT count(*) FROM med WHERE Un IN ('P', 'R') AND "
                                   "QuantTotal > 0")
                     .toInt(),
                 2);
        click("mnu18");
        QVERIFY(fixture->prompt().asked().isEmpty());
        const QString text = pdfText(pdf);
        for (const char* shown : {"Ponte do Ribeirão", "1 OBRAS DE ARTE", "Concreto armado",
                                  "R$ 450,50", "Página 1 de 1"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
        const QString headings = text.section("P/R", 1, 1).section('\n', 0, 0);
        QCOMPARE(headings.simplified(), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 "
                                                       "18"));
        // 10 + 8,5 planned and 12,5 realized, at R$ 450,50.
        const double planned = 10 + 8.5;
        const double realized = 12.5;
        const QStringList lines = text.split('\n');
        const auto lineOf = [&lines](const QString& kind) {
            for (const QString& line : lines) {
                const QStringList cells = line.simplified().split(' ');
                if (line.contains("Concreto armado") && cells.contains(kind))
                    return line.simplified();
            }
            return QString();
        };
        const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
        const auto number = [&brazil](double value) { return brazil.toString(value, 'f', 2); };
        QVERIFY2(lineOf("P").contains(number(planned) + " R$ " + number(price * planned) + " P"),
                 qPrintable(lineOf("P")));
        QVERIFY2(lineOf("R").contains(number(realized) + " R$ " + number(price * realized) + " R"),
                 qPrintable(lineOf("R")));
        QVERIFY2(lineOf("P").endsWith("10,00 8,50"), qPrintable(lineOf("P")));
        const QString totals = text.section("Totais", 1, 1).section('\n', 0, 0).simplified();
        QCOMPARE(totals, "R$ " + number(price * (planned + realized)));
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
        const QString written =
            QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath("quintara-serventa/c.xlsx");
        for (int repeat = 1; repeat <= 2; ++repeat) {
            fixture->prompt().answer(PromptAnswer::Ok);
            click("mnuexcel");
            QCOMPARE(fixture->prompt().asked().size(), repeat);
            QCOMPARE(fixture->prompt().last().text, "A planilha foi gravada em:\n" + written);
            QCOMPARE(opened.size(), repeat);
            QCOMPARE(opened.last(), written);
            QVERIFY(sheet->item("mnuexcel").isEnabled());
        }
        QString error;
        const auto table = firstExport(error);
        QVERIFY2(table, qPrintable(error));
        QCOMPARE(table->fields, QStringList({"Item", "Serviços", "Un", "$ Unit", "Quant.Total",
                                             "Valor Total", "P/R"}));
        QCOMPARE(table->recordCount(), 3);
        QCOMPARE(table->record(1).value(3), QVariant(450.5));
    }

    // Quantities print grouped as the money beside them does.
    void draftPrintShowsTheGridsFormats()
    {
        QVERIFY(!bindFile(sampleRows).isEmpty());
        platform::grid::DataGrid& grid = sheet->grid();
        GridDriver::typeIntoCell(grid, 1, 1, files::controlFile::quantityColumn(1), "1181,71");
        GridDriver::clickCell(grid, 0, 0, files::controlFile::item);
        const QString target = output.filePath("rascunho.pdf");
        fixture->prompt().answerPrinter(target);
        click("mnurascunho");
        QCOMPARE(fixture->prompt().asked().size(), 1);
        // Qt's dialog proposes "c.pdf" for a print to a file, after the sheet's file c.mdb.
        QCOMPARE(fixture->prompt().last().proposed, QStringLiteral("c"));
        const QString text = pdfText(target);
        QCOMPARE(text.count("1.181,71"), 2); // period 1 and the total
        QVERIFY(!text.contains("1181,71"));
        QVERIFY(text.contains("450,50"));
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
