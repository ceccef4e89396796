#include "DrawnText.h"
#include "GridDriver.h"
#include "TestMain.h"
#include "TextFit.h"
#include "platform/grid/DataGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>

namespace grid_heading_fit {

using platform::grid::DataGrid;

namespace {

constexpr int treeWidth = 160; // the narrow section of exact width, as a sheet's tree

// The cuts naming the heading.
QStringList cutsOf(const QWidget& window, const QString& heading)
{
    return cutTexts(window).filter(QStringLiteral("\"%1\"").arg(heading));
}

// The part of a heading that shows in its header, less the header's margins.
QRect shownRoom(const QHeaderView& header, int column)
{
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const QRect whole(header.sectionViewportPosition(column), 0, header.sectionSize(column),
                      header.height());
    return (whole & header.viewport()->rect()).adjusted(margin, 0, -margin, 0);
}

} // namespace

// A heading shows whole in the part of its column in view, or has a tip with its whole text and
// is drawn from its start; the fit check counts a heading cut by its column's width, and one
// cut by a narrow section's edge without that tip, but not one scrolled out of view.
class GridHeadingFitTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void headingInTheRoomItShows_data();
    void headingInTheRoomItShows();
    void numberHeadingShowsWholeOrTheMark_data();
    void numberHeadingShowsWholeOrTheMark();
    void numberHeadingTakesTheCellsFit_data();
    void numberHeadingTakesTheCellsFit();
    void plainHeadingAtTheEdgeWithoutATipIsCut();
    void headingsAreSeparatedByTheGridLines();
};

void GridHeadingFitTest::headingInTheRoomItShows_data()
{
    QTest::addColumn<int>("firstWidth");
    QTest::addColumn<int>("headingWidth");
    QTest::addColumn<bool>("inView");
    QTest::addColumn<bool>("tipped");
    QTest::addColumn<bool>("counted");

    QTest::newRow("fits") << 50 << 80 << true << false << false;
    QTest::newRow("cut by its width") << 50 << 20 << true << true << true;
    QTest::newRow("cut by the section's edge") << 125 << 125 << true << true << false;
    QTest::newRow("scrolled out of view") << 200 << 125 << false << false << false;
}

void GridHeadingFitTest::headingInTheRoomItShows()
{
    QFETCH(int, firstWidth);
    QFETCH(int, headingWidth);
    QFETCH(bool, inView);
    QFETCH(bool, tipped);
    QFETCH(bool, counted);

    const QString heading = QStringLiteral("Grupo");
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({"setor", "grupo", "titulo"});
    DataGrid grid;
    grid.setModel(&model);
    grid.setColumns({{"Setor", "setor"}, {heading, "grupo"}, {"Título", "titulo"}});
    grid.addSection(QString(), 1);
    QVERIFY(grid.setSectionExactWidth(0, treeWidth));
    QVERIFY(grid.setColumnWidth(0, firstWidth, 0));
    QVERIFY(grid.setColumnWidth(1, headingWidth, 0));
    QVERIFY(grid.setColumnVisible(2, false, 0));
    QVERIFY(grid.setColumnVisible(0, false, 1));
    QVERIFY(grid.setColumnVisible(1, false, 1));
    grid.resize(500, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    const QHeaderView& header = *GridDriver::sectionTable(grid, 0)->horizontalHeader();
    const QRect room = shownRoom(header, 1);
    QCOMPARE(room.width() > 0, inView);
    QCOMPARE(cutsOf(grid, heading).size(), counted ? 1 : 0);
    if (!inView)
        return;
    QCOMPARE(tipAt(header, room.center()), tipped ? heading : QString());
    if (!tipped)
        return;

    // What shows is the heading's start, as if it were written from the room's left edge.
    const QImage shown = header.viewport()->grab().toImage();
    QImage expected(shown.size(), shown.format());
    expected.fill(grid.headBackColor());
    QPainter painter(&expected);
    painter.setFont(header.font());
    painter.setPen(grid.headForeColor());
    painter.setClipRect(room);
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, heading);
    painter.end();
    const QRect compared = room.adjusted(0, 0, 0, -1); // above the heading's bottom line
    QCOMPARE(shown.copy(compared), expected.copy(compared));
}

