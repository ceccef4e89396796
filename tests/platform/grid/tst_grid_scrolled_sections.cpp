#include "DrawnText.h"
#include "GridDriver.h"
#include "TestMain.h"
#include "platform/grid/DataGrid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>

namespace grid_scrolled_sections {

using platform::grid::DataGrid;

namespace {

constexpr int sectionCount = 6; // two columns each, side by side
constexpr int columnCount = 2 * sectionCount;
constexpr int firstRows = 60;

// The text a row first made holds in a column.
QString textOf(int row, int column)
{
    return QStringLiteral("%1.%2").arg(row).arg(column);
}

QList<QStandardItem*> rowOf(const QString& name)
{
    QList<QStandardItem*> items;
    for (int column = 0; column < columnCount; ++column)
        items.append(new QStandardItem(QStringLiteral("%1.%2").arg(name).arg(column)));
    return items;
}

// A grid of six sections, each 150 pixels wide, in a scrolling area that shows two of them.
class ScrolledGrid {
  public:
    ScrolledGrid() : grid(new DataGrid)
    {
        for (int row = 0; row < firstRows; ++row)
            model.appendRow(rowOf(QString::number(row)));
        QStringList fields;
        std::vector<platform::grid::GridColumn> columns;
        for (int column = 0; column < columnCount; ++column) {
            fields.append(QStringLiteral("f%1").arg(column));
            columns.push_back({QStringLiteral("C%1").arg(column), fields.last()});
        }
        model.setHorizontalHeaderLabels(fields);
        grid->setModel(&model);
        grid->setColumns(columns);
        for (int section = 0; section < sectionCount; ++section) {
            if (section > 0)
                grid->addSection(QStringLiteral("S%1").arg(section), 1);
            grid->setSectionExactWidth(section, 150);
            for (int column = 0; column < columnCount; ++column) {
                grid->setColumnVisible(column, column / 2 == section, section);
                grid->setColumnWidth(column, 65, section);
            }
        }
        grid->resize(sectionCount * 150, 220);
        area.setWidget(grid);
        area.resize(320, 240);
    }

    ScrolledGrid(const ScrolledGrid&) = delete;
    ScrolledGrid& operator=(const ScrolledGrid&) = delete;

    QScrollBar* sideways() const { return area.horizontalScrollBar(); }

    QScrollArea area;
    DataGrid* grid; // the area's
    QStandardItemModel model;
};

// Keys into whatever has the focus, one at a time.
void press(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = {})
{
    for (int i = 0; i < times; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, key, modifiers);
    }
}

void type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, c.toLatin1());
    }
}

} // namespace

class GridScrolledSectionsTest : public QObject {
    Q_OBJECT

  private slots:
    void sectionsScrolledIntoViewShowTheRowsAsTheOthers();
    void tabIntoASectionOutOfViewEditsItsRows();
    void sectionsOutOfViewKeepTheirHeadingsThroughReadsOfRows();
    void rowsScrolledByKeysShowAsPaintedAfresh();
};

