#include "DrawnText.h"
#include "GridDriver.h"
#include "TestMain.h"
#include "TextFit.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace grid_numbers_in_view {

using platform::grid::DataGrid;
using platform::grid::GridColumn;

namespace {

enum Column { Service, Amount, Days, Share, Notes };

// A grid of one section over a service, an amount, days held as text (as a sheet's day
// columns hold them), a share and notes, one row, and the amount's and the share's footers.
class NumberGrid {
  public:
    NumberGrid(const QVariant& amount, const QString& days)
    {
        model.setHorizontalHeaderLabels({"servico", "valor", "dias", "perc", "obs"});
        model.appendRow({new QStandardItem("Aterro"), new QStandardItem, new QStandardItem(days),
                         new QStandardItem, new QStandardItem});
        model.setData(model.index(0, Amount), amount);
        model.setData(model.index(0, Share), 0.5);
        grid.setModel(&model);
        grid.setColumns({{"Serviço", "servico"},
                         {"Valor", "valor", "Currency", GridColumn::Holds::Money},
                         {"Dias", "dias"},
                         {"%", "perc", "0.00%"},
                         {"Observações", "obs"}});
        grid.setColumnWidth(Service, 200);
        grid.setColumnWidth(Days, 34);
        grid.setColumnWidth(Notes, 400);
        grid.setColumnFooters(true);
        grid.setColumnFooterText(Amount, "R$ 9.758.824,57");
        grid.setColumnFooterText(Share, "4.787,38%");
        grid.resize(320, 200);
        grid.show();
    }

    QTableView* rows() { return GridDriver::sectionTable(grid, 0); }
    QWidget* footer() { return rows()->parentWidget()->findChild<QWidget*>("footer"); }

    // Scrolls as the user drags the scroll bar, so that `column` is half out of view at the
    // left, half out at the right, or whole in view.
    void scrollTo(int column, const QString& side)
    {
        QTableView* table = rows();
        const QHeaderView* header = table->horizontalHeader();
        const int left = header->sectionPosition(column);
        const int width = header->sectionSize(column);
        const int room = table->viewport()->width();
        int offset = left;
        if (side == "left")
            offset = left + width / 2;
        else if (side == "right")
            offset = left + width / 2 - room;
        table->horizontalScrollBar()->setValue(std::max(offset, 0));
        QApplication::processEvents();
    }

    // The part of the column's cell in view, in the rows' viewport.
    QRect cellInView(int column)
    {
        QTableView* table = rows();
        return table->visualRect(table->model()->index(0, column))
            .intersected(table->viewport()->rect());
    }

    // The part of the column's footer under the rows in view, in the footer.
    QRect footerInView(int column)
    {
        QTableView* table = rows();
        const QRect cell = cellInView(column);
        const QPoint topLeft =
            footer()->mapFromGlobal(table->viewport()->mapToGlobal(cell.topLeft()));
        return QRect(topLeft.x(), 0, cell.width(), footer()->height());
    }

    QStandardItemModel model;
    DataGrid grid;
};

} // namespace

// A number shows whole in the part of its cell or footer in view, or as "###" with the whole
// number in its tip: never the digits on one side of the edge, and never what the cell showed
// before the scroll. Whether a cell holds a number is read from its text.
class GridNumbersInViewTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void aNumberShowsWholeInTheCellPartInView_data();
    void aNumberShowsWholeInTheCellPartInView();
    void aFooterShowsWholeInThePartInView_data();
    void aFooterShowsWholeInThePartInView();
    void aNarrowCellShowsItsNumberSmallerOrMarked_data();
    void aNarrowCellShowsItsNumberSmallerOrMarked();
};

void GridNumbersInViewTest::aNumberShowsWholeInTheCellPartInView_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("expected");
    QTest::newRow("99.999.999,99 half out at the left")
        << int(Amount) << "left" << QVariant(99999999.99) << ""
        << "R$ 99.999.999,99";
    QTest::newRow("246.913,58 half out at the left")
        << int(Amount) << "left" << QVariant(246913.58) << ""
        << "R$ 246.913,58";
    QTest::newRow("30.864,20 half out at the left")
        << int(Amount) << "left" << QVariant(30864.20) << ""
        << "R$ 30.864,20";
    QTest::newRow("99.999.999,99 half out at the right")
        << int(Amount) << "right" << QVariant(99999999.99) << ""
        << "R$ 99.999.999,99";
    QTest::newRow("0,001 held as text") << int(Days) << "" << QVariant() << "0,001"
                                        << "0,001";
    QTest::newRow("1234,567 held as text") << int(Days) << "" << QVariant() << "1234,567"
                                           << "1234,567";
    QTest::newRow("1234,567 held as text, half out at the left")
        << int(Days) << "left" << QVariant() << "1234,567"
        << "1234,567";
    QTest::newRow("share half out at the left") << int(Share) << "left" << QVariant() << ""
                                                << "50,00%";
}

