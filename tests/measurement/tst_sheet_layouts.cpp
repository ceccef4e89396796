/*
 * Drives a measurement sheet, opened on a sample file, through its view menu actions. After the
 * clicks it reads back each grid section's weight, the checked state of five actions, which
 * columns show in the first section, and that section's caption. Further tests cover three things:
 * the row style handler that paints title rows as bands, the action that switches that banding and
 * reports it in a message, and the merging of the item column as focus enters and leaves the grid.
 * Each test builds its own fixture, and no prompt may appear unless the test scripts an answer for
 * it.
 */
#include "MeasurementSheetFixture.h"
#include "SheetSamples.h"
#include "TestMain.h"
#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "measurement/SheetDesign.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace tst_sheet_layouts {

using measurement::MeasurementSheet;
using measurement::SheetMode;
using platform::grid::CellStyle;
namespace file = files::measurementFile;

namespace {

// Title rows get this colour as both background and foreground, so their text merges into the
// band.
const QColor titleColour(237, 237, 170);

// Builds a space-separated list of every section's weight, in section order; for example, "295 0 0
// 0" means only the first section keeps any width.
QString weights(const platform::grid::DataGrid& grid)
{
    QStringList sizes;
    for (int section = 0; section < grid.sectionCount(); ++section)
        sizes << QString::number(grid.sectionWeight(section));
    return sizes.join(' ');
}

// "&Descrição", "&Histórico", "&Esta Medição", "&Saldo" and "&Divisórias", "1" when checked.
QString marks(QWidget& sheet)
{
    QString checked;
    // The fixed order sets which character is which, so "11110" means everything is checked except
    // "&Divisórias".
    for (const char* name : {"mnudesc", "mnuhist", "mnuestamed", "mnusaldo", "mnudivisorias"})
        checked += sheet.findChild<QAction*>(QLatin1String(name))->isChecked() ? '1' : '0';
    return checked;
}

// Returns one character per file column, starting at column 0: '1' when that column shows in the
// description section, '0' when it is hidden.
QString shownInFirstSection(const platform::grid::DataGrid& grid)
{
    QString shown;
    for (int column = 0; column < file::columnCount; ++column)
        shown += grid.isColumnVisible(column, file::description) ? '1' : '0';
    return shown;
}

} // namespace

class SheetLayoutsTest : public QObject {
    Q_OBJECT

  private slots:
    void viewCommands_data();
    void viewCommands();
    void titleRowsAreHiddenBands_data();
    void titleRowsAreHiddenBands();
    void titleToggleSaysWhatComesAndRepaintsFromTheFirstRow();
    void leavingOrTypingInTheGridStopsMergingItems();

  private:
    // Writes the sample file, opens a sheet in the given mode and loads the file into it; returns
    // null when no sheet opened.
    MeasurementSheet* openSample(MeasurementSheetFixture& fixture, SheetMode mode)
    {
        const QString path = fixture.makeFile("amostra.mdb", sampleMeasurement);
        MeasurementSheet* sheet = fixture.open(mode);
        if (sheet)
            fixture.openFile(*sheet, path);
        // Forgets any prompts from opening, so a later check that nothing was asked covers only
        // the test's own clicks.
        fixture.prompt().clear();
        return sheet;
    }
};

