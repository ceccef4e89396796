/*
 * Drives the programming sheet offscreen through ActivityPrintingFixture to check its printed
 * reports, its quick export to a workbook and its flowchart window. Each test binds a file built
 * from SQL statements, clicks a menu item by name, then reads back what came out: the PDF text for
 * reports, the first exported table for the workbook, and the prompts the fixture recorded. Prompt
 * answers are queued on the fixture before the click that raises them, in the order they will be
 * asked. init shows the sheet and then catches outputs; cleanup releases them and expects
 * closeSheet to return 0.
 */
#include "ActivityPrintingFixture.h"
#include "GridDriver.h"
#include "PdfText.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "files/ProgrammingFile.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "programming/ProgrammingWindows.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace tst_programming_printing {

using platform::PromptAnswer;
using platform::PromptIcon;

namespace {

// A title row, one activity planned and realized over both weeks, and a second title.
const QStringList sampleRows = {
    "UPDATE Dados SET Obra = 'Escola Horizonte', Empresa = 'Construtora Alvorada'",
    "INSERT INTO med (Item, \"Serviços\", Un, seg, dom, seg2, QuantTotal) VALUES "
    "('1', 'FUNDAÇÕES', '_', NULL, NULL, NULL, NULL), "
    "('1.1', 'Escavação manual', 'P', '1', '2', '8', 11), "
    "('1.1', 'Escavação manual', 'R', '1', NULL, NULL, 1), "
    "('2', 'ESTRUTURA', '_', NULL, NULL, NULL, NULL)"};

} // namespace

// The programming sheet's reports, quick export and flowchart, driven offscreen.
class ProgrammingPrintingTest : public QObject, public ActivityPrintingFixture {
    Q_OBJECT

  public:
    // Gives the fixture the window registration, the sheet's name, its template and the file path
    // under the data folder, the same four settings the sheet tests use.
    ProgrammingPrintingTest()
        : ActivityPrintingFixture(
              {programming::registerProgrammingWindows, QStringLiteral("programacao"),
               QStringLiteral("sistema/programacao.kvt"), QStringLiteral("Programações/p.mdb")})
    {
    }

  private:
    // Flattens the first exported table into text: a header of field names joined by '|', then one
    // line per record with each value's toString joined the same way. With the sample rows that is
    // a header plus four records, so index 2 is the planned "1.1" row.
    QStringList exportedRows() const
    {
        QString error;
        const auto table = firstExport(error);
        // On failure the list holds only the error text, so a QCOMPARE on it prints why.
        if (!table)
            return {error};
        QStringList rows{table->fields.join(u'|')};
        for (const auto& record : table->records()) {
            QStringList cells;
            for (const QVariant& value : record)
                cells << value.toString();
            rows << cells.join(u'|');
        }
        return rows;
    }
    // The flowchart is looked up by its registered name among the windows the fixture has loaded.
    QWidget* flowchart() const { return fixture->windows().loaded("fluxom"); }

  private slots:
    // The sheet must be shown before outputs are caught, so the outputs of every click in the test
    // are the ones inspected.
    void init()
    {
        QVERIFY(showSheet());
        catchOutputs();
    }
    // Outputs are released before the sheet is closed; closeSheet must return 0.
    void cleanup()
    {
        releaseOutputs();
        QCOMPARE(closeSheet(), 0);
    }

