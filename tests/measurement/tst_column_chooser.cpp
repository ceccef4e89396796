/*
 * Checks how a measurement sheet's column chooser and the file's exibb row decide which columns
 * the sheet shows. Each test builds a fresh fixture, makes its files from the template, opens a
 * sheet by mode and opens the file through the sheet's own action. The chooser is then raised with
 * the sheet's 'mnucolunas' action and driven by clicks or keys. The checks read each column's
 * visibility in its home section and query the file directly, showing that ticks reach the sheet
 * and the file only when the chooser closes.
 */
#include "MeasurementSheetFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "platform/grid/DataGrid.h"
#include "sheets/ColumnChooser.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

namespace tst_column_chooser {

using measurement::MeasurementSheet;
using measurement::SheetMode;
namespace file = files::measurementFile;

namespace {

// The columns shown in their home sections, as "1" or "0" in column order.
QString shownColumns(const platform::grid::DataGrid& grid)
{
    // One character per column in column order; for example, the 'obs 0' row expects 1 for every
    // column but a final 0 for obs.
    QString shown;
    for (int column = 0; column < file::columnCount; ++column)
        shown += grid.isColumnVisible(column, file::homeSection(column)) ? '1' : '0';
    return shown;
}

} // namespace

class ColumnChooserTest : public QObject {
    Q_OBJECT