void SheetLayoutsTest::viewCommands_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("weights");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("firstSection");
    QTest::addColumn<QString>("caption");

    const auto q = SheetMode::Quantity;
    // Expected visibility strings for the first section, in the format of shownInFirstSection.
    const QString design = "1111100000000000000000";
    const QString all = "1111111111111111111111";
    const QString simplified = "0111100000001010000001";
    // Hiding history and showing it again leaves every action checked, with the second section
    // back at 255.
    QTest::newRow("history hidden and shown")
        << q << QStringList{"mnuhist", "mnuhist"} << "295 255 295 295"
        << "11111" << design << "DESCRIÇÃO";
    // Clearing all four section actions collapses every section to weight 0; the divisions mark
    // stays checked.
    QTest::newRow("every section cleared")
        << q << QStringList{"mnudesc", "mnuhist", "mnuestamed", "mnusaldo"} << "0 0 0 0"
        << "00001" << design << "DESCRIÇÃO";
    // Without divisions the first section shows every column and the other three collapse.
    QTest::newRow("no divisions") << q << QStringList{"mnudivisorias"} << "295 0 0 0"
                                  << "11110" << all << "DESCRIÇÃO";
    // Checking divisions again restores only its mark; the weights and columns stay as they were
    // after the first click.
    QTest::newRow("divisions checked again only marks")
        << q << QStringList{"mnudivisorias", "mnudivisorias"} << "295 0 0 0"
        << "11111" << all << "DESCRIÇÃO";
    // The second click on balance gives the last section a weight of 265, while the first section
    // keeps every column.
    QTest::newRow("balance after no divisions: first hides, second shows")
        << q << QStringList{"mnudivisorias", "mnusaldo", "mnusaldo"} << "295 0 0 265"
        << "11110" << all << "DESCRIÇÃO";
    QTest::newRow("description hidden, then no divisions")
        << q << QStringList{"mnudesc", "mnudivisorias"} << "0 0 0 0"
        << "01110" << all << "DESCRIÇÃO";
    // A second click on simplified does not undo it: the marks, columns and caption stay in the
    // simplified state.
    QTest::newRow("simplified twice") << q << QStringList{"mnusimplex", "mnusimplex"} << "295 0 0 0"
                                      << "00001" << simplified << "MODELO SIMPLIFICADO";
    // Simplified in percentage mode shows a different set of first-section columns than in
    // quantity mode.
    QTest::newRow("simplified by percentage")
        << SheetMode::Percentage << QStringList{"mnusimplex"} << "295 0 0 0"
        << "00001"
        << "0111100000000110000001"
        << "MODELO SIMPLIFICADO";
    QTest::newRow("simplified, then history back")
        << q << QStringList{"mnusimplex", "mnuhist"} << "295 255 0 0"
        << "01001" << simplified << "MODELO SIMPLIFICADO";
    // Leaving divisions after simplified brings back every column and clears that action's mark,
    // but the caption stays "MODELO SIMPLIFICADO".
    QTest::newRow("simplified twice, then no divisions")
        << q << QStringList{"mnusimplex", "mnusimplex", "mnudivisorias"} << "295 0 0 0"
        << "00000" << all << "MODELO SIMPLIFICADO";
}

void SheetLayoutsTest::viewCommands()
{
    QFETCH(SheetMode, mode);
    QFETCH(QStringList, clicks);
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = openSample(fixture, mode);
    QVERIFY(sheet);
    for (const QString& click : clicks)
        MeasurementSheetFixture::trigger(*sheet, click);

    platform::grid::DataGrid& grid = sheet->grid();
    // QTEST compares each value with the data column of the same name, in the current row.
    QTEST(weights(grid), "weights");
    QTEST(marks(*sheet), "marks");
    QTEST(shownInFirstSection(grid), "firstSection");
    QTEST(grid.sectionCaption(file::description), "caption");
    // The other sections keep their columns, collapsed or not.
    for (int column = file::qcontrato; column < file::columnCount; ++column)
        QVERIFY(grid.isColumnVisible(column, file::homeSection(column)));
    if (clicks.contains("mnusimplex")) {
        // In simplified mode, medv is shown with the computed-value colour and item can be edited.
        QCOMPARE(grid.columnBackColor(file::medv, file::description), measurement::computedColour);
        QVERIFY(!grid.isColumnLocked(file::item, file::description));
    }
    // None of the view commands may ask the user anything.
    QVERIFY(fixture.prompt().asked().isEmpty());
}

void SheetLayoutsTest::titleRowsAreHiddenBands_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("title");
    // These cases show that only a final '-' or '_' in the unit marks a title row; a leading or
    // inner '-', a plain unit or an empty unit does not.
    QTest::newRow("m-") << "m-" << true;
    QTest::newRow("Etapa_") << "Etapa_" << true;
    QTest::newRow("-m") << "-m" << false;
    QTest::newRow("m-m") << "m-m" << false;
    QTest::newRow("m") << "m" << false;
    QTest::newRow("empty") << "" << false;
}

