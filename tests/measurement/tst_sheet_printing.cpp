/*
 * Tests the sheet's printing, which takes three paths: reports run from menu items through a
 * report engine, the table printed from the grid, and the print preview's export to PDF. init
 * installs two recording outputs. The first notes each template path and has the engine write the
 * report into one PDF in a temporary folder. The second notes the grid's theme and each column's
 * own heading colour while printing, then paints the grid onto a landscape A4 PDF. Tests read that
 * PDF's text or word boxes. cleanup installs an empty output and drops the fixture, so each test
 * function starts with a new fixture, an empty template list and no PDF left over.
 */
#include "MeasurementSheetFixture.h"
#include "PdfText.h"
#include "PreviewSteps.h"
#include "SheetSamples.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "WriteProtection.h"
#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridPrint.h"
#include "platform/process/ProgramFolder.h"
#include "platform/report/ReportEngine.h"
#include "sheets/SheetPrinting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace tst_sheet_printing {

using measurement::MeasurementSheet;
using measurement::SheetMode;
using platform::grid::GridTheme;
namespace file = files::measurementFile;

class SheetPrintingTest : public QObject {
    Q_OBJECT

  private slots:
    void init()
    {
        // A new fixture for each test function, released again in cleanup.
        fixture = std::make_unique<MeasurementSheetFixture>();
        pdf = output.filePath(QStringLiteral("impressao.pdf"));
        // The same PDF path serves every test; removing it here lets a test prove that nothing was
        // printed.
        QFile::remove(pdf);
        templates.clear();
        sheets::installPrintOutput(
            {[this](platform::report::ReportEngine& engine, const QString& dataFile,
                    const QString& templatePath) {
                 // Every report run adds its template, so a test can see which templates ran and
                 // how many times.
                 templates << templatePath;
                 // The engine's result is passed back as the callback's own result.
                 return engine.writePdf(dataFile, templatePath, pdf);
             },
             [this](platform::grid::DataGrid& grid) {
                 // The theme is taken during printing, so tests can compare the paper colours with
                 // the grid's theme afterwards.
                 printed = grid.theme();
                 printedHeadings.clear();
                 // Records one colour per column in every section, so exactly sectionCount ×
                 // columnCount entries are collected.
                 for (int section = 0; section < grid.sectionCount(); ++section) {
                     for (int column = 0; column < grid.columnCount(); ++column)
                         printedHeadings << grid.columnHeadingBackColor(column, section);
                 }
                 QPdfWriter writer(pdf);
                 writer.setPageSize(QPageSize(QPageSize::A4));
                 writer.setPageOrientation(QPageLayout::Landscape);
                 platform::grid::printGrid(grid, writer);
             }});
    }

    void cleanup()
    {
        // An empty output replaces the recording callbacks, which capture this object, before the
        // fixture and its sheet go away.
        sheets::installPrintOutput({});
        fixture.reset();
    }

    void reportsRunTheirTemplates_data();
    void reportsRunTheirTemplates();
    void reportsPrintPricesAndQuantitiesAsHeld_data();
    void reportsPrintPricesAndQuantitiesAsHeld();
    void reportsPrintWideFiguresWhole();
    void aHeaderValueTypedAndNotWrittenIsPrinted();
    void aMissingTemplateSaysTheEnginesError();
    void tablePrintsAsShownInPaperColours();
    void previewExportsTheTableToPdf();
    void previewExportIntoAReadOnlyFolderSaysSo();

  private:
    MeasurementSheet* openSample(SheetMode mode)
    {
        const QString path = fixture->makeFile("amostra.mdb", sampleMeasurement);
        MeasurementSheet* sheet = fixture->open(mode);
        if (sheet)
            fixture->openFile(*sheet, path);
        fixture->prompt().clear();
        return sheet;
    }

    // "&Imprimir tabela" into its print preview, where the user picks "Exportar PDF" among its
    // tools and the file the prompt is told, then closes the preview. The preview's title; empty
    // when none showed.
    QString exportFromPreview(MeasurementSheet& sheet)
    {
        // Without the recording output, "mnuimprimir" opens a real preview dialog, which
        // inNextPreview then handles.
        sheets::installPrintOutput({});
        QString previewTitle;
        // At the preview's first size its last tools, this one among them, are in the menu of
        // the toolbar's extension button.
        inNextPreview(this, previewTitle, [](QPrintPreviewDialog& preview) {
            // Every action of the preview's toolbar is searched, including those held in the
            // extension menu, and each one whose text matches is triggered.
            for (QAction* action : preview.findChild<QToolBar*>()->actions()) {
                if (action->text() == QStringLiteral("Exportar PDF"))
                    action->trigger();
            }
        });
        // The preview is handled by the callback set up above; its title comes back through
        // previewTitle.
        MeasurementSheetFixture::trigger(sheet, "mnuimprimir");
        return previewTitle;
    }