// The user moves down the rows by keys and rows come in above the current one while the far
// sections are out of view; a column of one of them was moved before, one is hidden meanwhile
// and the rows made taller. Scrolled sideways, those sections show the same first row in rows
// areas as high (no scroll bar comes or goes), the current row, the rows added, their columns as
// left and the rows' height; back again, the first sections show what they showed.
void GridScrolledSectionsTest::sectionsScrolledIntoViewShowTheRowsAsTheOthers()
{
    ScrolledGrid scrolled;
    DataGrid& grid = *scrolled.grid;
    scrolled.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scrolled.area));
    QAbstractItemModelTester tester(GridDriver::sectionTable(grid, 0)->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QHeaderView* movedHeading = GridDriver::sectionTable(grid, 4)->horizontalHeader();
    movedHeading->moveSection(movedHeading->visualIndex(9), 0);

    GridDriver::clickCell(grid, 0, 0, 0);
    press(Qt::Key_Down, 20);
    QCOMPARE(grid.currentRow(), 20);
    QTableView* first = GridDriver::shownTable(grid, 0);
    const int top = first->rowAt(0);
    QVERIFY(top > 0 && top < 19);
    scrolled.model.insertRow(top + 1, rowOf(QStringLiteral("new")));
    grid.setColumnVisible(8, false, 4);
    grid.setRowHeight(26);
    QCoreApplication::processEvents();
    QCOMPARE(grid.currentRow(), 21);
    QCOMPARE(first->rowAt(0), top);
    const int rowsHeight = first->viewport()->height();

    scrolled.sideways()->setValue(scrolled.sideways()->maximum());
    QCoreApplication::processEvents();
    for (int section : {4, 5}) {
        QTableView* table = GridDriver::shownTable(grid, section);
        QCOMPARE(table->model()->rowCount(), firstRows + 1);
        QCOMPARE(table->rowAt(0), top);
        QCOMPARE(table->viewport()->height(), rowsHeight);
        QCOMPARE(table->rowHeight(top), 26);
        QCOMPARE(table->currentIndex().row(), 21);
        const int column = 2 * section + 1;
        QCOMPARE(GridDriver::shownText(table, top, column), textOf(top, column));
        QCOMPARE(GridDriver::shownText(table, top + 1, column),
                 QStringLiteral("new.%1").arg(column));
        QCOMPARE(GridDriver::shownText(table, top + 2, column), textOf(top + 1, column));
    }
    const QHeaderView* heading = GridDriver::shownTable(grid, 4)->horizontalHeader();
    QCOMPARE(heading->logicalIndexAt(2), 9);
    QCOMPARE(GridDriver::shownTable(grid, 4)->horizontalHeader()->isSectionHidden(8), true);
    QCOMPARE(GridDriver::shownText(GridDriver::shownTable(grid, 4), top, 8),
             QStringLiteral("(not shown)"));

    scrolled.sideways()->setValue(0);
    QCoreApplication::processEvents();
    QCOMPARE(first->rowAt(0), top);
    QCOMPARE(first->viewport()->height(), rowsHeight);
    QCOMPARE(first->currentIndex().row(), 21);
    QCOMPARE(GridDriver::shownText(first, top + 1, 1), QStringLiteral("new.1"));
}

// The arrow keys take the current row past the last row in view and back past the first, with
// and without a cell's text typed: every section in view, its rows and its record selectors,
// shows what a fresh paint of it shows, nothing left from before the scroll, the typed text
// written.
void GridScrolledSectionsTest::rowsScrolledByKeysShowAsPaintedAfresh()
{
    ScrolledGrid scrolled;
    DataGrid& grid = *scrolled.grid;
    scrolled.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scrolled.area));
    GridDriver::clickCell(grid, 0, 0, 0);
    QTableView* first = GridDriver::shownTable(grid, 0);
    // The first part of a section in view that shows something a fresh paint would not.
    const auto staleArea = [&]() -> QString {
        for (int section : {0, 1}) {
            QTableView* table = GridDriver::shownTable(grid, section);
            if (!showsAsPaintedAfresh(*table->viewport()))
                return QStringLiteral("the rows of section %1").arg(section);
            if (!showsAsPaintedAfresh(*table->verticalHeader()->viewport()))
                return QStringLiteral("the record selectors of section %1").arg(section);
        }
        return {};
    };
    for (const QString& typed : {QString(), QStringLiteral("x")}) {
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
            for (int move = 0; move < 12; ++move) {
                type(typed);
                press(key);
                QCoreApplication::processEvents();
                const QString stale = staleArea();
                QVERIFY2(stale.isEmpty(), qPrintable(stale + QStringLiteral(" at row %1 shows "
                                                                            "its last paint")
                                                                 .arg(grid.currentRow())));
            }
        }
    }
    QVERIFY(first->rowAt(0) >= 0);
    QCOMPARE(scrolled.model.item(12, 0)->text(), QStringLiteral("x"));
    QCOMPARE(scrolled.model.item(13, 0)->text(), textOf(13, 0));
}