// The band is asked of every section, also while the column "Un" is hidden by the chooser.
void SheetLayoutsTest::titleRowsAreHiddenBands()
{
    QFETCH(QString, unit);
    QFETCH(bool, title);
    MeasurementSheetFixture fixture;
    // A file with a single row carrying the case's unit; setting un to 0 in exibb hides the Un
    // column, which the next check confirms.
    const QString path = fixture.makeFile(
        "titulos.mdb", {QStringLiteral("INSERT INTO med (item, \"serviços\", un) VALUES "
                                       "('1', 'Fundações', '%1')")
                            .arg(unit),
                        QStringLiteral("UPDATE exibb SET un = 0")});
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    fixture.openFile(*sheet, path);
    platform::grid::DataGrid& grid = sheet->grid();
    QVERIFY(!grid.isColumnVisible(file::un, file::description));
    QVERIFY(grid.rowStyleHandler());
    for (int section = 0; section < file::sectionCount; ++section) {
        // Starts from white on black, not bold, so any change the handler makes can be seen.
        CellStyle style{Qt::white, Qt::black, false};
        // The handler is called with the section, then 0 and 0 for the first row and column.
        grid.rowStyleHandler()(section, 0, 0, style);
        QCOMPARE(style.bold, title);
        // Title rows are tested in every section, not only the one that owns the Un column.
        QCOMPARE(style.backColor, title ? titleColour : QColor(Qt::white));
        QCOMPARE(style.foreColor, title ? titleColour : QColor(Qt::black));
    }
}

void SheetLayoutsTest::titleToggleSaysWhatComesAndRepaintsFromTheFirstRow()
{
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = openSample(fixture, SheetMode::Percentage);
    QVERIFY(sheet);
    platform::grid::DataGrid& grid = sheet->grid();
    auto* toggle = sheet->findChild<QAction*>(QStringLiteral("mnusinal"));
    const QString text = "Os quantitativos e valores das anotações título (caracterizados pelos "
                         "sinais '-' ou '_' na Unidade) serão %1.";
    for (const QString& next : {QStringLiteral("exibidos"), QStringLiteral("ocultos")}) {
        // Moving to row 2 first shows that the toggle returns the cursor to row 0.
        sheet->items().moveTo(2);
        // Scripts the Ok the toggle's message waits for.
        fixture.prompt().answer(platform::PromptAnswer::Ok);
        MeasurementSheetFixture::trigger(*sheet, "mnusinal");
        QCOMPARE(fixture.prompt().last().text, text.arg(next));
        QCOMPARE(fixture.prompt().last().title, QString());
        QCOMPARE(fixture.prompt().last().buttons, platform::PromptButtons::Ok);
        // The message names the state being switched to: after "exibidos" the action is unchecked
        // and the band is gone; after "ocultos" it is checked and the band returns.
        QCOMPARE(toggle->isChecked(), next == "ocultos");
        QCOMPARE(sheet->items().position(), 0);
        CellStyle style{Qt::white, Qt::black, false};
        grid.rowStyleHandler()(1, 0, 0, style); // the title row "Etapa_"
        QCOMPARE(style.backColor, next == "ocultos" ? titleColour : QColor(Qt::white));
    }
}

// Leaving the grid or typing in it switches the merging of "Item" off; a click on its rows
// switches it on again.
void SheetLayoutsTest::leavingOrTypingInTheGridStopsMergingItems()
{
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = openSample(fixture, SheetMode::Quantity);
    QVERIFY(sheet);
    // Focus only moves between widgets inside an active window, so the test waits for activation.
    sheet->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    platform::grid::DataGrid& grid = sheet->grid();
    QTableView* rows = MeasurementSheetFixture::sectionTable(grid, file::description);
    QVERIFY(grid.isColumnMerged(file::item, file::description));
    // A single Down key in the rows is enough to switch merging off.
    QTest::keyClick(rows, Qt::Key_Down);
    QVERIFY(!grid.isColumnMerged(file::item, file::description));
    // A click on row 0's cod cell switches merging back on.
    MeasurementSheetFixture::clickCell(grid, file::description, 0, file::cod);
    QVERIFY(grid.isColumnMerged(file::item, file::description));
    // Focus is first put on the rows so that moving it to Text2 really leaves the grid.
    rows->setFocus();
    sheet->findChild<QLineEdit*>(QStringLiteral("Text2"))->setFocus();
    QVERIFY(!grid.isColumnMerged(file::item, file::description));
    QVERIFY(grid.isColumnMerged(file::servicos, file::description)); // only column 0 switches
}

} // namespace tst_sheet_layouts

SERVENTA_TEST_WIDGETS_MAIN(tst_sheet_layouts, SheetLayoutsTest)
#include "tst_sheet_layouts.moc"