    // Kept behind a pointer so that init can create it and cleanup can destroy it for every test
    // function.
    std::unique_ptr<MeasurementSheetFixture> fixture;
    // One temporary folder for the whole test object; each test either reuses its pdf path or
    // makes its own subfolder.
    QTemporaryDir output;
    QString pdf;
    QStringList templates;
    GridTheme printed;
    // Filled only by the grid output, so it stays as the last grid print left it until that output
    // runs again.
    QList<QColor> printedHeadings; // each column's own heading colour, section by section
};

void SheetPrintingTest::reportsRunTheirTemplates_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<QStringList>("shown");

    // Headings and units whole, at whatever width the font gives them.
    const QStringList whole = {"Etapa_", "unitário", "Código"};
    // Values from the sample file that every report prints in its header.
    const QStringList header = {"Construtora Horizonte Ltda",
                                "Escola Municipal Horizonte",
                                "Contrato nº CT-12/2024",
                                "R$ 1.660,00",
                                "05/03/2024",
                                "Página 1 de 1"};
    // Each menu item runs its own template from the program's PlanilhasServenta folder.
    QTest::newRow("Ofício") << SheetMode::Quantity << "mnuoficio"
                            << "medic1.rpt"
                            << header + whole + QStringList{"acumulada",
                                                            "Boletim de Medição nº 3",
                                                            "Limpeza do terreno",
                                                            "40,00%",
                                                            "Totais",
                                                            "R$ 582,00",
                                                            "R$ 1.660,00"};
    QTest::newRow("A4 by percentage")
        << SheetMode::Percentage << "mnua4"
        << "medic2.rpt"
        << header + whole + QStringList{"acumulada", "Locação da obra", "R$ 8,20",
                                        "20,00%",    "Totais",          "R$ 582,00"};
    QTest::newRow("simplified") << SheetMode::Quantity << "mnusimplific"
                                << "medic3.rpt"
                                << header + whole +
                                       QStringList{"Medição Simplificada nº 3", "frente da obra",
                                                   "R$ 500,00", "Total desta medição R$ 582,00"};
}

void SheetPrintingTest::reportsRunTheirTemplates()
{
    QFETCH(SheetMode, mode);
    QFETCH(QString, menuItem);
    QFETCH(QString, templateFile);
    QFETCH(QStringList, shown);
    MeasurementSheet* sheet = openSample(mode);
    QVERIFY(sheet);
    // An edit still in the grid reaches the report.
    sheet->items().moveTo(1);
    sheet->items().setValue(QStringLiteral("obs"), QStringLiteral("frente da obra"));
    MeasurementSheetFixture::trigger(*sheet, menuItem);
    // Exactly one template ran, and it was the one for this menu item.
    QCOMPARE(templates, QStringList{platform::programPath(QStringLiteral("\\PlanilhasServenta\\") +
                                                          templateFile)});
    QVERIFY(fixture->prompt().asked().isEmpty());
    const QString text = pdfText(pdf).simplified();
    for (const QString& expected : shown)
        QVERIFY2(text.contains(expected), qPrintable(expected + " in: " + text));
    // Expects no U+2026 ellipsis character anywhere, so no text was shortened with one.
    QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
}

void SheetPrintingTest::reportsPrintPricesAndQuantitiesAsHeld_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("shown");
    // The price and the contract's quantity typed below; the measured 40 is whole.
    QTest::newRow("Ofício") << "mnuoficio"
                            << "R$ 0,333 100,125 ";
    QTest::newRow("A4") << "mnua4"
                        << "R$ 0,333 100,125 ";
    // The simplified report prints the measured 40 in place of the typed contract quantity.
    QTest::newRow("simplified") << "mnusimplific"
                                << "R$ 0,333 40 ";
}

