#include "ActivitySheetFixture.h"
#include "DrawnText.h"
#include "GridDriver.h"
#include "TestMain.h"
#include "measurement_control/ControlWindows.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace tst_control_widths {

using platform::grid::DataGrid;

// The column group of a column of the rows grid: the description, then a group per period.
int groupOf(int column)
{
    return column <= 7 ? 0 : (column - 8) / 2 + 1;
}

// Amounts typed into a row of the control sheet, with all 18 periods shown, on the screen the
// test runs on (CTest runs it on a 1366x768 and on a 1920x1080 screen): each of its columns
// shows the amount whole, in the sheet's format, at the window's own size.
class ControlWidthsTest : public QObject, public ActivitySheetFixture {
    Q_OBJECT
  public:
    ControlWidthsTest()
        : ActivitySheetFixture({measurement_control::registerControlWindows,
                                QStringLiteral("medic"), QStringLiteral("sistema/medic.kvt"),
                                QStringLiteral("ControleMedições/c.mdb")})
    {
    }

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init() { QVERIFY(showSheet()); }
    void cleanup() { QCOMPARE(closeSheet(), 0); }

    void amountsShowWhole_data()
    {
        QTest::addColumn<QStringList>("typed"); // "column:text", into the first row
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        const QStringList widest = {"4:99999999,99", "8:1"};
        QTest::newRow("$ Unit") << QStringList{"4:456789,12"} << 4 << "456.789,12";
        QTest::newRow("$ Unit, widest") << widest << 4 << "99.999.999,99";
        QTest::newRow("Valor Total") << QStringList{"4:1012345,66", "8:1"} << 6 << "1.012.345,66";
        QTest::newRow("Valor Total, widest") << widest << 6 << "99.999.999,99";
        QTest::newRow("Total of period 1")
            << QStringList{"4:246913,58", "8:1"} << 9 << "246.913,58";
        QTest::newRow("Total of period 1, widest") << widest << 9 << "99.999.999,99";
        QTest::newRow("Total of period 18, widest")
            << QStringList{"4:99999999,99", "42:1"} << 43 << "99.999.999,99";
        QTest::newRow("Quant. of period 1, widest")
            << QStringList{"8:9999999,999"} << 8 << "9.999.999,999";
        QTest::newRow("Quant.Total, widest")
            << QStringList{"8:9999999,999"} << 5 << "9.999.999,999";
    }
    void amountsShowWhole()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, column);
        QFETCH(QString, shown);
        QVERIFY(!bindFile({"UPDATE Dados SET periodocrono = '18', duracrono = 'Mês'"}).isEmpty());
        // The planned and realized rows of "+ Serviço"; leaving the first for the second writes
        // it.
        click("incluir");
        click("duplalinha");
        DataGrid& grid = sheet->grid();
        QCOMPARE(grid.rowCount(), 2);
        for (const QString& entry : typed) {
            const int typedColumn = entry.section(':', 0, 0).toInt();
            GridDriver::typeIntoCell(grid, groupOf(typedColumn), 0, typedColumn,
                                     entry.section(':', 1));
        }
        GridDriver::clickCell(grid, 0, 1, 1);
        QCOMPARE(grid.currentRow(), 1);
        const QString fault = GridDriver::wholeValueFault(grid, groupOf(column), 0, column, shown);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void amountsHalfOutOfViewShowWholeOrMarked_data()
    {
        QTest::addColumn<QString>("typed"); // into "$ Unit" of the first row
        QTest::addColumn<QString>("shown");
        QTest::newRow("99.999.999,99") << "99999999,99"
                                       << "99.999.999,99";
        QTest::newRow("246.913,58") << "246913,58"
                                    << "246.913,58";
    }
    // "$ Unit" scrolled half out at the left of the sheet's scrolling area, as the user drags its
    // scroll bar a little further: the part in view, as drawn, holds the whole amount or "###" with
    // the amount in its tip, and nothing of what the cells showed before the scroll.
    void amountsHalfOutOfViewShowWholeOrMarked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QVERIFY(!bindFile({"UPDATE Dados SET periodocrono = '18', duracrono = 'Mês'"}).isEmpty());
        click("incluir");
        click("duplalinha");
        DataGrid& grid = sheet->grid();
        constexpr int unitPrice = 4;
        GridDriver::typeIntoCell(grid, 0, 0, unitPrice, typed);
        GridDriver::clickCell(grid, 0, 1, 1);
        auto* area = sheet->findChild<QScrollArea*>(QStringLiteral("SSScroll1"));
        QVERIFY(area);
        QTableView* rows = GridDriver::sectionTable(grid, 0);
        const QRect cell = rows->visualRect(rows->model()->index(0, unitPrice));
        const int cellLeft = rows->viewport()->mapTo(area->widget(), cell.topLeft()).x();
        QScrollBar* bar = area->horizontalScrollBar();
        bar->setValue(cellLeft + cell.width() / 2 - 20);
        QApplication::processEvents();
        bar->setValue(cellLeft + cell.width() / 2);
        QApplication::processEvents();
        const QRect seen(rows->viewport()->mapFrom(area->viewport(), QPoint()),
                         area->viewport()->size());
        const QRect inView = rows->visualRect(rows->model()->index(0, unitPrice)).intersected(seen);
        QVERIFY2(inView.width() > 0 && inView.width() < cell.width(),
                 qPrintable(QStringLiteral("%1 of %2 px in view, the bar at %3 of %4")
                                .arg(inView.width())
                                .arg(cell.width())
                                .arg(bar->value())
                                .arg(bar->maximum())));
        const QString fault = numberShownFault(*rows->viewport(), inView, shown);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY2(showsAsPaintedAfresh(*rows->viewport()), "fragments of the last paint stay");
    }
};

} // namespace tst_control_widths

SERVENTA_TEST_WIDGETS_MAIN(tst_control_widths, ControlWidthsTest)
#include "tst_control_widths.moc"
