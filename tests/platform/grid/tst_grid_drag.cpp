#include "GridDriver.h"
#include "TestMain.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridDrag.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

namespace grid_drag {

using platform::grid::DataGrid;
using platform::grid::GridColumn;
using platform::grid::GridDrag;
using platform::grid::MarqueeStyle;

namespace {

// Two grids of three rows and two columns, one above the other, with a margin around them.
struct TwoGrids {
    QWidget window;
    QStandardItemModel upperRows{3, 2};
    QStandardItemModel lowerRows{3, 2};
    DataGrid* upper = new DataGrid(&window);
    DataGrid* lower = new DataGrid(&window);

    TwoGrids()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(40, 40, 40, 40);
        for (auto [grid, rows, name] :
             {std::tuple(upper, &upperRows, "upper"), std::tuple(lower, &lowerRows, "lower")}) {
            grid->setObjectName(QString::fromLatin1(name));
            rows->setHorizontalHeaderLabels({"setor", "titulodoc"});
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 2; ++column)
                    rows->setData(
                        rows->index(row, column),
                        QStringLiteral("%1 %2.%3").arg(QLatin1String(name)).arg(row).arg(column));
            grid->setModel(rows);
            grid->setColumns({GridColumn("Setor", "setor"), GridColumn("Título", "titulodoc")});
            layout->addWidget(grid);
        }
        window.resize(480, 520);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QWidget* lowerRowsArea() { return GridDriver::sectionTable(*lower, 0)->viewport(); }
    QPoint lowerCell(int row, int column)
    {
        return GridDriver::cellRect(GridDriver::sectionTable(*lower, 0), row, column).center();
    }
};

} // namespace

class GridDragTest : public QObject {
    Q_OBJECT
  private slots:
    void releasePlaces_data();
    void releasePlaces();
    void pointerOverTheTargetMovesItsCellOnly();
    void leavingTheTargetHighlightsItsCell();
    void aMoveWithoutButtonEndsTheFeedbackOnce();
};

void GridDragTest::releasePlaces_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<MarqueeStyle>("lowerMarquee");
    QTest::newRow("lower grid's first row") << "lower first row" << true << MarqueeStyle::NoMarquee;
    QTest::newRow("lower grid's empty area")
        << "lower empty area" << true << MarqueeStyle::NoMarquee;
    QTest::newRow("upper grid") << "upper" << false << MarqueeStyle::SolidCellBorder;
    QTest::newRow("window margin") << "margin" << false << MarqueeStyle::SolidCellBorder;
}

void GridDragTest::releasePlaces()
{
    QFETCH(QString, place);
    QFETCH(bool, dropped);
    QFETCH(MarqueeStyle, lowerMarquee);
    TwoGrids grids;
    GridDrag drag(*grids.upper, *grids.lower);
    QSignalSpy drops(&drag, &GridDrag::dropped);
    QWidget* over = &grids.window;
    QPoint at(5, 5);
    if (place == "lower first row") {
        over = grids.lowerRowsArea();
        at = grids.lowerCell(0, 1);
    } else if (place == "lower empty area") {
        over = grids.lowerRowsArea();
        at = QPoint(over->width() - 4, over->height() - 4);
    } else if (place == "upper") {
        over = GridDriver::sectionTable(*grids.upper, 0)->viewport();
        at = QPoint(8, 8);
    }
    GridDriver::dragCell(*grids.upper, 0, 2, 1, *over, at);
    QCOMPARE(drops.size(), dropped ? 1 : 0);
    if (dropped)
        QCOMPARE(drops.first().first().toInt(), 2);
    QCOMPARE(grids.upper->currentRow(), 2);
    QCOMPARE(grids.upper->currentColumn(), 1);
    QCOMPARE(grids.upper->marqueeStyle(), MarqueeStyle::HighlightCell);
    QCOMPARE(grids.lower->marqueeStyle(), lowerMarquee);
    QVERIFY(!drag.isDragging());
}

void GridDragTest::pointerOverTheTargetMovesItsCellOnly()
{
    TwoGrids grids;
    GridDrag drag(*grids.upper, *grids.lower);
    GridDriver::carryCell(*grids.upper, 0, 1, 0, *grids.lowerRowsArea(), grids.lowerCell(2, 1));
    QVERIFY(drag.isDragging());
    QCOMPARE(grids.lower->currentRow(), 2);
    QCOMPARE(grids.lower->currentColumn(), 1);
    // Below the last row there is no row: the row stays, the column follows.
    QWidget* area = grids.lowerRowsArea();
    GridDriver::carryCell(*grids.upper, 0, 1, 0, *area,
                          {grids.lowerCell(0, 0).x(), area->height() - 3});
    QCOMPARE(grids.lower->currentRow(), 2);
    QCOMPARE(grids.lower->currentColumn(), 0);
    QCOMPARE(grids.upper->currentRow(), 1);
}

void GridDragTest::leavingTheTargetHighlightsItsCell()
{
    TwoGrids grids;
    GridDrag drag(*grids.upper, *grids.lower);
    GridDriver::carryCell(*grids.upper, 0, 0, 0, *grids.lowerRowsArea(), grids.lowerCell(1, 0));
    QCOMPARE(grids.lower->marqueeStyle(), MarqueeStyle::NoMarquee);
    GridDriver::dragCell(*grids.upper, 0, 0, 0, grids.window, {5, 5});
    QCOMPARE(grids.lower->marqueeStyle(), MarqueeStyle::HighlightCell);
}

void GridDragTest::aMoveWithoutButtonEndsTheFeedbackOnce()
{
    TwoGrids grids;
    GridDrag drag(*grids.upper, *grids.lower);
    QSignalSpy resets(&drag, &GridDrag::feedbackReset);
    QWidget* upperRows = GridDriver::sectionTable(*grids.upper, 0)->viewport();
    GridDriver::hover(*upperRows, {5, 5});
    QCOMPARE(resets.size(), 0);
    GridDriver::dragCell(*grids.upper, 0, 1, 1, *grids.lowerRowsArea(), grids.lowerCell(0, 0));
    // Over the target the feedback stays, whatever moves there.
    GridDriver::hover(*grids.lowerRowsArea(), {5, 5});
    QCOMPARE(grids.upper->marqueeStyle(), MarqueeStyle::HighlightCell);
    GridDriver::hover(*upperRows, {5, 5});
    GridDriver::hover(*upperRows, {6, 6});
    QCOMPARE(resets.size(), 1);
    QCOMPARE(grids.upper->marqueeStyle(), MarqueeStyle::SolidCellBorder);
    QCOMPARE(grids.lower->marqueeStyle(), MarqueeStyle::SolidCellBorder);
    QVERIFY(!drag.resetFeedback());
}

} // namespace grid_drag

SERVENTA_TEST_WIDGETS_MAIN(grid_drag, GridDragTest)
#include "tst_grid_drag.moc"