void SheetPrintingTest::reportsPrintPricesAndQuantitiesAsHeld()
{
    QFETCH(QString, menuItem);
    QFETCH(QString, shown);
    MeasurementSheet* sheet = openSample(SheetMode::Quantity);
    QVERIFY(sheet);
    // The price is typed into row 1 of the description section, and the contract quantity into row
    // 1 of its own home section.
    MeasurementSheetFixture::typeIntoCell(sheet->grid(), file::description, 1, file::prunit,
                                          "0,333");
    MeasurementSheetFixture::typeIntoCell(sheet->grid(), file::homeSection(file::qcontrato), 1,
                                          file::qcontrato, "100,125");
    MeasurementSheetFixture::trigger(*sheet, menuItem);
    QVERIFY(fixture->prompt().asked().isEmpty());
    const QString text = pdfText(pdf).simplified();
    // The expected price and quantity must appear together, in that order and separated by single
    // spaces.
    QVERIFY2(text.contains(shown), qPrintable(shown + " in: " + text));
}

// A price of six figures makes the contract's value eight, and a long code makes the table wider
// than the paper: the code is cut, but the price, the value and the value's total print whole,
// each clear of the figures beside it and above it.
void SheetPrintingTest::reportsPrintWideFiguresWhole()
{
    MeasurementSheet* sheet = openSample(SheetMode::Quantity);
    QVERIFY(sheet);
    MeasurementSheetFixture::typeIntoCell(sheet->grid(), file::description, 1, file::prunit,
                                          "123456,7891");
    MeasurementSheetFixture::typeIntoCell(
        sheet->grid(), file::description, 1, file::cod,
        "SINAPI 94965 + ORSE 01234 + SICRO 56789 + composicao propria 17 + "
        "cotacao de 3 fornecedores, ref. 03/2024");
    MeasurementSheetFixture::trigger(*sheet, "mnuoficio");
    QVERIFY(fixture->prompt().asked().isEmpty());
    // 100 x R$ 123.456,7891; its total adds the other service's 50 x R$ 8,20.
    const QStringList figures = {"R$ 123.456,7891", "R$ 12.345.678,91", "R$ 12.346.088,91"};
    // Every word of the PDF together with its box on the page; the overlap checks below use these
    // boxes.
    const QList<PdfWord> values = moneyJoined(pdfWords(pdf));
    // The typed service's row, and the rows under it.
    const auto typedRow = std::find_if(values.begin(), values.end(),
                                       [](const PdfWord& value) { return value.text == "1.1"; });
    // Item "1.1" marks the top of the typed row; only words from there down count as being above a
    // figure.
    QVERIFY(typedRow != values.end());
    for (const QString& figure : figures) {
        const auto shown = std::find_if(values.begin(), values.end(),
                                        [&](const PdfWord& value) { return value.text == figure; });
        QVERIFY2(shown != values.end(), qPrintable(figure + " in: " + pdfText(pdf)));
        const QRectF box = shown->box;
        for (const PdfWord& other : values) {
            // Beside means on the same line, with centres less than 1 unit apart vertically, and
            // not the figure's own box.
            const bool beside =
                qAbs(other.box.center().y() - box.center().y()) < 1 && other.box != box;
            // Above it in the table, but for the figures of its own column, which end where it
            // ends.
            const bool aboveElsewhere = other.box.top() >= typedRow->box.top() &&
                                        other.box.bottom() <= box.top() &&
                                        qAbs(other.box.right() - box.right()) > 0.5;
            // A neighbour must lie wholly to the left or wholly to the right of the figure; any
            // horizontal overlap fails.
            if (beside || aboveElsewhere)
                QVERIFY2(other.box.right() <= box.left() || other.box.left() >= box.right(),
                         qPrintable(figure + " over " + other.text));
        }
    }
}

// The contract value typed into the sheet's own box, its row not yet written, is the one the
// report prints and the file then holds.
void SheetPrintingTest::aHeaderValueTypedAndNotWrittenIsPrinted()
{
    MeasurementSheet* sheet = openSample(SheetMode::Quantity);
    QVERIFY(sheet);
    sheet->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    // The sheet's box for the contract value, found by its object name.
    QLineEdit* contractValue = sheet->findChild<QLineEdit*>(QStringLiteral("Text41(0)"));
    QVERIFY(contractValue->isEnabled());
    // The value is retyped while the box has focus and is never written, so printing must pick up
    // the edit itself.
    retypeFocused(*contractValue, QStringLiteral("2000"));
    MeasurementSheetFixture::trigger(*sheet, "mnuoficio");
    QVERIFY(fixture->prompt().asked().isEmpty());
    const QString text = pdfText(pdf).simplified();
    QVERIFY2(text.contains(QStringLiteral("R$ 2.000,00")), qPrintable(text));
    const QString file = sheet->items().database().path();
    // After printing, the file's Dados table holds the typed value as TotalMedido.
    QCOMPARE(querySingle(file, QStringLiteral("SELECT TotalMedido FROM Dados")).toDouble(), 2000.0);
}