void GridHeadingFitTest::numberHeadingShowsWholeOrTheMark_data()
{
    QTest::addColumn<int>("firstWidth");
    QTest::addColumn<int>("headingWidth");
    QTest::addColumn<int>("areaWidth");
    QTest::addColumn<bool>("columnHolds"); // the whole column has room for the number
    QTest::addColumn<bool>("whole");

    // areaWidth 0: the grid stands in its window, not in a scrolling area.
    QTest::newRow("fits") << 20 << 120 << 0 << true << true;
    QTest::newRow("too wide for its column") << 20 << 50 << 0 << false << false;
    // Measured against the part of its column in view, as a cell's number.
    QTest::newRow("at the section's edge") << 100 << 120 << 0 << true << false;
    QTest::newRow("at the edge of a scrolling area") << 100 << 120 << 180 << true << false;
    QTest::newRow("whole in a scrolling area") << 20 << 120 << 180 << true << true;
}

// A number in a heading is never shown with some of its digits: it shows whole in the part of
// its column in view, or as "###" with the whole number in its tip.
void GridHeadingFitTest::numberHeadingShowsWholeOrTheMark()
{
    QFETCH(int, firstWidth);
    QFETCH(int, headingWidth);
    QFETCH(int, areaWidth);
    QFETCH(bool, columnHolds);
    QFETCH(bool, whole);

    const QString number = QStringLiteral("1.012.345,66");
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({"setor", "valor"});
    auto* grid = new DataGrid;
    grid->setModel(&model);
    grid->setColumns({{"Setor", "setor"}, {number, "valor"}});
    QVERIFY(grid->setColumnWidth(0, firstWidth, 0));
    QVERIFY(grid->setColumnWidth(1, headingWidth, 0));
    QScrollArea area;
    std::unique_ptr<DataGrid> alone;
    QWidget* window = grid;
    if (areaWidth > 0) {
        // The grid is as wide as its columns; the area shows its left part.
        grid->resize(400, 150);
        area.setWidget(grid);
        area.resize(areaWidth, 200);
        window = &area;
    } else {
        alone.reset(grid);
        QVERIFY(grid->setSectionExactWidth(0, treeWidth));
        grid->resize(500, 200);
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QHeaderView& header = *GridDriver::sectionTable(*grid, 0)->horizontalHeader();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    QCOMPARE(header.fontMetrics().horizontalAdvance(number) <= header.sectionSize(1) - 2 * margin,
             columnHolds);
    const QRect seen = area.viewport()->rect();
    QRect room = shownRoom(header, 1);
    if (areaWidth > 0)
        room &= QRect(header.viewport()->mapFrom(area.viewport(), seen.topLeft()), seen.size());
    const QPoint at = room.center();
    QCOMPARE(grid->shownTextAt(header.viewport()->mapTo(grid, at)),
             whole ? number : QStringLiteral("###"));
    QCOMPARE(tipAt(header, at), whole ? QString() : number);
}

// The room each case gives the number, in pixels between the heading's margins: the number whole
// in the heading's font, whole only in a font of 7 points, "###" beside it, "#" alone.
enum class Room { Whole, SmallestFont, BesideMarks, NarrowMark };

void GridHeadingFitTest::numberHeadingTakesTheCellsFit_data()
{
    QTest::addColumn<Room>("room");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("smaller");

    const QString number = QStringLiteral("1.012.345,66");
    QTest::newRow("whole in its font") << Room::Whole << number << false;
    QTest::newRow("whole in a smaller font") << Room::SmallestFont << number << true;
    QTest::newRow("the mark") << Room::BesideMarks << QStringLiteral("###") << false;
    QTest::newRow("the narrow mark") << Room::NarrowMark << QStringLiteral("#") << false;
}

// A number heading follows the rule of the cells and footers: too wide for its room, it shows
// whole in a smaller font down to 7 points before "###" or "#" stand for it, with the whole
// number in its tip whenever it is not in its own font.
void GridHeadingFitTest::numberHeadingTakesTheCellsFit()
{
    QFETCH(Room, room);
    QFETCH(QString, shown);
    QFETCH(bool, smaller);

    const QString number = QStringLiteral("1.012.345,66");
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({"setor", "valor", "obs"});
    DataGrid grid;
    grid.setModel(&model);
    grid.setColumns({{"Setor", "setor"}, {number, "valor"}, {"Obs", "obs"}});
    const QHeaderView& header = *GridDriver::sectionTable(grid, 0)->horizontalHeader();
    const QFont own = grid.headingFont();
    QFont least = own;
    least.setPointSizeF(7);
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const QFontMetrics metrics(own);
    const int width = [&] {
        switch (room) {
        case Room::Whole:
            return metrics.horizontalAdvance(number);
        case Room::SmallestFont:
            return QFontMetrics(least).horizontalAdvance(number);
        case Room::BesideMarks:
            return metrics.horizontalAdvance(QStringLiteral("###"));
        case Room::NarrowMark:
            return metrics.horizontalAdvance(QStringLiteral("##")) - 1;
        }
        return 0;
    }();
    QVERIFY(grid.setColumnWidth(0, 40, 0));
    QVERIFY(grid.setColumnWidth(1, width + 2 * margin, 0));
    grid.resize(500, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    const QRect heading(
        header.viewport()->mapTo(&grid, QPoint(header.sectionViewportPosition(1), 0)),
        QSize(header.sectionSize(1), header.height()));
    QCOMPARE(drawnIn(grid, heading), shown);
    const QList<DrawnText> drawn = drawnTexts(grid);
    const auto at = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& text) {
        return text.widget == header.viewport() && text.visible == shown;
    });
    QVERIFY(at != drawn.end());
    QCOMPARE(at->font.pointSizeF() < own.pointSizeF(), smaller);
    QVERIFY(at->font.pointSizeF() >= 7);
    QCOMPARE(tipAt(header, QPoint(header.sectionViewportPosition(1) + header.sectionSize(1) / 2,
                                  header.height() / 2)),
             room == Room::Whole ? QString() : number);
}