  private slots:
    void openingAppliesTheFilesRow_data();
    void openingAppliesTheFilesRow();
    void aTickTakesEffectWhenTheChooserCloses();
    void aChooserLeftOpenIsClosedBeforeAnotherFile();
    void aChooserWhoseSheetClosedAppliesNothing();
    void tabWalksTheCheckBoxesAndStopsAtTheLast();
};

void ColumnChooserTest::openingAppliesTheFilesRow_data()
{
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("shown");
    // An empty update runs no statement, so the template's own row is applied.
    QTest::newRow("all -1") << ""
                            << "1111111111111111111111";
    QTest::newRow("obs 0") << "UPDATE exibb SET obs = 0"
                           << "1111111111111111111110";
    // A value of 1 also shows the column: any non-zero value counts, not only -1.
    QTest::newRow("any non-zero shows") << "UPDATE exibb SET cod = 1"
                                        << "1111111111111111111111";
    // A NULL hides the eleventh column, the sheet's amedirr column, which exibb's amedirv field
    // drives.
    QTest::newRow("amedirv NULL leaves the column hidden") << "UPDATE exibb SET amedirv = NULL"
                                                           << "1111111111011111111111";
    QTest::newRow("all 0") << "UPDATE exibb SET item = 0, cod = 0, \"serviços\" = 0, un = 0, "
                              "prunit = 0, qcontrato = 0, vcontrato = 0, medidoq = 0, "
                              "medidov = 0, amedirq = 0, amedirv = 0, sn1 = 0, medq = 0, "
                              "medperc = 0, medv = 0, acumulq = 0, acumulv = 0, saldop = 0, "
                              "saldoq = 0, saldov = 0, sn2 = 0, obs = 0"
                           << "0000000000000000000000";
}

void ColumnChooserTest::openingAppliesTheFilesRow()
{
    QFETCH(QString, update);
    QFETCH(QString, shown);
    MeasurementSheetFixture fixture;
    const QString path =
        fixture.makeFile("colunas.mdb", update.isEmpty() ? QStringList{} : QStringList{update});
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    // Changes made before the file opens give a baseline: obs shown in the description section
    // must stay shown in every row, including 'obs 0'.
    sheet->grid().setColumnVisible(file::amedirr, false, file::history);
    sheet->grid().setColumnVisible(file::obs, true, file::description);
    QList<int> sizes;
    for (int section = 0; section < file::sectionCount; ++section)
        sizes << sheet->grid().sectionWeight(section);
    // Opening the file applies its exibb row to the sheet at once.
    fixture.openFile(*sheet, path);
    QCOMPARE(shownColumns(sheet->grid()), shown);
    QVERIFY(!fixture.chooser(SheetMode::Quantity)); // shown and closed at once
    // Only the home sections are touched, and no section's size.
    QVERIFY(sheet->grid().isColumnVisible(file::obs, file::description));
    for (int section = 0; section < file::sectionCount; ++section)
        QCOMPARE(sheet->grid().sectionWeight(section), sizes.at(section));
}

// Clearing "$ a Medir" changes nothing while the chooser is open; closing it hides the sheet's
// column of amedirr in its home section only, of this sheet only, and stores 0 in amedirv.
void ColumnChooserTest::aTickTakesEffectWhenTheChooserCloses()
{
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile("marcar.mdb");
    // Two sheets, Quantity and Percentage, open the same file; only the Percentage sheet's chooser
    // is used, so the Quantity sheet shows whether the effect stays on one sheet.
    MeasurementSheet* other = fixture.open(SheetMode::Quantity);
    fixture.openFile(*other, path);
    MeasurementSheet* sheet = fixture.open(SheetMode::Percentage);
    fixture.openFile(*sheet, path);
    // amedirr is shown in the balance section so the close can be seen to leave that section
    // alone.
    sheet->grid().setColumnVisible(file::amedirr, true, file::balance);
    MeasurementSheetFixture::trigger(*sheet, "mnucolunas");
    sheets::ColumnChooser* chooser = fixture.chooser(SheetMode::Percentage);
    QVERIFY(chooser);
    QVERIFY(QTest::qWaitForWindowExposed(chooser));
    QCOMPARE(chooser->objectName(), QString("exib2"));
    QCOMPARE(chooser->windowTitle(), QString("Exibir / ocultar colunas"));
    QCOMPARE(chooser->grid().column(file::amedirr).caption, QString("$ a Medir"));

    // Clicking row 0's check box in the amedirr column clears it from -1 to 0 in the chooser only;
    // the sheet and the file keep their values until the close.
    MeasurementSheetFixture::clickCell(chooser->grid(), 0, 0, file::amedirr);
    QCOMPARE(chooser->grid().cellValue(0, file::amedirr).toInt(), 0);
    QVERIFY(sheet->grid().isColumnVisible(file::amedirr, file::history));
    QCOMPARE(querySingle(path, "SELECT amedirv FROM exibb"), QVariant(-1));

    QVERIFY(chooser->close());
    // Lets events posted by the close run before the sheet and the file are read.
    QCoreApplication::processEvents();
    QVERIFY(!sheet->grid().isColumnVisible(file::amedirr, file::history));
    QVERIFY(sheet->grid().isColumnVisible(file::amedirr, file::balance));
    QVERIFY(other->grid().isColumnVisible(file::amedirr, file::history));
    QCOMPARE(querySingle(path, "SELECT amedirv FROM exibb"), QVariant(0));
}

void ColumnChooserTest::aChooserLeftOpenIsClosedBeforeAnotherFile()
{
    MeasurementSheetFixture fixture;
    const QString first = fixture.makeFile("um.mdb");
    // A second file lets the test check that switching to it leaves its own row unchanged.
    const QString second = fixture.makeFile("dois.mdb");
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    fixture.openFile(*sheet, first);
    MeasurementSheetFixture::trigger(*sheet, "mnucolunas");
    sheets::ColumnChooser* chooser = fixture.chooser(SheetMode::Quantity);
    QVERIFY(QTest::qWaitForWindowExposed(chooser));
    MeasurementSheetFixture::clickCell(chooser->grid(), 0, 0, file::obs);

    // Opening another file while the chooser is open closes it first, so its cleared obs is stored
    // in the first file, not the second.
    fixture.openFile(*sheet, second);
    QCOMPARE(querySingle(first, "SELECT obs FROM exibb"), QVariant(0));
    QCOMPARE(querySingle(second, "SELECT obs FROM exibb"), QVariant(-1));
    QVERIFY(sheet->grid().isColumnVisible(file::obs, file::balance));
}

void ColumnChooserTest::aChooserWhoseSheetClosedAppliesNothing()
{
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile("fechada.mdb");
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    fixture.openFile(*sheet, path);
    MeasurementSheetFixture::trigger(*sheet, "mnucolunas");
    sheets::ColumnChooser* chooser = fixture.chooser(SheetMode::Quantity);
    QVERIFY(QTest::qWaitForWindowExposed(chooser));
    MeasurementSheetFixture::clickCell(chooser->grid(), 0, 0, file::obs);
    // Closing the sheet unloads it, so the loaded-window lookup returns null.
    MeasurementSheetFixture::trigger(*sheet, "fechar");
    QCoreApplication::processEvents();
    QVERIFY(!fixture.sheet(SheetMode::Quantity));

    // The chooser still writes its values to the file on close, but does not load the sheet again
    // to apply them.
    QVERIFY(chooser->close());
    QCoreApplication::processEvents();
    QVERIFY(!fixture.sheet(SheetMode::Quantity)); // not loaded again to take the values
    QCOMPARE(querySingle(path, "SELECT obs FROM exibb"), QVariant(0));
}

// The chooser holds nothing but its grid: Tab walks its check boxes one by one, ticking none,
// and stops at the last instead of starting over; Shift+Tab walks back.
void ColumnChooserTest::tabWalksTheCheckBoxesAndStopsAtTheLast()
{
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile("tab.mdb");
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    fixture.openFile(*sheet, path);
    MeasurementSheetFixture::trigger(*sheet, "mnucolunas");
    sheets::ColumnChooser* chooser = fixture.chooser(SheetMode::Quantity);
    QVERIFY(QTest::qWaitForWindowExposed(chooser));
    // The chooser is activated so that the key clicks and focusWidget() refer to its window.
    chooser->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(chooser));
    platform::grid::DataGrid& grid = chooser->grid();
    QVERIFY(grid.isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(grid.currentColumn(), 0);
    // Each Tab moves one column to the right along row 0, from column 0 to the last.
    for (int column = 1; column < file::columnCount; ++column) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(grid.currentColumn(), column);
    }
    // A Tab at the last column keeps the current cell there, on the same row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(grid.currentColumn(), file::columnCount - 1);
    QCOMPARE(grid.currentRow(), 0);
    // Qt reports Shift+Tab as Key_Backtab, which moves back one column.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(grid.currentColumn(), file::columnCount - 2);
    QVERIFY(grid.isAncestorOf(QApplication::focusWidget()));

    QVERIFY(chooser->close());
    QCoreApplication::processEvents();
    // The template shows every column; the close applies the grid's values, none cleared.
    QCOMPARE(shownColumns(sheet->grid()), QString(file::columnCount, u'1'));
}

} // namespace tst_column_chooser

SERVENTA_TEST_WIDGETS_MAIN(tst_column_chooser, ColumnChooserTest)
#include "tst_column_chooser.moc"
