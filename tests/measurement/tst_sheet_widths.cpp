#include "DrawnText.h"
#include "MeasurementSheetFixture.h"
#include "SheetSamples.h"
#include "TestMain.h"
#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramFolder.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <utility>

namespace tst_sheet_widths {

namespace file = files::measurementFile;
using measurement::MeasurementSheet;
using measurement::SheetMode;
using platform::PromptAnswer;

namespace {

// A service of R$ 74.999.999,99 measured in part, and a service of nothing yet; the contract
// value is the first's.
const QStringList largeFigures = {
    QStringLiteral(
        "INSERT INTO med (item, cod, \"serviços\", un, prunit, qcontrato, vcontrato, medidoq, "
        "medidov, amedirq, amedirr, medq, medperc, medv, acumulq, acumulv, saldop, saldoq, "
        "saldov) VALUES "
        "('1.1', '01.01', 'Estrutura', 'vb', 74999999.99, 1, 74999999.99, 0, 0, 1, 74999999.99, "
        "0.13012, 0.13012, 9758824.57, 0.13012, 9758824.57, 4787.3761, 0.86988, 65241175.42), "
        "('1.2', '01.02', 'Pintura', 'm2', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
    QStringLiteral("UPDATE Dados SET TotalMedido = '74999999,99'")};

// The columns that hold numbers, by section.
const QList<int> numberColumns = {file::prunit,  file::qcontrato, file::vcontrato, file::medidoq,
                                  file::medidov, file::amedirq,   file::amedirr,   file::medq,
                                  file::medperc, file::medv,      file::acumulq,   file::acumulv,
                                  file::saldop,  file::saldoq,    file::saldov};

// What each number cell of the two rows and each footer of the section shows, as drawn, that
// is neither its whole text nor "###" with the whole text in its tip.
QStringList numberFaults(platform::grid::DataGrid& grid, int section)
{
    QStringList faults;
    QTableView* rows = MeasurementSheetFixture::sectionTable(grid, section);
    QWidget* footer = rows->parentWidget()->findChild<QWidget*>(QStringLiteral("footer"));
    for (const int column : numberColumns) {
        if (!grid.isColumnVisible(column, section))
            continue;
        for (int row = 0; row < 2; ++row) {
            const QRect inView = rows->visualRect(rows->model()->index(row, column))
                                     .intersected(rows->viewport()->rect());
            if (inView.isEmpty())
                continue;
            const QString fault =
                numberShownFault(*rows->viewport(), inView, grid.cellText(row, column));
            if (!fault.isEmpty())
                faults << QStringLiteral("section %1 row %2 column %3 %4")
                              .arg(section)
                              .arg(row)
                              .arg(column)
                              .arg(fault);
        }
        const QString total = grid.columnFooterText(column, section);
        const QRect cell =
            rows->visualRect(rows->model()->index(0, column)).intersected(rows->viewport()->rect());
        if (total.isEmpty() || cell.isEmpty())
            continue;
        const QRect under(footer->mapFromGlobal(rows->viewport()->mapToGlobal(cell.topLeft())).x(),
                          0, cell.width(), footer->height());
        const QString fault = numberShownFault(*footer, under, total);
        if (!fault.isEmpty())
            faults << QStringLiteral("section %1 footer %2 %3").arg(section).arg(column).arg(fault);
    }
    return faults;
}

} // namespace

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
    void largeFiguresShowWholeOrMarkedAsDrawn_data();
    void largeFiguresShowWholeOrMarkedAsDrawn();
};

void SheetWidthsTest::valuesShowWhole_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QStringList>("typed"); // "column:text", into the row of "Limpeza do terreno"
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    const SheetMode quantity = SheetMode::Quantity;
    // The widest figures of a real contract; wider ones show as "###" with their tip.
    const QString widestPrice = QStringLiteral("4:9999999,99");
    const QString widest = QStringLiteral("R$ 9.999.999,99");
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
        << quantity << false << QStringList{"12:99999,999"} << 12 << "99999,999";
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

void SheetWidthsTest::largeFiguresShowWholeOrMarkedAsDrawn_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("halfAColumn"); // each section scrolled sideways by half a column
    for (const auto& [mode, name] : {std::pair{SheetMode::Quantity, "quantity"},
                                     std::pair{SheetMode::Percentage, "percentage"}}) {
        for (const bool maximised : {false, true}) {
            for (const bool half : {false, true}) {
                QTest::addRow("%s%s%s", name, maximised ? ", maximised" : "",
                              half ? ", half a column scrolled" : "")
                    << mode << maximised << half;
            }
        }
    }
}

// A sheet of large figures totalled with "Σ", at its own size and maximised, as it opens and
// with each section scrolled sideways by half a column: every number of a cell or a footer,
// read as drawn in the part of it in view, is whole or "###" with the whole number in its tip.
void SheetWidthsTest::largeFiguresShowWholeOrMarkedAsDrawn()
{
    QFETCH(SheetMode, mode);
    QFETCH(bool, maximised);
    QFETCH(bool, halfAColumn);
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile(QStringLiteral("grandes.mdb"), largeFigures);
    QVERIFY(!path.isEmpty());
    MeasurementSheet* sheet = fixture.open(mode);
    QVERIFY(sheet);
    fixture.openFile(*sheet, path);
    fixture.prompt().clear();
    if (maximised) {
        sheet->showMaximized();
        QTRY_COMPARE(sheet->frameGeometry().width(), sheet->screen()->availableGeometry().width());
    }
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("SSCommand5")), Qt::LeftButton);
    QCOMPARE(fixture.prompt().asked().size(), 0);
    platform::grid::DataGrid& grid = sheet->grid();
    QCOMPARE(grid.columnFooterText(file::medv, file::thisMeasurement),
             QStringLiteral("R$ 9.758.824,57"));
    QCOMPARE(grid.columnFooterText(file::vcontrato, file::history),
             QStringLiteral("R$ 74.999.999,99"));
    QStringList faults;
    for (int section = 0; section < grid.sectionCount(); ++section) {
        QTableView* rows = MeasurementSheetFixture::sectionTable(grid, section);
        if (halfAColumn) {
            const QHeaderView* header = rows->horizontalHeader();
            const int first = header->logicalIndex(header->visualIndexAt(0));
            rows->horizontalScrollBar()->setValue(header->sectionSize(first) / 2);
            QCoreApplication::processEvents();
        }
        faults << numberFaults(grid, section);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

} // namespace tst_sheet_widths

SERVENTA_TEST_WIDGETS_MAIN(tst_sheet_widths, SheetWidthsTest)
#include "tst_sheet_widths.moc"