void GridNumbersInViewTest::aNumberShowsWholeInTheCellPartInView()
{
    QFETCH(int, column);
    QFETCH(QString, side);
    QFETCH(QVariant, amount);
    QFETCH(QString, days);
    QFETCH(QString, expected);
    NumberGrid numbers(amount, days);
    QVERIFY(QTest::qWaitForWindowExposed(&numbers.grid));
    QTableView* rows = numbers.rows();
    // Scrolled from the other side first, so that the scroll moves pixels painted before.
    numbers.scrollTo(column, side == "left" ? "right" : "left");
    numbers.scrollTo(column, side);
    const QRect inView = numbers.cellInView(column);
    QVERIFY(!inView.isEmpty());

    const QString fault = numberShownFault(*rows->viewport(), inView, expected);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY2(showsAsPaintedAfresh(*rows->viewport()), "fragments of the last paint stay");
}

void GridNumbersInViewTest::aFooterShowsWholeInThePartInView_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("expected");
    QTest::newRow("amount half out at the left") << int(Amount) << "left"
                                                 << "R$ 9.758.824,57";
    QTest::newRow("amount half out at the right") << int(Amount) << "right"
                                                  << "R$ 9.758.824,57";
    QTest::newRow("share half out at the left") << int(Share) << "left"
                                                << "4.787,38%";
}

void GridNumbersInViewTest::aFooterShowsWholeInThePartInView()
{
    QFETCH(int, column);
    QFETCH(QString, side);
    QFETCH(QString, expected);
    NumberGrid numbers(1.0, "");
    QVERIFY(QTest::qWaitForWindowExposed(&numbers.grid));
    numbers.scrollTo(column, side == "left" ? "right" : "left");
    numbers.scrollTo(column, side);
    const QRect inView = numbers.footerInView(column);
    QVERIFY(!inView.isEmpty());

    const QString fault = numberShownFault(*numbers.footer(), inView, expected);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY2(showsAsPaintedAfresh(*numbers.footer()), "fragments of the last paint stay");
}

void GridNumbersInViewTest::aNarrowCellShowsItsNumberSmallerOrMarked_data()
{
    QTest::addColumn<int>("width"); // of the days' column
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("smaller"); // drawn in a font smaller than the grid's
    QTest::newRow("12,5 in 34 px") << 34 << "12,5"
                                   << "12,5" << false;
    QTest::newRow("1.250 in 34 px") << 34 << "1.250"
                                    << "1.250" << true;
    QTest::newRow("37,50 in 34 px") << 34 << "37,50"
                                    << "37,50" << true;
    QTest::newRow("0,893 in 34 px") << 34 << "0,893"
                                    << "0,893" << true;
    QTest::newRow("1234,567 in 34 px") << 34 << "1234,567"
                                       << "#" << false;
    QTest::newRow("1234,567 in 60 px") << 60 << "1234,567"
                                       << "1234,567" << true;
    QTest::newRow("99.999.999,99 in 60 px") << 60 << "99.999.999,99"
                                            << "###" << false;
    QTest::newRow("1.250 in 26 px") << 26 << "1.250"
                                    << "#" << false;
}

// A number too wide for a narrow cell shows whole in a smaller font that still reads well, then
// as "###", then as "#": never as an empty cell, nor as a day marked ".". Its tip gives it whole.
void GridNumbersInViewTest::aNarrowCellShowsItsNumberSmallerOrMarked()
{
    QFETCH(int, width);
    QFETCH(QString, days);
    QFETCH(QString, shown);
    QFETCH(bool, smaller);
    NumberGrid numbers(QVariant(), days);
    numbers.grid.setColumnWidth(Days, width);
    QVERIFY(QTest::qWaitForWindowExposed(&numbers.grid));
    QTableView* rows = numbers.rows();
    numbers.scrollTo(Days, "");
    const QRect cell = numbers.cellInView(Days);
    QCOMPARE(cell.width(), width);

    QCOMPARE(drawnIn(*rows->viewport(), cell), shown);
    QList<DrawnText> drawn;
    for (const DrawnText& text : drawnTexts(*rows->viewport()))
        if (cell.contains(rows->viewport()->mapFrom(rows->window(), text.box.center())))
            drawn.append(text);
    QCOMPARE(drawn.size(), 1);
    const qreal size = drawn[0].font.pointSizeF();
    QCOMPARE(size < rows->font().pointSizeF(), smaller);
    QVERIFY2(size >= 7, qPrintable(QString::number(size)));
    QCOMPARE(tipAt(*rows, cell.center()), shown == days && !smaller ? QString() : days);
}

} // namespace grid_numbers_in_view

SERVENTA_TEST_WIDGETS_MAIN(grid_numbers_in_view, GridNumbersInViewTest)
#include "tst_grid_numbers_in_view.moc"