    void reportsPrintTheFile_data()
    {
        // Each row names the menu item that prints and whether that report covers the second week.
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("secondWeek");
        QTest::newRow("fortnightly") << "mnuquinzenalimp" << true;
        QTest::newRow("weekly") << "mnusemanalimp" << false;
    }
    // The file's rows, not the screen's view: a row left out of the grid is printed, and the
    // edit pending in the grid too.
    void reportsPrintTheFile()
    {
        QFETCH(QString, item);
        QFETCH(bool, secondWeek);
        QVERIFY(!bindFile(sampleRows).isEmpty());
        // The grid is filtered to the realized rows only, so it shows one row while the file holds
        // four; the print must still show both "Escavação manual" rows.
        QVERIFY(sheet->items().setQuery("med", "WHERE Un = ?", {"R"}));
        QCOMPARE(sheet->grid().rowCount(), 1);
        // These edits stay pending on the current grid row, not committed, and the printed "5"
        // below shows they reach the report.
        sheet->items().setValue("Observações", "pendente");
        sheet->items().setValue("ter", "5");
        click(item);
        QVERIFY(fixture->prompt().asked().isEmpty());
        const QString text = pdfText(pdf);
        for (const char* shown : {"Escola Horizonte", "Construtora Alvorada", "1 FUNDAÇÕES",
                                  "2 ESTRUTURA", "Escavação manual", "Soma", "Página 1 de 1"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
        // One line for the planned row and one for the realized row.
        QCOMPARE(text.count("Escavação manual"), 2);
        // Each printed week has its own "Dom" header, so the fortnightly report shows two.
        QCOMPARE(text.count("Dom"), secondWeek ? 2 : 1);
        // The sample's 8 sits only in seg2, the second week's Monday, so it appears only when the
        // second week is printed.
        QCOMPARE(text.contains(QRegularExpression("\\b8\\b")), secondWeek);
        QVERIFY(text.contains(QRegularExpression("\\b5\\b")));
    }

    void sumAddsThePrintedDays_data()
    {
        QTest::addColumn<QString>("item");
        // The expected ends of the printed planned and realized lines: the days as typed, then the
        // "Soma".
        QTest::addColumn<QString>("planned");
        QTest::addColumn<QString>("realized");
        // Beside each row's printed days, their sum by hand: 12,5 + 98 + 4 (+ 200), 7,25 (+ 3).
        QTest::newRow("weekly") << "mnusemanalimp"
                                << "P 12,5 x 98 . 4 114,5"
                                << "R 7,25 7,25";
        QTest::newRow("fortnightly") << "mnuquinzenalimp"
                                     << "P 12,5 x 98 . 4 200 314,5"
                                     << "R 7,25 3 10,25";
    }
    // "Soma" adds the days each report prints, each as typed into the sheet: marks count
    // nothing, the weekly report neither prints nor adds the second week, and a sum the file
    // keeps out of date (written by another program) is not what is printed.
    void sumAddsThePrintedDays()
    {
        QFETCH(QString, item);
        QFETCH(QString, planned);
        QFETCH(QString, realized);
        // A title row and one planned and one realized row, all with no days filled.
        const QString path =
            bindFile({"INSERT INTO med (Item, \"Serviços\", Un) VALUES ('1', 'FUNDAÇÕES', '_'), "
                      "('1.1', 'Escavação manual', 'P'), ('1.1', 'Escavação manual', 'R')"});
        QVERIFY(!path.isEmpty());
        namespace file = files::programmingFile;
        // Row of the grid, column, text typed.
        const QList<std::tuple<int, int, QString>> typed = {
            {1, file::monday, "12,5"},     {1, file::monday + 1, "x"}, {1, file::monday + 2, "98"},
            {1, file::monday + 4, "."},    {1, file::sunday, "4"},     {1, file::monday2, "200"},
            {2, file::monday + 1, "7,25"}, {2, file::sunday2, "3"}};
        platform::grid::DataGrid& grid = sheet->grid();
        for (const auto& [row, column, text] : typed)
            GridDriver::typeIntoCell(grid, 0, row, column, text);
        // Moving back to row 0 leaves the last edited row, so the typed days are written before
        // the file is read.
        GridDriver::clickCell(grid, 0, 0, file::item);
        // The file's QuantTotal covers both weeks whatever the report: 12,5 + 98 + 4 + 200 =
        // 314,5.
        QCOMPARE(querySingle(path, "SELECT QuantTotal FROM med WHERE Un = 'P'").toDouble(), 314.5);
        // Overwriting the stored totals shows that the printed "Soma" is added from the days, not
        // read from QuantTotal.
        QVERIFY(runSql(path, {"UPDATE med SET QuantTotal = 999 WHERE Un IN ('P', 'R')"}));
        click(item);
        QVERIFY(fixture->prompt().asked().isEmpty());
        QString plannedLine;
        QString realizedLine;
        // A line belongs to the activity when one of its cells is "Escavação"; a "P" cell makes it
        // the planned line, any other the realized one.
        for (const QString& line : pdfText(pdf).split('\n')) {
            const QStringList cells = line.simplified().split(' ');
            if (cells.contains("Escavação"))
                (cells.contains("P") ? plannedLine : realizedLine) = line.simplified();
        }
        // Only the end of the line is checked, where the days and the sum are printed.
        QVERIFY2(plannedLine.endsWith(planned), qPrintable(plannedLine));
        QVERIFY2(realizedLine.endsWith(realized), qPrintable(realizedLine));
    }

    void aMissingTemplateGivesTheEnginesText()
    {
        QVERIFY(!bindFile(sampleRows).isEmpty());
        // Removes the template the weekly report reads, so printing cannot find it.
        QVERIFY(QFile::remove(fixture->folder().path("PlanilhasServenta/programacao7.rpt")));
        // The one message about the missing template is acknowledged in advance.
        fixture->prompt().answer(PromptAnswer::Ok);
        click("mnusemanalimp");
        QCOMPARE(fixture->prompt().asked().size(), 1);
        QVERIFY2(fixture->prompt().last().text.contains("programacao7.rpt"),
                 qPrintable(fixture->prompt().last().text));
        QCOMPARE(fixture->prompt().last().icon, PromptIcon::None);
        // No PDF is written when the template is missing.
        QVERIFY(!QFile::exists(pdf));
    }

    void exportTakesTheShownColumnsOnce_data()
    {
        QTest::addColumn<bool>("firstWeekOnly");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<QString>("planned");
        // Every column shown, against only the item, services, kind and first-week columns.
        QTest::newRow("every column")
            << false
            // The reader names a repeated caption "F" and its position.
            << "Item|Serviços|Un|Soma|P/R|Seg|Ter|Qua|Qui|Sex|Sáb|Dom|F13|F14|F15|F16|F17|Sab|F19|"
               "S/N|Observações"
            << "1.1|Escavação manual||11|P|1||||||2|8|||||||false|";
        QTest::newRow("item, services, kind and the first week")
            << true << "Item|Serviços|P/R|Seg|Ter|Qua|Qui|Sex|Sáb|Dom"
            << "1.1|Escavação manual|P|1||||||2";
    }
    void exportTakesTheShownColumnsOnce()
    {
        QFETCH(bool, firstWeekOnly);
        QFETCH(QString, captions);
        QFETCH(QString, planned);
        const QString path = bindFile(sampleRows);
        QVERIFY(!path.isEmpty());
        platform::grid::DataGrid& grid = sheet->grid();
        if (firstWeekOnly) {
            for (int column = 0; column < grid.columnCount(); ++column)
                grid.setColumnVisible(column, (column >= 1 && column <= 3) ||
                                                  (column >= 6 && column <= 13));
            grid.setColumnVisible(3, false);
        }
        // A row other than the first is made current so that the export can be shown to leave the
        // position where it was.
        sheet->items().moveTo(2);
        fixture->prompt().answer(PromptAnswer::Ok);
        click("mnuexcel");
        // The workbook is expected under the XDG data folder, named after the bound file.
        const QString written = QDir(qEnvironmentVariable("XDG_DATA_HOME"))
                                    .filePath("Quintara/Serventa2/Exportações/p.xlsx");
        // Only one message, the one telling where the workbook was written.
        QCOMPARE(fixture->prompt().asked().size(), 1);
        QCOMPARE(fixture->prompt().last().text, "A planilha foi gravada em:\n" + written);
        // The written workbook is opened once.
        QCOMPARE(opened, QStringList{written});
        const QStringList rows = exportedRows();
        // The header plus the four rows of the sample file.
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0], captions);
        QCOMPARE(rows[2], planned);
        QCOMPARE(sheet->items().position(), 2);
        QVERIFY(sheet->item("mnuexcel").isEnabled()); // to export again at once
    }