void SheetPrintingTest::aMissingTemplateSaysTheEnginesError()
{
    MeasurementSheet* sheet = openSample(SheetMode::Quantity);
    QVERIFY(sheet);
    const QString missing =
        platform::programPath(QStringLiteral("\\PlanilhasServenta\\medic2.rpt"));
    // Deletes the A4 template; the check also proves it was there to begin with.
    QVERIFY(QFile::remove(missing));
    // Kept to show that the failed report leaves the window title as it was.
    const QString title = sheet->windowTitle();
    fixture->prompt().answer(platform::PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, "mnua4");
    // Exactly one message box: the template error, answered with the scripted Ok.
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QCOMPARE(fixture->prompt().last().text,
             QStringLiteral("O modelo de relatório \"%1\" não foi encontrado.").arg(missing));
    QCOMPARE(fixture->prompt().last().title, QString());
    QCOMPARE(fixture->prompt().last().buttons, platform::PromptButtons::Ok);
    // No PDF may exist, since init removed the earlier one.
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(sheet->windowTitle(), title);
}

// Sorted by "Pç Unit", descending, from the third row: the print shows the rows in that order
// from the first, the title row's band without its text, in paper colours that give way to the
// theme's own afterwards. The lilac headings the theme gives "Item" and "Código" print like every
// other heading.
void SheetPrintingTest::tablePrintsAsShownInPaperColours()
{
    MeasurementSheet* sheet = openSample(SheetMode::Quantity);
    QVERIFY(sheet);
    platform::grid::DataGrid& grid = sheet->grid();
    // Sets a theme to print with: row styles on, a green header, and lilac headings for item and
    // cod in the default section and for obs in the balance section.
    grid.setFetchRowStyle(true);
    grid.setHeadBackColor(QColor(0, 128, 0));
    const QColor lilac(192, 192, 255);
    grid.setColumnHeadingBackColor(file::item, lilac);
    grid.setColumnHeadingBackColor(file::cod, lilac);
    grid.setColumnHeadingBackColor(file::obs, lilac, file::balance);
    const GridTheme before = grid.theme();
    // The header click sorts by "Pç Unit" (price per unit); the sheet is then left on row 2.
    emit grid.headerClicked(file::prunit);
    sheet->items().moveTo(2);
    MeasurementSheetFixture::trigger(*sheet, "mnuimprimir");

    // Paper colours come from the system palette: Light for caption, header and footer
    // backgrounds, WindowText for the footer text, black for header and caption text.
    const QPalette system = QGuiApplication::palette();
    QCOMPARE(printed.headForeColor, QColor(Qt::black));
    QCOMPARE(printed.captionForeColor, QColor(Qt::black));
    QCOMPARE(printed.captionBackColor, system.color(QPalette::Light));
    QCOMPARE(printed.headBackColor, system.color(QPalette::Light));
    QCOMPARE(printed.footerBackColor, system.color(QPalette::Light));
    QCOMPARE(printed.footerForeColor, system.color(QPalette::WindowText));
    // Once printing is over, the grid keeps the theme it had before.
    QCOMPARE(grid.headBackColor(), before.headBackColor);
    QCOMPARE(grid.captionBackColor(), before.captionBackColor);
    QCOMPARE(grid.footerForeColor(), before.footerForeColor);
    // Printing returns the cursor to the first row.
    QCOMPARE(sheet->items().position(), 0);
    QCOMPARE(printedHeadings.size(), grid.sectionCount() * grid.columnCount());
    // No heading printed with a colour of its own: every recorded colour is invalid, lilac
    // included.
    for (const QColor& own : std::as_const(printedHeadings))
        QVERIFY2(!own.isValid(), qPrintable(own.name()));
    // The lilac headings are back afterwards, and obs in the default section still has none.
    QCOMPARE(grid.columnHeadingBackColor(file::item), lilac);
    QCOMPARE(grid.columnHeadingBackColor(file::cod), lilac);
    QCOMPARE(grid.columnHeadingBackColor(file::obs, file::balance), lilac);
    QVERIFY(!grid.columnHeadingBackColor(file::obs).isValid());

    const QString text = pdfText(pdf).simplified();
    for (const char* expected : {"MEDIÇÃO DOS SERVIÇOS (QUANTITATIVOS)", "DESCRIÇÃO", "SALDO ATUAL",
                                 "Pç Unit", "Observações", "R$ 12,50", "gabarito"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // In descending price order, "Limpeza do terreno" prints before "Locação da obra".
    QVERIFY(text.indexOf("Limpeza do terreno") < text.indexOf("Locação da obra"));
    // The title row's band prints without its text.
    QVERIFY(!text.contains("SERVIÇOS PRELIMINARES"));
}

// The PDF holds the grid's rows as the preview shows them, and nothing but it is left in the
// folder.
void SheetPrintingTest::previewExportsTheTableToPdf()
{
    MeasurementSheet* sheet = openSample(SheetMode::Quantity);
    QVERIFY(sheet);
    const QString folder = output.filePath(QStringLiteral("exportada"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/tabela.pdf");

    // Scripted reply to the save dialog, which is answered with this path.
    fixture->prompt().answerFile(path);
    // The preview's title is the grid's caption.
    QCOMPARE(exportFromPreview(*sheet), sheet->grid().caption());
    QCOMPARE(fixture->prompt().asked().size(), 1);
    const ScriptedPrompt::Record asked = fixture->prompt().last();
    QCOMPARE(asked.kind, ScriptedPrompt::Kind::SaveFile);
    QCOMPARE(asked.text, QStringLiteral("Exportar para PDF"));
    // The proposed name comes from the open file: amostra.mdb gives amostra.pdf.
    QCOMPARE(asked.proposed, QStringLiteral("amostra.pdf"));
    // Where the user's files are, not the home folder.
    QVERIFY(!asked.folder.isEmpty());
    QVERIFY(QDir(asked.folder) != QDir::home());
    // Hidden files are listed too, so a leftover hidden temporary file would fail this check.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("tabela.pdf")});
    const QString text = pdfText(path).simplified();
    for (const char* expected : {"MEDIÇÃO DOS SERVIÇOS (QUANTITATIVOS)", "Limpeza do terreno",
                                 "R$ 12,50", "frente da obra", "Locação da obra", "gabarito"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)),
                 qPrintable(expected + (" in: " + text)));
    QVERIFY(text.indexOf("Limpeza do terreno") < text.indexOf("Locação da obra"));
}

// A folder marked read-only takes no PDF, whoever runs the program: the box says which file and
// why, and the folder is left as it was, without a temporary file either.
void SheetPrintingTest::previewExportIntoAReadOnlyFolderSaysSo()
{
    MeasurementSheet* sheet = openSample(SheetMode::Quantity);
    QVERIFY(sheet);
    const QString folder = output.filePath(QStringLiteral("protegida"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/tabela.pdf");
    {
        // The folder is write-protected only while this block lasts; the checks after it see the
        // folder as it was left.
        const WriteProtection protection(folder);
        fixture->prompt().answerFile(path);
        // The second scripted answer, an Ok for the error message that follows the save dialog.
        fixture->prompt().answer(platform::PromptAnswer::Ok);
        QCOMPARE(exportFromPreview(*sheet), sheet->grid().caption());
    }
    // Two prompts: the save dialog, then the message.
    QCOMPARE(fixture->prompt().asked().size(), 2);
    const ScriptedPrompt::Record said = fixture->prompt().last();
    QCOMPARE(said.kind, ScriptedPrompt::Kind::Message);
    // The path is shown with native separators.
    QCOMPARE(said.text, QStringLiteral("O arquivo \"%1\" não pôde ser gravado: a pasta é somente "
                                       "leitura.")
                            .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(said.title, QString());
    QCOMPARE(said.buttons, platform::PromptButtons::Ok);
    // The folder must be empty, with no PDF and no temporary file, hidden ones included.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace tst_sheet_printing

SERVENTA_TEST_WIDGETS_MAIN(tst_sheet_printing, SheetPrintingTest)
#include "tst_sheet_printing.moc"
