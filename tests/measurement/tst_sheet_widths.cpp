#include "MeasurementSheetFixture.h"
#include "SheetSamples.h"
#include "TestMain.h"
#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "platform/grid/DataGrid.h"

#include <QTest>

namespace tst_sheet_widths {

namespace file = files::measurementFile;
using measurement::MeasurementSheet;
using measurement::SheetMode;

// Amounts typed into a service row of either sheet, at its own size and maximised on the
// screen the test runs on (CTest runs it on a 1366x768 and on a 1920x1080 screen): each money
// and quantity column shows its value whole, in its format, once scrolled into view.
class SheetWidthsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void valuesShowWhole_data();
    void valuesShowWhole();
};

void SheetWidthsTest::valuesShowWhole_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QStringList>("typed"); // "column:text", into the row of "Limpeza do terreno"
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    const SheetMode quantity = SheetMode::Quantity;
    const QString widestPrice = QStringLiteral("4:99999999,99");
    const QString widest = QStringLiteral("R$ 99.999.999,99");
    QTest::newRow("Valor 250, maximised")
        << quantity << true << QStringList{"4:25", "12:10"} << 14 << "R$ 250,00";
    QTest::newRow("Valor 1.000.000, maximised")
        << quantity << true << QStringList{"4:100000", "12:10"} << 14 << "R$ 1.000.000,00";
    QTest::newRow("Valor, widest")
        << quantity << false << QStringList{widestPrice, "12:1"} << 14 << widest;
    QTest::newRow("Pç Unit, widest")
        << quantity << false << QStringList{widestPrice} << 4 << widest;
    QTest::newRow("Medições anteriores (R$), widest, maximised")
        << quantity << true << QStringList{widestPrice, "7:1"} << 8 << widest;
    QTest::newRow("A medir (R$), widest, maximised")
        << quantity << true << QStringList{widestPrice, "5:1", "7:0"} << 10 << widest;
    QTest::newRow("Quantid., widest")
        << quantity << false << QStringList{"12:9999999,999"} << 12 << "9999999,999";
    QTest::newRow("percentage, Pç Unit, widest")
        << SheetMode::Percentage << false << QStringList{widestPrice} << 4 << widest;
    QTest::newRow("percentage, Valor, widest")
        << SheetMode::Percentage << true << QStringList{widestPrice, "5:1", "13:100%"} << 14
        << widest;
}

void SheetWidthsTest::valuesShowWhole()
{
    QFETCH(SheetMode, mode);
    QFETCH(bool, maximised);
    QFETCH(QStringList, typed);
    QFETCH(int, column);
    QFETCH(QString, shown);
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile(QStringLiteral("larguras.mdb"), sampleMeasurement);
    QVERIFY(!path.isEmpty());
    MeasurementSheet* sheet = fixture.open(mode);
    QVERIFY(sheet);
    fixture.openFile(*sheet, path);
    fixture.prompt().clear();
    if (maximised) {
        sheet->showMaximized();
        QTRY_VERIFY(sheet->isMaximized());
    }
    platform::grid::DataGrid& grid = sheet->grid();
    constexpr int serviceRow = 1;
    for (const QString& entry : typed) {
        const int typedColumn = entry.section(':', 0, 0).toInt();
        MeasurementSheetFixture::typeIntoCell(grid, file::homeSection(typedColumn), serviceRow,
                                              typedColumn, entry.section(':', 1));
    }
    const QString fault = MeasurementSheetFixture::wholeValueFault(grid, file::homeSection(column),
                                                                   serviceRow, column, shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

} // namespace tst_sheet_widths

SERVENTA_TEST_WIDGETS_MAIN(tst_sheet_widths, SheetWidthsTest)
#include "tst_sheet_widths.moc"