// The rows are sorted again and again while the far sections are out of view, one of them with
// a column moved and widened: scrolled into view, it shows the rows in their new order with its
// columns as left. New captions for as many columns show in those sections' headings, and fewer
// columns leave them fewer headings.
void GridScrolledSectionsTest::sectionsOutOfViewKeepTheirHeadingsThroughReadsOfRows()
{
    ScrolledGrid scrolled;
    DataGrid& grid = *scrolled.grid;
    scrolled.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scrolled.area));
    QTableView* far = GridDriver::shownTable(grid, 4);
    QCOMPARE(far->model()->rowCount(), 0); // out of view: its headings alone
    QAbstractItemModelTester tester(far->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    far->horizontalHeader()->moveSection(far->horizontalHeader()->visualIndex(9), 0);
    grid.setColumnWidth(9, 80, 4);
    GridDriver::clickCell(grid, 0, 0, 0);

    QStringList firstColumn;
    for (int row = 0; row < firstRows; ++row)
        firstColumn.append(textOf(row, 0));
    std::sort(firstColumn.begin(), firstColumn.end(), std::greater<>());
    scrolled.model.sort(0, Qt::AscendingOrder);
    scrolled.model.sort(0, Qt::DescendingOrder);
    QCoreApplication::processEvents();
    QCOMPARE(far->model()->rowCount(), 0);

    scrolled.sideways()->setValue(scrolled.sideways()->maximum());
    QCoreApplication::processEvents();
    QCOMPARE(far->model()->rowCount(), firstRows);
    QCOMPARE(far->horizontalHeader()->logicalIndexAt(2), 9);
    QCOMPARE(far->horizontalHeader()->sectionSize(9), 80);
    const int top = far->rowAt(0);
    const QString topRow = firstColumn.at(top).section(QLatin1Char('.'), 0, 0);
    QCOMPARE(GridDriver::shownText(far, top, 9), QStringLiteral("%1.9").arg(topRow));

    scrolled.sideways()->setValue(0);
    QCoreApplication::processEvents();
    QCOMPARE(far->model()->rowCount(), 0);
    std::vector<platform::grid::GridColumn> columns;
    for (int column = 0; column < columnCount; ++column)
        columns.push_back({QStringLiteral("D%1").arg(column), QStringLiteral("f%1").arg(column)});
    grid.setColumns(columns);
    QCOMPARE(far->horizontalHeader()->count(), columnCount);
    QCOMPARE(far->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("D9"));
    columns.resize(columnCount - 2);
    grid.setColumns(columns);
    QCOMPARE(far->horizontalHeader()->count(), columnCount - 2);
}

// Tab walks the cells: Shift+Tab from a row's first cell goes to the row above's last cell,
// in the last section, out of view. Typed there and confirmed, the text goes into that row.
void GridScrolledSectionsTest::tabIntoASectionOutOfViewEditsItsRows()
{
    ScrolledGrid scrolled;
    DataGrid& grid = *scrolled.grid;
    scrolled.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scrolled.area));
    GridDriver::clickCell(grid, 0, 3, 0);
    press(Qt::Key_Backtab, 1, Qt::ShiftModifier);
    QTableView* last = GridDriver::shownTable(grid, sectionCount - 1);
    QCOMPARE(QApplication::focusWidget(), last);
    QCOMPARE(last->currentIndex().row(), 2);
    QCOMPARE(last->currentIndex().column(), columnCount - 1);
    QCoreApplication::processEvents();
    type(QStringLiteral("xy"));
    press(Qt::Key_Return);
    QCOMPARE(grid.cellText(2, columnCount - 1), QStringLiteral("xy"));
    QCOMPARE(last->model()->rowCount(), firstRows);
    QCOMPARE(GridDriver::shownText(last, 2, columnCount - 1), QStringLiteral("xy"));
}

} // namespace grid_scrolled_sections

SERVENTA_TEST_WIDGETS_MAIN(grid_scrolled_sections, GridScrolledSectionsTest)
#include "tst_grid_scrolled_sections.moc"