    // A day typed as a quantity reaches the workbook as a number, a mark as text; the item and
    // the services stay text.
    void exportKeepsNumbersAsNumbers()
    {
        // A single planned row whose item "01" must stay text and not become 1.
        QVERIFY(!bindFile({"INSERT INTO med (Item, \"Serviços\", Un) VALUES ('01', 'Forma', "
                           "'P')"})
                     .isEmpty());
        namespace file = files::programmingFile;
        // Column, text typed, the workbook's value.
        const QList<std::tuple<int, QString, QVariant>> typed = {
            {file::monday, "98", 98.0},       {file::monday + 1, "12,5", 12.5},
            {file::monday + 2, "x", "x"},     {file::monday + 3, ".", "."},
            {file::monday2, "1.500", 1500.0}, {file::sunday2, "0,25", 0.25}};
        platform::grid::DataGrid& grid = sheet->grid();
        for (const auto& [column, text, value] : typed)
            GridDriver::typeIntoCell(grid, 0, 0, column, text);
        fixture->prompt().answer(PromptAnswer::Ok);
        click("mnuexcel");
        QCOMPARE(fixture->prompt().asked().size(), 1);
        QString error;
        const auto table = firstExport(error);
        QVERIFY2(table, qPrintable(error));
        QCOMPARE(table->recordCount(), 1);
        // The grid shows the columns in file order from Item on, but the index and the service
        // total, up to the second week.
        const auto cell = [&table](int column) {
            // Shifts a file column to its workbook column: minus the item's index, and one more
            // past the service total that the grid leaves out.
            return table->value(0, column - file::item - int(column > file::serviceTotal));
        };
        QCOMPARE(cell(file::item), QVariant("01"));
        QCOMPARE(cell(file::services), QVariant("Forma"));
        QCOMPARE(cell(file::kind), QVariant("P"));
        for (const auto& [column, text, value] : typed) {
            // The type is compared apart from the value, so a number written as text is caught on
            // its own.
            QCOMPARE(cell(column).typeId(), value.typeId());
            QCOMPARE(cell(column), value);
        }
    }

