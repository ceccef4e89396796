#include "MeasurementSheetFixture.h"
#include "SheetSamples.h"
#include "TestMain.h"
#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramFolder.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <utility>

namespace tst_sheet_widths {

namespace file = files::measurementFile;
using measurement::MeasurementSheet;
using measurement::SheetMode;
using platform::PromptAnswer;

// Amounts typed into a service row of either sheet, at its own size and maximised on the
// screen the test runs on (CTest runs it on a 1366x768 and on a 1920x1080 screen): each money
// and quantity column shows its value whole, in its format, once scrolled into view.
class SheetWidthsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void valuesShowWhole_data();
    void valuesShowWhole();
    void figuresAtTheViewsEdgeShowWholeOrMarked_data();
    void figuresAtTheViewsEdgeShowWholeOrMarked();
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

void SheetWidthsTest::figuresAtTheViewsEdgeShowWholeOrMarked_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("measured");
    QTest::newRow("Valor R$ 250,00") << "25"
                                     << "10";
    QTest::newRow("Valor R$ 1.000.000,00") << "1000"
                                           << "1000";
}

// A new sheet, maximised, a row inserted and its amounts typed: the money columns that run past
// their section's right edge show, in the part in view, their figure whole or the mark.
void SheetWidthsTest::figuresAtTheViewsEdgeShowWholeOrMarked()
{
    QFETCH(QString, price);
    QFETCH(QString, measured);
    const QLocale brazil;
    const auto money = [&](double value) { return "R$ " + brazil.toString(value, 'f', 2); };
    constexpr double contracted = 1000;
    const QString value = money(price.toDouble() * measured.toDouble());
    const QString toMeasure = money(price.toDouble() * contracted);

    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    QVERIFY(sheet);
    fixture.prompt().answer(PromptAnswer::Ok);
    fixture.prompt().answerFile(platform::programPath(QStringLiteral("Medições/Nova.mdb")));
    MeasurementSheetFixture::trigger(*sheet, QStringLiteral("nova"));
    QVERIFY(!sheet->filePath().isEmpty());
    sheet->showMaximized();
    QTRY_VERIFY(sheet->isMaximized());
    MeasurementSheetFixture::trigger(*sheet, QStringLiteral("inserir"));
    platform::grid::DataGrid& grid = sheet->grid();
    const int row = grid.currentRow();
    QVERIFY(row >= 0);
    const QStringList typed = {QString::number(contracted), price, measured};
    const int columns[] = {file::qcontrato, file::prunit, file::medq};
    for (int i = 0; i < typed.size(); ++i)
        MeasurementSheetFixture::typeIntoCell(grid, file::homeSection(columns[i]), row, columns[i],
                                              typed[i]);
    // "A medir (R$)" lies beyond the first columns of its section: scrolled to where it runs
    // past the right edge by more than it keeps in view.
    QTableView* history = MeasurementSheetFixture::sectionTable(grid, file::history);
    history->horizontalScrollBar()->setValue(history->columnViewportPosition(file::amedirr) -
                                             history->viewport()->width() + 40);
    QCoreApplication::processEvents();

    QStringList faults;
    for (const auto& [column, expected] :
         {std::pair{int(file::medv), value}, std::pair{int(file::amedirr), toMeasure}}) {
        const QString fault = MeasurementSheetFixture::shownInViewFault(
            grid, file::homeSection(column), row, column, expected);
        if (!fault.isEmpty())
            faults << QStringLiteral("column %1 %2").arg(column).arg(fault);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

} // namespace tst_sheet_widths

SERVENTA_TEST_WIDGETS_MAIN(tst_sheet_widths, SheetWidthsTest)
#include "tst_sheet_widths.moc"