void GridHeadingFitTest::plainHeadingAtTheEdgeWithoutATipIsCut()
{
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({"Setor", "Grupo"});
    QTableView table;
    table.setModel(&model);
    table.setColumnWidth(0, 125);
    table.setColumnWidth(1, 125);
    table.resize(treeWidth, 150);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    const QStringList cuts = cutsOf(table, QStringLiteral("Grupo"));
    QCOMPARE(cuts.size(), 1);
    QVERIFY2(cuts.first().endsWith(QStringLiteral("at the view's edge without a tip)")),
             qPrintable(cuts.first()));
}

// A line in the grid's line colour closes every heading on its right and below, however long
// its text, as between the cells.
void GridHeadingFitTest::headingsAreSeparatedByTheGridLines()
{
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({"quant", "total"});
    DataGrid grid;
    grid.setModel(&model);
    grid.setColumns({{"Quant.Total do contrato", "quant"}, {"Valor", "total"}});
    grid.addSection(QString(), 1);
    QVERIFY(grid.setColumnWidth(0, 60, 0));
    QVERIFY(grid.setColumnWidth(1, 50, 0));
    const QColor line(200, 0, 0);
    grid.setGridLineColor(line);
    grid.resize(400, 150);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    const QHeaderView& header = *GridDriver::sectionTable(grid, 0)->horizontalHeader();
    QVERIFY(header.sectionViewportPosition(1) + header.sectionSize(1) <= header.width());
    const QImage shown = header.viewport()->grab().toImage();
    for (int column : {0, 1}) {
        const int left = header.sectionViewportPosition(column);
        const int right = left + header.sectionSize(column) - 1;
        QCOMPARE(shown.pixelColor(right, header.height() / 2), line);
        QCOMPARE(shown.pixelColor((left + right) / 2, header.height() - 1), line);
    }
}

} // namespace grid_heading_fit

SERVENTA_TEST_WIDGETS_MAIN(grid_heading_fit, GridHeadingFitTest)
#include "tst_grid_heading_fit.moc"