    void exportOfNoRowSaysSo()
    {
        // A file with no rows in med.
        QVERIFY(!bindFile().isEmpty());
        fixture->prompt().answer(PromptAnswer::Ok);
        click("mnuexcel");
        // The export only reports there is nothing to export: no workbook is opened and the menu
        // item stays enabled.
        QCOMPARE(fixture->prompt().last().text,
                 QStringLiteral("A planilha não tem linhas para exportar."));
        QVERIFY(opened.isEmpty());
        QVERIFY(sheet->item("mnuexcel").isEnabled());
    }

    void flowchartShowsBesideTheSheet()
    {
        // Opening the flowchart places its window beside the sheet, with its top edge level with
        // the sheet's top edge.
        click("flugr");
        QWidget* window = flowchart();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral(" Fluxograma"));
        QCOMPARE(window->size(), QSize(407, 535));
        QCOMPARE(window->frameGeometry().top(), sheet->frameGeometry().top());
        auto* button = window->findChild<QPushButton*>("Command1");
        QCOMPARE(button->text(), QStringLiteral("Imprimir"));
        // The picture box must give a non-null grab, so it has a size to paint.
        QVERIFY(!window->findChild<QWidget*>("Picture1")->grab().isNull());
    }

    void flowchartPrint_data()
    {
        QTest::addColumn<bool>("confirmed");
        // The row "printer error" aims at a subfolder the test never creates, so writing the PDF
        // fails.
        QTest::addColumn<QString>("printTo"); // under the output folder; empty: cancelled
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("failed");
        QTest::newRow("question cancelled") << false << "" << false << false;
        QTest::newRow("printer dialog cancelled") << true << "" << false << false;
        QTest::newRow("printed") << true << "fluxograma.pdf" << true << false;
        QTest::newRow("printer error") << true << "sem pasta/fluxograma.pdf" << false << true;
    }
    void flowchartPrint()
    {
        QFETCH(bool, confirmed);
        QFETCH(QString, printTo);
        QFETCH(bool, printed);
        QFETCH(bool, failed);
        click("flugr");
        // An empty target stands for the printer dialog being cancelled.
        const QString target = printTo.isEmpty() ? QString() : output.filePath(printTo);
        // Answers are queued in asking order: the question, then the printer dialog when
        // confirmed, then the error message when the print fails.
        fixture->prompt().answer(confirmed ? PromptAnswer::Ok : PromptAnswer::Cancel);
        if (confirmed)
            fixture->prompt().answerPrinter(target);
        if (failed)
            fixture->prompt().answer(PromptAnswer::Ok);
        auto* button = flowchart()->findChild<QPushButton*>("Command1");
        QTest::mouseClick(button, Qt::LeftButton);
        const auto& asked = fixture->prompt().asked();
        QCOMPARE(asked.first().text, QStringLiteral(" Imprimir uma cópia do fluxograma?"));
        QCOMPARE(asked.first().title, QStringLiteral(" Quintara: Serventa"));
        QCOMPARE(asked.first().icon, PromptIcon::Question);
        // Question plus printer dialog plus error message: 1 when cancelled at the question, 2
        // when the dialog is cancelled or the print succeeds, 3 on a printer error.
        QCOMPARE(asked.size(), 1 + int(confirmed) + int(failed));
        if (failed)
            QCOMPARE(asked.last().text, QStringLiteral("O formulário não pode ser impresso."));
        // A file exists only when a target was given and the print succeeded, and then it has one
        // page.
        QCOMPARE(!target.isEmpty() && QFile::exists(target), printed);
        if (printed)
            QCOMPARE(pdfPageCount(target), 1);
        // The print button is still visible afterwards, whatever the outcome.
        QVERIFY(button->isVisible());
    }
};

} // namespace tst_programming_printing

SERVENTA_TEST_WIDGETS_MAIN(tst_programming_printing, ProgrammingPrintingTest)
#include "tst_programming_printing.moc"
