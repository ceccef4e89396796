/*
 * Drives the measurement sheet's column-heading sort and its tips button through the real window.
 * A file of five rows is written in a mixed stored order and opened. Heading clicks are emitted
 * straight on the grid's headerClicked signal, and the shown item sequence is read back with
 * items() and checked together with the state box Text28. The tips test triggers the dicas action
 * a given number of times, then reads the text box Text27 and the counter box Text4.
 */
#include "MeasurementSheetFixture.h"
#include "SheetSamples.h"
#include "TestMain.h"
#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace tst_sheet_sorting {

using measurement::MeasurementSheet;
using measurement::SheetMode;
namespace file = files::measurementFile;

namespace {

// Items in the order the grid shows them.
QString items(const platform::grid::DataGrid& grid)
{
    // Reads the item cell of each grid row, so the string follows the grid's current sort rather
    // than the file's stored order.
    QStringList shown;
    // Rows run from 0 to rowCount, joined by single spaces, e.g. "1.1 1.2 2 10 1"; an empty grid
    // gives an empty string.
    for (int row = 0; row < grid.rowCount(); ++row)
        shown << grid.cellText(row, file::item);
    return shown.join(' ');
}

} // namespace

class SheetSortingTest : public QObject {
    Q_OBJECT

  private slots:
    void headingClicksAlternateAcrossColumns_data();
    void headingClicksAlternateAcrossColumns();
    void tipsCycleThroughTwelveTexts_data();
    void tipsCycleThroughTwelveTexts();
};

void SheetSortingTest::headingClicksAlternateAcrossColumns_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("state");

    // Stored order: 1.2, 10, 1, 2, 1.1; unit prices 8.2, 3, none, 5, 12.5.
    const auto q = SheetMode::Quantity;
    // Descending by unit price gives 12.5, 8.2, 5, 3, with the row that has no price last, and
    // Text28 then reads 2.
    QTest::newRow("first click descends") << q << QList<int>{file::prunit} << "1.1 1.2 2 10 1"
                                          << "2";
    // The code column ascends after the price click: codes A, AA, B, D, E put the items as 1, 1.1,
    // 1.2, 2, 10, and Text28 reads 1.
    QTest::newRow("the next column ascends")
        << q << QList<int>{file::prunit, file::cod} << "1 1.1 1.2 2 10"
        << "1";
    // In the percentage sheet this order matches the items compared as text, where 10 comes before
    // 2, and Text28 keeps the 2 left by the price click.
    QTest::newRow("Observações is the default order and keeps the state")
        << SheetMode::Percentage << QList<int>{file::prunit, file::obs} << "1 1.1 1.2 10 2"
        << "2";
    // The item click ascends, as if Observações had not been clicked between it and the descending
    // price click, so Text28 reads 1.
    QTest::newRow("after Observações the alternation goes on")
        << q << QList<int>{file::prunit, file::obs, file::item} << "1 1.1 1.2 10 2"
        << "1";
}

void SheetSortingTest::headingClicksAlternateAcrossColumns()
{
    QFETCH(SheetMode, mode);
    QFETCH(QList<int>, clicks);
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile(
        "ordem.mdb", {"INSERT INTO med (item, cod, \"serviços\", prunit, obs) VALUES "
                      "('1.2', 'B', 'Locação', 8.2, 'z'), ('10', 'E', 'Pintura', 3, 'y'), "
                      "('1', 'A', 'PRELIMINARES', NULL, 'x'), ('2', 'D', 'Alvenaria', 5, NULL), "
                      "('1.1', 'AA', 'Limpeza', 12.5, 'w')"});
    MeasurementSheet* sheet = fixture.open(mode);
    platform::grid::DataGrid& grid = sheet->grid();
    // The Text28 check below shows the box still at its starting 1 before the clicks that count.
    emit grid.headerClicked(file::prunit); // no file yet: nothing happens
    QCOMPARE(sheet->findChild<QLineEdit*>("Text28")->text(), QString("1"));
    fixture.openFile(*sheet, path);
    for (const int column : clicks)
        emit grid.headerClicked(column);
    QTEST(items(grid), "order");
    QTEST(sheet->findChild<QLineEdit*>("Text28")->text(), "state");
    // Opening the file again keeps the order of the last click.
    fixture.openFile(*sheet, path);
    QTEST(items(grid), "order");
}

void SheetSortingTest::tipsCycleThroughTwelveTexts_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("counter");

    // With no press the box holds the page's own description, which is not one of the twelve texts
    // the presses cycle through.
    QTest::newRow("none") << SheetMode::Quantity << 0 << "Página do dimensionamento dos insumos.\n"
                          << "1";
    // The counter runs one ahead of the presses: five presses show tip 5 and counter 6.
    QTest::newRow("5") << SheetMode::Quantity << 5
                       << " 5. Evite caracteres alfabéticos ou sinais especiais nos campos "
                          "nunéricos, como: /. \\, ', :, -, @, #, $, ! etc."
                       << "6";
    QTest::newRow("10") << SheetMode::Percentage << 10
                        << " 10. O Menu 'Salvar &como...(período seguinte)' salva a medição "
                           "preparando os dados para o período seguinte."
                        << "11";
    // The eleventh press shows the closing text and resets the counter to 0, so the counter reads
    // (presses + 1) mod 12 in every row.
    QTest::newRow("11: the end") << SheetMode::Quantity << 11 << " Final das dicas. Reiniciando..."
                                 << "0";
    // After the closing text the cycle opens with its instructions text, not with the page
    // description shown before any press.
    QTest::newRow("12: the opening again")
        << SheetMode::Percentage << 12
        << " Clique repetidas vezes sobre o botão Dicas para exibir aqui as 10 principais Dicas "
           "e regras de operação."
        << "1";
    QTest::newRow("13: the first tip again")
        << SheetMode::Quantity << 13
        << " 1. Desmarque a opção de efeitos especiais à direita para melhor visualizar todas "
           "Dicas."
        << "2";
}

void SheetSortingTest::tipsCycleThroughTwelveTexts()
{
    QFETCH(SheetMode, mode);
    QFETCH(int, presses);
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = fixture.open(mode);
    auto* button = sheet->findChild<QAction*>("dicas");
    // Each trigger moves one step; the rows alternate the two modes, so both sheets are covered.
    for (int press = 0; press < presses; ++press)
        button->trigger();
    QTEST(sheet->findChild<QPlainTextEdit*>("Text27")->toPlainText(), "shown");
    QTEST(sheet->findChild<QLineEdit*>("Text4")->text(), "counter");
}

} // namespace tst_sheet_sorting

SERVENTA_TEST_WIDGETS_MAIN(tst_sheet_sorting, SheetSortingTest)
#include "tst_sheet_sorting.moc"
