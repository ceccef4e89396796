/*
 * Qt Test cases for DataGrid, driven through its public calls, through the QTableView of each
 * section that GridDriver::sectionTable hands out, through events sent straight to widgets,
 * through images from grab(), and through printing to a PDF or a recording printer. The anonymous
 * namespace holds the shared theme colours, a builder of QStandardItemModels whose header labels
 * are the fields, pixel and ink samplers for grabbed images, and a model that only ever changes by
 * a full reset. Each test builds its own model and grid and shows the grid before it reads
 * geometry or pixels. initTestCase sets the Brazilian Portuguese locale that every expected text
 * assumes, so it must run before the tests.
 */
#include "GridDriver.h"
#include "PdfText.h"
#include "PrintedText.h"
#include "TestMain.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridHeader.h"
#include "platform/grid/GridPrint.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <numeric>
#include <utility>

namespace grid_data_grid {

using platform::grid::contrastRatio;
using platform::grid::DataGrid;
using platform::grid::GridColumn;
using platform::grid::readableOn;

namespace {

// Theme colours shared by several tests. Each is distinct from the others, so a sampled pixel
// tells which setting painted it; odd and even also serve the contrast and current-row tables as
// two near-white colours.
const QColor caption(0, 128, 0);
const QColor heading(192, 192, 255);
const QColor ownHeading(255, 200, 0);
const QColor footer(200, 220, 240);
const QColor even(255, 250, 230);
const QColor odd(245, 245, 245);
const QColor highlight(40, 60, 160);
const QColor deadArea(234, 255, 234);

// A table model whose header names the fields, one row per list of values.
std::unique_ptr<QStandardItemModel> modelOf(const QStringList& fields,
                                            const QList<QVariantList>& rows)
{
    // Each row must hold at least as many values as there are fields, because rows[row][column] is
    // read for every field. The int casts narrow the list sizes to what the model's constructor
    // takes.
    auto model = std::make_unique<QStandardItemModel>(int(rows.size()), int(fields.size()));
    // The header labels are the field names that DataGrid columns refer to by their second
    // argument. Relabelling them after a column is inserted keeps the grid finding its fields.
    model->setHorizontalHeaderLabels(fields);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < fields.size(); ++column)
            model->setData(model->index(row, column), rows[row][column]);
    }
    return model;
}

// The point is in grid coordinates, because every grabbed image is of the whole grid.
QColor pixel(const QImage& image, QPoint at)
{
    return image.pixelColor(at);
}

// A point inside the cell that its text does not reach.
QPoint blankOf(const QRect& cell)
{
    // One pixel in from the left edge clears the cell's line but stays left of the text margin, so
    // the sample is the background even for left-aligned text. The vertical centre keeps it off
    // the row lines.
    return QPoint(cell.left() + 1, cell.center().y());
}

// Pixels of the cell (inside its lines) that are not its background: the text.
int inkIn(const QImage& image, const QRect& cell, const QColor& background)
{
    // Counts every pixel that differs from the background, anti-aliased edges included, so a row
    // painted with equal fore and back colours gives 0. The bounds leave out the first row and
    // column and the last two of each: for QRect(0, 0, 10, 5), whose right is 9 and bottom is 4, x
    // runs 1 to 7 and y runs 1 to 2.
    int ink = 0;
    for (int y = cell.top() + 1; y < cell.bottom() - 1; ++y) {
        for (int x = cell.left() + 1; x < cell.right() - 1; ++x)
            ink += image.pixelColor(x, y) != background ? 1 : 0;
    }
    return ink;
}

// A table of one field whose rows are all read again at once, as a data control's are.
class RowsReadAgain : public QAbstractTableModel {
  public:
    explicit RowsReadAgain(int count) : count(count) {}
    void readAgain(int rows)
    {
        // The count changes between beginResetModel and endResetModel, so views drop every row and
        // read the new count only after the reset ends.
        beginResetModel();
        count = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent would mean a child level, and this flat table has none;
        // QAbstractItemModelTester checks that children report zero rows and zero columns.
        return parent.isValid() ? 0 : count;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : 1;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the display and edit roles carry text. Alignment, colour and every other role the
        // grid asks for get an invalid QVariant.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        return QStringLiteral("Linha %1").arg(index.row());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Every horizontal display header answers "nome", the field the tests' single column
        // names; everything else falls back to the base class.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QStringLiteral("nome");
        return QAbstractTableModel::headerData(section, orientation, role);
    }

  private:
    int count;
};

// How a grid not shown yet is first reached.
enum class FirstReach { TabChosen, SectionTable, ColumnPlace };

// Resizing before show lets the first layout use the size that the pixel and geometry checks rely
// on. QVERIFY returns only from this helper, so a failed exposure is recorded as a failure and the
// calling test goes on.
void show(DataGrid& grid, QSize size = {420, 300})
{
    grid.resize(size);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

} // namespace

// Qt Test runs each private slot as a test, in declaration order, and feeds the slot named X_data
// to test X row by row.
class DataGridTest : public QObject {
    Q_OBJECT

  private slots:
    // Every expected text, such as "3,00", "1.500,50", "12,50%" and "R$ 1,50", uses this locale's
    // decimal comma and grouping dot, and typed input such as "2.000,25" is read the same way.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void gridModelPassesTheItemModelTester();
    void aRowTheSourceAddsWithValuesGoesAboveTheNewRowLine();
    void rowsReadAgainFewerShowAsRowsReadFirst();
    void themePropertiesShowInThePaintedGrid();
    void contrastIsTheLuminanceRatio_data();
    void contrastIsTheLuminanceRatio();
    void currentRowTextReadsOnTheHighlight_data();
    void currentRowTextReadsOnTheHighlight();
    void currentRowStandsApartByItsColour_data();
    void currentRowStandsApartByItsColour();
    void sectionsKeepTheirRowsLevel();
    void sectionsShareTheCurrentRowAndHideAtWeightZero();
    void sectionsTakeExactlyTheirWeightsShare_data();
    void sectionsTakeExactlyTheirWeightsShare();
    void sectionsScrollSidewaysByOffset();
    void mergingJoinsEqualNeighboursAndCanBeSwitchedOff();
    void cellsShowTheirColumnFormat();
    void rowUpdateMayChangeTheRowBeforeItIsWritten();
    void typingInTheNewRowLineStartsARow();
    void headerClickAndCellButtonNotify();
    void valueListsOfferTheirItems();
    void typingReplacesAndF2EditsInPlace_data();
    void typingReplacesAndF2EditsInPlace();
    void f2InAnEditorTypingOpenedMovesItsTextCursor();
    void cutTextGetsATip();
    void numbersTooWideShowAMarkNeverSomeOfTheirDigits();
    void numbersTooWidePrintWholeInASmallerFont();
    void printedFiguresLieInsideTheirColumns_data();
    void printedFiguresLieInsideTheirColumns();
    void columnGeometryFollowsWidthsAndPointLookups();
    void aColumnShownInTwoSectionsKeepsEachSectionsSettings();
    void keyMouseAndFocusNotificationsAndRowStyleFetching();
    void aKeyWhoseHandlerClosesTheWindowEndsWithTheGrid();
    void aGridNotShownYetShowsWhatChangedWhenFirstReached_data();
    void aGridNotShownYetShowsWhatChangedWhenFirstReached();
};

// The grid's own model over a plain table model, through every change of shape the source
// can make, with the new-row line on and off.
void DataGridTest::gridModelPassesTheItemModelTester()
{
    auto model = modelOf({"nome", "valor"}, {{"Alfa", 1.0}, {"Beta", 2.0}, {"Gama", 3.0}});
    DataGrid grid;
    grid.setModel(model.get());
    // The third column names a field the model lacks, so the grid's model keeps a column the
    // source cannot fill, and the tester must accept that too.
    grid.setColumns({{"Nome", "nome"}, {"Valor", "valor", "Standard"}, {"Sem campo", "nada"}});
    // The tester watches the section table's model, the grid's own layer over the source, not the
    // QStandardItemModel. Every source change below reaches it as signals the tester checks.
    QAbstractItemModel* rows = GridDriver::sectionTable(grid, 0)->model();
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // With the new-row line on, the grid's model has one row more than the source: 3 source rows
    // give 4.
    grid.setAllowAddNew(true);
    QCOMPARE(rows->rowCount(), 4);
    model->insertRow(1);                 // in the middle
    model->appendRow(new QStandardItem); // under the last row, above the new-row line
    // The source now has five rows (Alfa, an empty row, Beta, Gama, another empty row). With the
    // line that makes 6, and the line stays last at index 5.
    QCOMPARE(rows->rowCount(), 6);
    QVERIFY(grid.isAddNewRow(5));
    model->removeRows(0, 2); // Beta, Gama, the empty row
    // Inserting a column shifts the source's fields one place right. Relabelling keeps "nome" and
    // "valor" as their names, so row 1 column 0 still reads Gama and column 1 still reads 3.0,
    // formatted as "3,00".
    model->insertColumn(0);
    model->setHorizontalHeaderLabels({"extra", "nome", "valor"});
    QCOMPARE(grid.cellText(1, 0), QString("Gama"));
    QCOMPARE(grid.cellText(1, 1), QString("3,00"));
    // With three source rows the new-row line sits at index 3. Setting a value there grows the
    // source to 4 rows and pushes the line down to 4.
    QVERIFY(rows->setData(rows->index(3, 0), "Delta")); // the new-row line starts a row
    QCOMPARE(model->rowCount(), 4);
    QVERIFY(grid.isAddNewRow(4));
    grid.setAllowAddNew(false);
    grid.setColumns({{"Nome", "nome"}});
    // clear() empties the source, header labels included, and the grid's model follows it to 0
    // rows.
    model->clear();
    QCOMPARE(rows->rowCount(), 0);
    // Even with no source at all the grid's model keeps 1 column, the one setColumns last gave, so
    // its column count does not come from the source.
    grid.setModel(nullptr);
    QCOMPARE(rows->columnCount(), 1);
}

// A row the source appends with its values while the new-row line shows (an export into the
// workbook sheet a window shows) is announced where it lies, the new-row line moving under it;
// the new-row line it would replace keeps its empty values until then.
void DataGridTest::aRowTheSourceAddsWithValuesGoesAboveTheNewRowLine()
{
    auto model = modelOf({"nome", "valor"}, {{"Alfa", 1.0}, {"Beta", 2.0}, {"Gama", 3.0}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"Nome", "nome"}, {"Valor", "valor", "Standard"}});
    grid.setAllowAddNew(true);
    QTableView* rows = GridDriver::sectionTable(grid, 0);
    rows->setCurrentIndex(rows->model()->index(3, 0)); // the user stands in the new-row line
    QAbstractItemModelTester tester(rows->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Items given as a list fill the new row's columns in one append, so the values are already
    // there when the insertion is announced. The grid must place Delta at 3, move its line to 4
    // and carry the current index along with the line.
    model->appendRow({new QStandardItem("Delta"), new QStandardItem("4")});
    QCOMPARE(grid.cellText(3, 0), QString("Delta"));
    QVERIFY(grid.isAddNewRow(4));
    QCOMPARE(rows->currentIndex().row(), 4);
}

void DataGridTest::themePropertiesShowInThePaintedGrid()
{
    auto model = modelOf({"nome", "valor"}, {{"Alfa", 1.0}, {"Beta", 2.0}, {"Gama", 3.0}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"Nome", "nome"}, {"Valor", "valor", "Standard"}});
    grid.setCaption("Contratos");
    grid.setColumnFooters(true);
    // The footer text is given already formatted, and it is this exact string that the footer
    // shows.
    grid.setColumnFooterText(1, "6,00");
    // Each name is set through the Qt property system, where setProperty returns true only for a
    // property the class declares. A misspelt or undeclared name therefore fails here with the
    // name as the message, and reading it back checks that the getter returns the value set.
    const QList<std::pair<const char*, QVariant>> settings = {
        {"captionBackColor", caption},
        {"captionForeColor", QColor(Qt::white)},
        {"captionBold", true},
        {"headBackColor", heading},
        {"headForeColor", QColor(Qt::black)},
        {"footerBackColor", footer},
        {"footerForeColor", QColor(Qt::black)},
        {"evenRowBackColor", even},
        {"oddRowBackColor", odd},
        {"highlightBackColor", highlight},
        {"highlightForeColor", odd},
        {"deadAreaBackColor", deadArea},
        {"alternatingRowStyle", true},
        {"cellTips", true}};
    for (const auto& [name, value] : settings) {
        QVERIFY2(grid.setProperty(name, value), name);
        QCOMPARE(grid.property(name), value);
    }
    // A column's own heading colour overrides headBackColor for that column only. The grid has
    // only columns 0 and 1 and a single section 0, so column 2 and section 1 are refused with
    // false.
    QVERIFY(grid.setColumnHeadingBackColor(0, ownHeading));
    QCOMPARE(grid.columnHeadingBackColor(0), ownHeading);
    QVERIFY(!grid.setColumnHeadingBackColor(2, ownHeading));    // no such column: skipped
    QVERIFY(!grid.setColumnHeadingBackColor(0, ownHeading, 1)); // no such section
    // The grid is shown before grabbing so that layout and geometry are real, and row 2 is made
    // current so the highlight can be sampled.
    show(grid);
    grid.setCurrentCell(2, 0);

    const QImage image = grid.grab().toImage();
    const auto* captionBar = grid.findChild<QLabel*>("caption");
    QVERIFY(captionBar->isVisible());
    QVERIFY(captionBar->font().bold());
    // Three pixels in from the caption's corner keeps the sample off its edge.
    QCOMPARE(pixel(image, captionBar->geometry().topLeft() + QPoint(3, 3)), caption);
    const QRect valueColumn = grid.columnGeometry(1);
    // Column 1's heading keeps headBackColor, while column 0 shows its own colour.
    QCOMPARE(pixel(image, valueColumn.topLeft() + QPoint(2, 2)), heading);
    QCOMPARE(pixel(image, grid.columnGeometry(0).topLeft() + QPoint(2, 2)), ownHeading);
    // Row 0 counts as even and row 1 as odd. Row 2 is current, so it shows the highlight instead
    // of its band.
    QCOMPARE(pixel(image, blankOf(grid.cellRect(0, 1))), even);
    QCOMPARE(pixel(image, blankOf(grid.cellRect(1, 1))), odd);
    QCOMPARE(pixel(image, blankOf(grid.cellRect(2, 1))), highlight);
    const QRect lastCell = grid.cellRect(2, 1);
    // Twenty pixels below the last row and twenty right of the last column lie where no cell is,
    // and that area paints in deadAreaBackColor; the footer's tail past the columns takes that
    // colour too.
    QCOMPARE(pixel(image, QPoint(lastCell.left() + 1, lastCell.bottom() + 20)), deadArea);
    QCOMPARE(pixel(image, QPoint(valueColumn.right() + 20, grid.cellRect(0, 1).center().y())),
             deadArea);
    const auto* footerBar = grid.findChild<QWidget*>("footer");
    QVERIFY(footerBar->isVisible());
    // The footer's vertical middle, mapped into grid coordinates, where the grabbed image's pixels
    // are.
    const int footerY = footerBar->mapTo(&grid, QPoint(0, footerBar->height() / 2)).y();
    QCOMPARE(pixel(image, QPoint(valueColumn.left() + 2, footerY)), footer);
    QCOMPARE(pixel(image, QPoint(valueColumn.right() + 20, footerY)), deadArea);

    // A row style handler has the last word on a row's look.
    const QColor band(237, 237, 170);
    // Row 1 gets equal fore and back colours, so its text cannot show. Zero ink in its first cell
    // proves the handler's colours win over the alternating band, while row 0 keeps the even
    // colour.
    grid.setRowStyleHandler([&](int, int row, int, platform::grid::CellStyle& style) {
        if (row == 1)
            style.backColor = style.foreColor = band;
    });
    // grab() repaints, so an image taken after the handler is set shows its effect.
    const QImage styled = grid.grab().toImage();
    QCOMPARE(inkIn(styled, grid.cellRect(1, 0), band), 0);
    QCOMPARE(pixel(styled, blankOf(grid.cellRect(0, 1))), even);

    // It is told the cell's column too: one column of a row can stand apart.
    grid.setRowStyleHandler([&](int, int row, int column, platform::grid::CellStyle& style) {
        // Only cell (0, 1) changes; cell (0, 0) in the same row must keep the even band.
        if (row == 0 && column == 1)
            style.backColor = band;
    });
    const QImage oneCell = grid.grab().toImage();
    QCOMPARE(pixel(oneCell, blankOf(grid.cellRect(0, 1))), band);
    QCOMPARE(pixel(oneCell, blankOf(grid.cellRect(0, 0))), even);
}

void DataGridTest::contrastIsTheLuminanceRatio_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    // The expected ratios are (lighter luminance + 0.05) / (darker luminance + 0.05). White, at
    // luminance 1, over black, at 0, gives 1.05 / 0.05 = 21, and equal colours give 1. Pure red,
    // whose relative luminance is 0.2126, gives 1.05 / 0.2626, about 4.0. The order of the two
    // colours does not change the result.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same colour") << QColor(0, 128, 0) << QColor(0, 128, 0) << 1.0;
    QTest::newRow("mid grey on white") << QColor(119, 119, 119) << QColor(Qt::white) << 4.48;
    QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    // odd and even are both near white, so their ratio is only about 1.04.
    QTest::newRow("near-white on cream") << odd << even << 1.04;
}

void DataGridTest::contrastIsTheLuminanceRatio()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    // Values within 0.01 pass, which allows for two-decimal expectations such as 4.48; on failure
    // the actual ratio is printed.
    QVERIFY2(std::abs(contrastRatio(first, second) - ratio) < 0.01,
             qPrintable(QString::number(contrastRatio(first, second))));
}

void DataGridTest::currentRowTextReadsOnTheHighlight_data()
{
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("highlightText");
    QTest::addColumn<QColor>("rowText");
    QTest::addColumn<QColor>("shown");
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // Read row by row, readableOn picks the highlight text colour where it reads on the back.
    // Otherwise it picks the rows' text colour where that reads, and otherwise white on a dark
    // back and black on a light one.
    QTest::newRow("the highlight's own where it reads") << highlight << white << black << white;
    QTest::newRow("the rows' text on a pale highlight") << even << odd << black << black;
    QTest::newRow("white when neither reads on dark")
        << highlight << QColor(50, 70, 170) << QColor(30, 50, 150) << white;
    // Neither the cream highlight text nor white text reads on the pale green, so black is chosen.
    QTest::newRow("black when neither reads on light") << deadArea << even << white << black;
}

void DataGridTest::currentRowTextReadsOnTheHighlight()
{
    QFETCH(QColor, back);
    QFETCH(QColor, highlightText);
    QFETCH(QColor, rowText);
    QFETCH(QColor, shown);
    // The free function is checked first; the grid must then make the same choice from its three
    // settings.
    QCOMPARE(readableOn(back, highlightText, rowText), shown);

    auto model = modelOf({"nome"}, {{"Alfa"}, {"Beta"}});
    DataGrid grid;
    grid.setModel(model.get());
    // The second column's field is absent from the model, so its cells are empty. The current cell
    // set below is therefore framed with no text inside to disturb the check.
    grid.setColumns({{"Nome", "nome"}, {"Outro", "outro"}});
    grid.setHighlightBackColor(back);
    grid.setHighlightForeColor(highlightText);
    grid.setForeColor(rowText);
    // currentRowForeColor is the colour chosen for painting, while highlightForeColor still
    // returns the setting as given.
    QCOMPARE(grid.currentRowForeColor(), shown);
    QCOMPARE(grid.highlightForeColor(), highlightText); // the setting itself stays
    show(grid);
    grid.setCurrentCell(1, 1);

    // The text of the current row is painted in that colour, and the current cell is framed
    // in it.
    const QImage image = grid.grab().toImage();
    const QRect text = grid.cellRect(1, 0);
    // The current row's background may differ from highlightBackColor (see
    // currentRowStandsApartByItsColour), so the test asks for the painted colour rather than
    // assuming it.
    const QColor currentBack = grid.currentRowBackColor();
    QCOMPARE(pixel(image, blankOf(text)), currentBack);
    QVERIFY(inkIn(image, text, currentBack) > 0);
    // Every pixel inside the text cell is collected, because anti-aliasing blends most glyph
    // pixels; the chosen colour need only appear once at full strength.
    QList<QColor> inks;
    for (int y = text.top() + 1; y < text.bottom() - 1; ++y) {
        for (int x = text.left() + 1; x < text.right() - 1; ++x)
            inks.append(image.pixelColor(x, y));
    }
    QVERIFY(inks.contains(shown));
    const QRect current = grid.cellRect(1, 1);
    // The frame is sampled at the left edge and one pixel in from it, at the top edge, and one
    // pixel in from the right and bottom edges.
    for (const QPoint& edge : {QPoint(current.left(), current.center().y()),
                               QPoint(current.left() + 1, current.center().y()),
                               QPoint(current.center().x(), current.top()),
                               QPoint(current.right() - 1, current.center().y()),
                               QPoint(current.center().x(), current.bottom() - 1)})
        QCOMPARE(pixel(image, edge), shown);
    QCOMPARE(inkIn(image, current.adjusted(2, 2, -2, -2), currentBack), 0); // a frame, not a fill
    // Row 0 is not current and keeps the even band, so the frame and colour change touch only the
    // current row.
    QCOMPARE(pixel(image, blankOf(grid.cellRect(0, 1))), grid.evenRowBackColor());
}

void DataGridTest::currentRowStandsApartByItsColour_data()
{
    QTest::addColumn<QColor>("evenRows");
    QTest::addColumn<QColor>("oddRows");
    QTest::addColumn<bool>("alternating");
    QTest::addColumn<QColor>("highlightColour");
    QTest::addColumn<bool>("kept"); // the highlight painted as it is
    // Where the highlight equals a row band, or sits too close to one, the grid must shade it; a
    // highlight distinct from both bands is kept as given.
    QTest::newRow("a colour style's: the even rows' colour")
        << even << odd << true << even << false;
    QTest::newRow("next to the odd rows' colour")
        << even << odd << true << QColor(240, 240, 240) << false;
    QTest::newRow("a highlight of its own") << even << odd << true << highlight << true;
    // Without alternation only the even colour has to stand apart from the current row, so a
    // highlight equal to the odd colour is kept.
    QTest::newRow("the odd rows' colour where rows do not alternate")
        << QColor(Qt::white) << QColor(200, 200, 200) << false << QColor(200, 200, 200) << true;
    // On dark bands an unusable highlight is shaded lighter rather than darker.
    QTest::newRow("dark rows: shaded lighter")
        << QColor(30, 30, 40) << QColor(45, 45, 50) << true << QColor(30, 30, 40) << false;
}

// The current row shows by its colour, not by its marker alone, whatever highlight the theme
// gives; the theme's own setting stays as given.
void DataGridTest::currentRowStandsApartByItsColour()
{
    QFETCH(QColor, evenRows);
    QFETCH(QColor, oddRows);
    QFETCH(bool, alternating);
    QFETCH(QColor, highlightColour);
    QFETCH(bool, kept);

    auto model = modelOf({"nome"}, {{"Alfa"}, {"Beta"}, {"Gama"}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"Nome", "nome"}, {"Outro", "outro"}});
    grid.setEvenRowBackColor(evenRows);
    grid.setOddRowBackColor(oddRows);
    grid.setAlternatingRowStyle(alternating);
    grid.setHighlightBackColor(highlightColour);
    QCOMPARE(grid.highlightBackColor(), highlightColour);
    // currentRowBackColor is the colour the grid paints, and it equals the highlight exactly in
    // the rows marked kept.
    const QColor current = grid.currentRowBackColor();
    QCOMPARE(current == highlightColour, kept);
    // The painted current colour must reach distinctRowContrast against the even band in every
    // case, and against the odd band only when rows alternate.
    for (const QColor& rows : {evenRows, oddRows}) {
        if (alternating || rows == evenRows)
            QVERIFY(contrastRatio(current, rows) >= platform::grid::distinctRowContrast);
    }
    // A light highlight is shaded darker, a dark one lighter.
    const QColor black(Qt::black);
    // A colour counts as light when it contrasts more with black than with white: (240, 240, 240)
    // is light, (30, 30, 40) is not.
    const bool light =
        contrastRatio(highlightColour, black) > contrastRatio(highlightColour, QColor(Qt::white));
    // Shading a light highlight darker lowers its contrast with black, and shading a dark one
    // lighter raises it, so the comparison must equal light.
    if (!kept)
        QCOMPARE(contrastRatio(current, black) < contrastRatio(highlightColour, black), light);

    show(grid);
    grid.setCurrentCell(1, 1);
    const QImage image = grid.grab().toImage();
    // Rows 0 and 2 are even and keep the band; row 1 is current and shows the computed colour.
    QCOMPARE(pixel(image, blankOf(grid.cellRect(1, 0))), current);
    QCOMPARE(pixel(image, blankOf(grid.cellRect(0, 0))), evenRows);
    QCOMPARE(pixel(image, blankOf(grid.cellRect(2, 0))), evenRows);
}

// Rows read again fewer than before leave every section's rows and record selectors as in a
// grid that read the fewer rows first: their count, their places and the scroll range, the
// current row showing.
void DataGridTest::rowsReadAgainFewerShowAsRowsReadFirst()
{
    // One model shrinks from 300 rows to 120 by a reset, and the other has 120 from the start.
    // Both grids are set up alike, with a second section and record selectors, so any difference
    // after the reset comes from the earlier 300 rows.
    RowsReadAgain shrinking(300);
    RowsReadAgain fewer(120);
    DataGrid grid;
    DataGrid readFirst;
    for (const auto& [shown, model] : {std::pair{&grid, &shrinking}, {&readFirst, &fewer}}) {
        shown->setModel(model);
        shown->setColumns({{"Nome", "nome"}});
        shown->addSection("HISTÓRICO", 1);
        shown->setRecordSelectors(true);
        show(*shown);
    }
    QAbstractItemModelTester tester(GridDriver::sectionTable(grid, 0)->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Row 250 lies past the 120 rows that remain after the reset.
    grid.setCurrentCell(250, 0);
    shrinking.readAgain(120);
    // Both grids then go to row 100, so their scroll states can be compared.
    for (DataGrid* shown : {&grid, &readFirst})
        shown->setCurrentCell(100, 0);
    // A zero wait lets posted layout events run before any geometry is read.
    QTest::qWait(0);
    for (const int section : {0, 1}) {
        const QTableView* after = GridDriver::sectionTable(grid, section);
        const QTableView* first = GridDriver::sectionTable(readFirst, section);
        // 120 header sections, equal header lengths and equal scroll ranges mean that no height
        // from the 300 rows remains in either section.
        QCOMPARE(after->verticalHeader()->count(), 120);
        QCOMPARE(after->verticalHeader()->length(), first->verticalHeader()->length());
        QCOMPARE(after->verticalScrollBar()->maximum(), first->verticalScrollBar()->maximum());
        // Row 100, the current one, and row 119, the last, must sit at the same offsets in both
        // grids.
        for (const int row : {100, 119})
            QCOMPARE(after->verticalHeader()->sectionPosition(row),
                     first->verticalHeader()->sectionPosition(row));
        // The current row shows, whichever way the view scrolled to it.
        const int top = after->rowViewportPosition(100);
        // Row 100's top inside the viewport, and rowAt returning 100 there, show that the current
        // row is on screen.
        QVERIFY(top >= 0 && top < after->viewport()->height());
        QCOMPARE(after->rowAt(top), 100);
    }
}

void DataGridTest::sectionsShareTheCurrentRowAndHideAtWeightZero()
{
    QList<QVariantList> rows;
    for (int i = 0; i < 60; ++i)
        rows.append({i, QString("Serviço %1").arg(i), i * 2, i * 3});
    auto model = modelOf({"item", "servico", "quant", "valor"}, rows);
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns(
        {{"Item", "item"}, {"Serviços", "servico"}, {"Quant.", "quant"}, {"Valor", "valor"}});
    grid.setHighlightBackColor(highlight);
    grid.setSectionCaption(0, "DESCRIÇÃO");
    // addSection returns the new section's index; the grid starts with section 0, so the first
    // section added is 1.
    const int history = grid.addSection("HISTÓRICO", 1);
    QCOMPARE(history, 1);
    // Section 0 shows columns 0 and 1, and section 1 shows columns 2 and 3. All four columns exist
    // in both sections and are hidden per section.
    for (int column : {2, 3})
        grid.setColumnVisible(column, false, 0);
    for (int column : {0, 1})
        grid.setColumnVisible(column, false, 1);
    show(grid, {600, 300});

    QTableView* left = GridDriver::sectionTable(grid, 0);
    QTableView* right = GridDriver::sectionTable(grid, 1);
    QVERIFY(left->isColumnHidden(2) && !left->isColumnHidden(0));
    QVERIFY(right->isColumnHidden(0) && !right->isColumnHidden(3));
    // cellRect without a section gives the cell where it is shown, here in section 1, and
    // sectionAt maps that point back to section 1.
    QCOMPARE(grid.sectionAt(grid.cellRect(0, 3).center()), 1);

    // A click in one section moves the current row of both.
    QTest::mouseClick(right->viewport(), Qt::LeftButton, {},
                      right->visualRect(right->model()->index(2, 3)).center());
    // The click in section 1 makes row 2 and column 3 current for the whole grid, and section 0
    // paints its row 2 in the highlight.
    QCOMPARE(grid.currentRow(), 2);
    QCOMPARE(grid.currentColumn(), 3);
    QImage image = grid.grab().toImage();
    QCOMPARE(pixel(image, blankOf(grid.cellRect(2, 0))), highlight);

    // They scroll together.
    right->verticalScrollBar()->setValue(20);
    // Setting section 1's bar moves section 0's bar to the same value, while section 0's own bar
    // stays hidden.
    QCOMPARE(left->verticalScrollBar()->value(), 20);
    QVERIFY(!left->verticalScrollBar()->isVisible());

    // Weight 0 hides a section and leaves its width to the others.
    const int halfWidth = grid.columnGeometry(2).left();
    grid.setSectionWeight(0, 0);
    // A zero wait lets the new layout run.
    QTest::qWait(0);
    QVERIFY(!left->isVisible());
    // Column 0 is shown only in the hidden section, so its geometry is empty.
    QVERIFY(grid.columnGeometry(0).isNull());
    QVERIFY(grid.columnGeometry(2).left() < halfWidth);
    // Weight 1 shows section 0 again, with its caption as it was.
    grid.setSectionWeight(0, 1);
    QVERIFY(left->isVisible());
    QCOMPARE(grid.sectionCaption(0), QString("DESCRIÇÃO"));
}

void DataGridTest::sectionsTakeExactlyTheirWeightsShare_data()
{
    QTest::addColumn<QList<int>>("weights");
    QTest::addColumn<int>("width");
    // Twenty sections: 1400, six of 430, twelve of 0 and 600, for 4580 in all. At width 150 the
    // first share is 150 × 1400 / 4580 ≈ 45.85, each 430 about 14.08 and the last about 19.65. The
    // widths must round to 45 or 46, 14 or 15, and 19 or 20, still add up to 150, and leave the
    // twelve zero-weight sections hidden.
    QList<int> periods{1400};
    for (int period = 1; period <= 18; ++period)
        periods << (period <= 6 ? 430 : 0);
    periods << 600;
    QTest::newRow("six periods wide") << periods << 1697;
    QTest::newRow("six periods narrow") << periods << 150;
    // Width 100 over three equal weights is 33.33 each, so two sections of 33 and one of 34, in
    // some order, is the only exact fill.
    QTest::newRow("thirds that do not divide") << QList<int>{1, 1, 1} << 100;
}

// However narrow the grid, each shown section is its weight's share of the width, to the pixel,
// and the shares fill the width.
void DataGridTest::sectionsTakeExactlyTheirWeightsShare()
{
    QFETCH(QList<int>, weights);
    QFETCH(int, width);
    auto model = modelOf({"a", "b"}, {{1, "x"}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"A", "a"}, {"B", "b"}});
    // Section 0 always exists, so only its weight is set; each further weight adds a section with
    // no caption.
    grid.setSectionWeight(0, weights.at(0));
    for (int section = 1; section < weights.size(); ++section)
        grid.addSection(QString(), weights.at(section));
    show(grid, {width, 200});
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    int filled = 0;
    for (int section = 0; section < weights.size(); ++section) {
        // The table's parent widget is what the test measures as the section's area.
        QWidget* view = GridDriver::sectionTable(grid, section)->parentWidget();
        if (weights.at(section) == 0) {
            QVERIFY(!view->isVisible());
            continue;
        }
        const double share = double(width) * weights.at(section) / total;
        // The width must be within one pixel of the exact share, since widths are whole pixels.
        QVERIFY2(std::abs(view->width() - share) < 1.0,
                 qPrintable(
                     QString("section %1: %2 for %3").arg(section).arg(view->width()).arg(share)));
        // Each shown section starts where the previous shown one ended; hidden ones take no room.
        QCOMPARE(view->x(), filled);
        filled += view->width();
    }
    // The rounded widths fill the grid's width with no pixel left over or overflowing.
    QCOMPARE(filled, width);
}

// A section's sideways scroll is read and set by offset, and its columns move with it.
void DataGridTest::sectionsScrollSidewaysByOffset()
{
    auto model = modelOf({"a", "b", "c"}, {{1, "x", 2}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"A", "a"}, {"B", "b"}, {"C", "c"}});
    grid.addSection(QString(), 1);
    // Three columns of 150 in section 1, 450 in all, cannot fit in its share of a 400-wide grid,
    // so the section can scroll sideways.
    for (int column = 0; column < 3; ++column)
        grid.setColumnWidth(column, 150, 1);
    show(grid, {400, 200});
    QCOMPARE(grid.sectionScrollOffset(1), 0);
    // Column 1's left edge in section 1 before scrolling. A 40-pixel offset must move it to left −
    // 40 and emit columnGeometryChanged.
    const int left = grid.columnGeometry(1, 1).left();
    QSignalSpy moved(&grid, &DataGrid::columnGeometryChanged);
    QVERIFY(grid.setSectionScrollOffset(1, 40));
    QCOMPARE(grid.sectionScrollOffset(1), 40);
    QCOMPARE(grid.columnGeometry(1, 1).left(), left - 40);
    QVERIFY(!moved.isEmpty());
    // Offsets are kept per section, so section 0 stays at 0.
    QCOMPARE(grid.sectionScrollOffset(0), 0);
    // Section 5 does not exist: setting its offset returns false, and reading it gives 0.
    QVERIFY(!grid.setSectionScrollOffset(5, 10));
    QCOMPARE(grid.sectionScrollOffset(5), 0);
}

// Rows of sections side by side at the same heights, whatever differs between the sections (a
// caption on one only, a heading that wraps, a horizontal scroll bar on one) and however the
// rows were scrolled.
void DataGridTest::sectionsKeepTheirRowsLevel()
{
    QList<QVariantList> rows;
    for (int i = 0; i < 200; ++i)
        rows.append({i, QString("Serviço %1").arg(i), i * 2, i * 3, i * 4});
    auto model = modelOf({"item", "servico", "quant", "valor", "total"}, rows);
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"Item", "item"},
                     {"Descrição dos serviços contratados", "servico"},
                     {"Quant.", "quant"},
                     {"Valor", "valor"},
                     {"Total", "total"}});
    grid.setColumnFooters(true);
    // Column 1 is shown only in section 0, so only that section's heading wraps and grows taller.
    grid.setColumnWidth(1, 60); // its heading wraps
    grid.addSection("HISTÓRICO", 2);
    for (int column : {2, 3, 4}) {
        grid.setColumnVisible(column, false, 0);
        // Three columns of 250 need 750 pixels, more than section 1 gets in a 600-wide grid.
        grid.setColumnWidth(column, 250, 1); // wider than the section: it scrolls sideways
    }
    for (int column : {0, 1})
        grid.setColumnVisible(column, false, 1);
    show(grid, {600, 300});
    QTableView* left = GridDriver::sectionTable(grid, 0);
    QTableView* right = GridDriver::sectionTable(grid, 1);

    // What is out of line, if anything.
    const auto misalignment = [&]() -> QString {
        const int top = left->rowAt(0);
        if (top < 0 || right->rowAt(0) != top)
            return QString("first rows %1 and %2").arg(top).arg(right->rowAt(0));
        // The second bound stops at the last row when the view is scrolled to the end.
        for (int row = top; row < top + 12 && row < grid.rowCount(); ++row) {
            const QRect inLeft = grid.cellRect(row, 1, 0);
            const QRect inRight = grid.cellRect(row, 3, 1);
            if (inLeft.top() != inRight.top() || inLeft.height() != inRight.height())
                return QString("row %1 at %2 and %3").arg(row).arg(inLeft.top()).arg(inRight.top());
        }
        // Rows areas of one height scroll as far.
        if (left->viewport()->height() != right->viewport()->height())
            return QString("rows areas %1 and %2 high")
                .arg(left->viewport()->height())
                .arg(right->viewport()->height());
        return QString();
    };
    // Section 1 shows its horizontal bar, and section 0's rows must still line up with it.
    QVERIFY(right->horizontalScrollBar()->isVisible());
    QCOMPARE(misalignment(), QString());
    QVERIFY(left->horizontalScrollBar()->isVisible()); // its rows area as high

    // The wheel over the section without a scroll bar.
    const QPoint over = left->viewport()->rect().center();
    // An angle delta of −360 is three wheel notches of 120 towards the end, so the rows must move
    // off row 0 and section 1 must follow.
    QWheelEvent wheel(over, left->viewport()->mapToGlobal(over), QPoint(), QPoint(0, -360),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(left->viewport(), &wheel);
    QVERIFY(left->rowAt(0) > 0);
    QCOMPARE(misalignment(), QString());

    // Keys in either section, to the last row and back.
    QTest::mouseClick(right->viewport(), Qt::LeftButton, {},
                      grid.cellRect(left->rowAt(0) + 1, 2, 1)
                          .translated(-right->viewport()->mapTo(&grid, QPoint(0, 0)))
                          .center());
    // For the click above, the cell was found in grid coordinates and then translated by the
    // viewport's offset in the grid into the viewport's own coordinates. It lies in section 1,
    // column 2, one row below the top.
    QCOMPARE(grid.currentColumn(), 2);
    // Ctrl+End goes to the last of the 200 rows, which section 0 must show as well.
    QTest::keyClick(right, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid.currentRow(), 199);
    QCOMPARE(misalignment(), QString());
    QVERIFY(left->viewport()->rect().contains(left->visualRect(left->model()->index(199, 1))));
    grid.setCurrentCell(100, 1);
    // This time Page Up from row 100 is pressed in section 0.
    QTest::keyClick(left, Qt::Key_PageUp);
    QCOMPARE(misalignment(), QString());

    // The scroll bar.
    right->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(misalignment(), QString());

    // Resizing, taller, shorter, and wide enough for every column.
    for (const QSize size : {QSize(600, 500), QSize(450, 200), QSize(1400, 300)}) {
        grid.resize(size);
        QCoreApplication::processEvents();
        QCOMPARE(misalignment(), QString());
    }
    QVERIFY(!left->horizontalScrollBar()->isVisible());
    QVERIFY(!right->horizontalScrollBar()->isVisible());

    // A hidden section keeps the size it had, which does not hold the others back, and shown
    // again it takes the rows where the others are.
    grid.resize(600, 500);
    // The section is hidden at 500 high and the grid then shrinks to 250, so the hidden section is
    // the one still holding the old height.
    grid.setSectionWeight(1, 0);
    grid.resize(600, 250);
    QCoreApplication::processEvents();
    QScrollBar* rowsBar = left->verticalScrollBar();
    QVERIFY(rowsBar->isVisible());
    rowsBar->setValue(rowsBar->maximum());
    QCOMPARE(rowsBar->value(), rowsBar->maximum());
    // Shown again, section 1 must join section 0 near the end, past row 150, not back at the top.
    grid.setSectionWeight(1, 2);
    QCoreApplication::processEvents();
    QCOMPARE(misalignment(), QString());
    QVERIFY(left->rowAt(0) > 150);
}

void DataGridTest::mergingJoinsEqualNeighboursAndCanBeSwitchedOff()
{
    auto model = modelOf({"empresa"}, {{"Alfa"}, {"Alfa"}, {"Beta"}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"Empresa", "empresa"}});
    grid.setEvenRowBackColor(even);
    grid.setOddRowBackColor(odd);
    grid.setAlternatingRowStyle(true);
    grid.setHighlightBackColor(highlight);
    show(grid);
    grid.setCurrentCell(2, 0);
    // These rects are reused after merging and unmerging, so the checks below assume the cells
    // stay where they are.
    const QRect first = grid.cellRect(0, 0);
    const QRect second = grid.cellRect(1, 0);
    const QRect third = grid.cellRect(2, 0);

    // Rows 0 and 1 both read Alfa, so they form one run; row 2, Beta, is current and keeps its
    // text on the highlight.
    grid.setColumnMerged(0, true);
    QVERIFY(grid.isColumnMerged(0));
    QImage image = grid.grab().toImage();
    QCOMPARE(inkIn(image, second, even), 0); // no second "Alfa", in the colour of the run
    QVERIFY(inkIn(image, first, even) > 0);
    // The first cell's bottom edge, where a row line would be, shows the run's colour.
    QCOMPARE(pixel(image, QPoint(first.center().x(), first.bottom())), even); // no line between
    QVERIFY(inkIn(image, third, highlight) > 0);

    // A merged cell is edited like any other; a locked one is not.
    QTableView* table = GridDriver::sectionTable(grid, 0);
    // edit() opens an editor only if the cell accepts one; Escape closes it, so the next attempt
    // starts with no editor open.
    table->edit(table->model()->index(1, 0));
    QVERIFY(GridDriver::openEditor(table));
    QTest::keyClick(GridDriver::openEditor(table), Qt::Key_Escape);
    grid.setColumnMerged(0, false);
    // Unmerged but locked, the same cell gets no editor; once unlocked it gets one again.
    grid.setColumnLocked(0, true);
    table->edit(table->model()->index(1, 0));
    QVERIFY(!GridDriver::openEditor(table));
    grid.setColumnLocked(0, false);
    table->edit(table->model()->index(1, 0));
    QVERIFY(GridDriver::openEditor(table));
    QTest::keyClick(GridDriver::openEditor(table), Qt::Key_Escape);

    image = grid.grab().toImage();
    // Unmerged, row 1 shows its own Alfa again, on the odd band.
    QVERIFY(inkIn(image, second, odd) > 0);
    QCOMPARE(pixel(image, blankOf(second)), odd);
}

void DataGridTest::cellsShowTheirColumnFormat()
{
    // The date arrives as ISO text, which the "dd/mm/yyyy" format still shows as 05/03/2024; -1 in
    // the yes/no column means yes.
    auto model = modelOf({"valor", "perc", "data", "qtd", "adt"},
                         {{1500.5, 0.125, "2024-03-05", 1234567.89, -1}});
    DataGrid grid;
    grid.setModel(model.get());
    GridColumn selected("Selecionar", "adt");
    selected.presentation = GridColumn::Presentation::CheckBox;
    // Quant. has no format, so 1234567.89 shows with the locale's comma and no grouping.
    grid.setColumns({{"Valor", "valor", "#,##0.00"},
                     {"%", "perc", "0.00%"},
                     {"Data", "data", "dd/mm/yyyy"},
                     {"Quant.", "qtd"},
                     selected});
    QCOMPARE(grid.cellText(0, 0), QString("1.500,50"));
    QCOMPARE(grid.cellText(0, 1), QString("12,50%"));
    QCOMPARE(grid.cellText(0, 2), QString("05/03/2024"));
    QCOMPARE(grid.cellText(0, 3), QString("1234567,89"));

    show(grid, {700, 200});
    grid.setCurrentCell(0, 0);
    QTableView* table = GridDriver::sectionTable(grid, 0);
    // Numbers are aligned to the right in the rows.
    QVERIFY(table->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    // Opens the cell's editor, selects its text so that typing replaces it, and commits with
    // Return. A QVERIFY here returns only from the lambda.
    const auto typeInto = [&](int column, const QString& text) {
        table->setCurrentIndex(table->model()->index(0, column));
        table->edit(table->currentIndex());
        QLineEdit* editor = GridDriver::openEditor(table);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    // Read with the locale, the dot groups thousands and the comma is the decimal point, giving
    // 2000.25.
    typeInto(0, "2.000,25");
    QCOMPARE(model->index(0, 0).data(), QVariant(2000.25));
    // Read day first: 6/4/24 becomes 6 April 2024.
    typeInto(2, "6/4/24");
    QCOMPARE(model->index(0, 2).data(), QVariant(QDate(2024, 4, 6)));
    typeInto(0, "abc"); // not a number: kept for the row rules to see
    QCOMPARE(model->index(0, 0).data(), QVariant("abc"));
    QCOMPARE(grid.cellText(0, 0), QString("abc"));

    // A click in a yes/no cell turns it over; yes is kept as -1.
    QCOMPARE(grid.cellValue(4), QVariant(-1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 4)).center());
    // The click stores 0, for no.
    QCOMPARE(model->index(0, 4).data(), QVariant(0));
}

void DataGridTest::rowUpdateMayChangeTheRowBeforeItIsWritten()
{
    auto model = modelOf({"empresa", "nrcontr"}, {{"Alfa", "C1"}, {"Beta", "C2"}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"Empresa", "empresa"}, {"NR Contrato", "nrcontr"}});
    show(grid);
    grid.setCurrentCell(0, 0);

    QList<std::pair<int, QString>> updates;
    // rowUpdate runs before the row is written, while that row is still current. The handler
    // records the row and its first column's text, and fills an empty first column, a change that
    // must still reach the model.
    connect(&grid, &DataGrid::rowUpdate, &grid, [&](int row) {
        QCOMPARE(grid.currentRow(), row);
        updates.append({row, grid.cellText(0)});
        if (grid.cellText(0).isEmpty())
            grid.setCellValue(0, "lançar...");
    });
    // cellChanged is watched to see which moves notify.
    QSignalSpy moves(&grid, &DataGrid::cellChanged);

    grid.setCurrentCell(1, 0); // nothing edited: nothing to write
    QVERIFY(updates.isEmpty());
    // The move sends one cellChanged, carrying (0, 0), the cell that was left, not (1, 0).
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.takeFirst(), (QVariantList{0, 0}));

    // Clearing column 0 of row 1 marks the row as edited. Moving away then writes it: the handler
    // sees the empty text, its replacement reaches the model, and row 0 becomes current.
    grid.setCellValue(0, "");
    grid.setCurrentCell(0, 1);
    QCOMPARE(updates, (QList<std::pair<int, QString>>{{1, ""}}));
    QCOMPARE(model->index(1, 0).data(), QVariant("lançar..."));
    QCOMPARE(grid.currentRow(), 0);

    grid.setCurrentCell(0, 0); // same row: no write
    grid.setCellValue(1, "C9");
    // commitRow writes row 0 at once, so moving away afterwards finds nothing left to write.
    QVERIFY(grid.commitRow());
    QCOMPARE(updates.size(), 2);
    QCOMPARE(updates.last().first, 0);
    grid.setCurrentCell(1, 0); // already written
    QCOMPARE(updates.size(), 2);
}

void DataGridTest::typingInTheNewRowLineStartsARow()
{
    auto model = modelOf({"empresa"}, {{"Alfa"}, {"Beta"}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"Empresa", "empresa"}});
    grid.setAllowAddNew(true);
    show(grid);
    QSignalSpy addNew(&grid, &DataGrid::addNew);
    QSignalSpy updates(&grid, &DataGrid::rowUpdate);
    QTableView* table = GridDriver::sectionTable(grid, 0);

    // Two source rows plus the new-row line.
    QCOMPARE(table->model()->rowCount(), 3);
    QVERIFY(grid.isAddNewRow(2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(2, 0)).center());
    QCOMPARE(grid.currentRow(), 2);
    QCOMPARE(model->rowCount(), 2); // standing on the line makes no row
    QTest::keyClick(table, 'G');    // a key opens the editor with it
    QLineEdit* editor = GridDriver::openEditor(table);
    QVERIFY(editor);
    QTest::keyClicks(editor, "ama");
    QTest::keyClick(editor, Qt::Key_Return);
    // Processing events lets the commit, and the row it adds, settle.
    QCoreApplication::processEvents();

    // The line sends one addNew, the source grows to 3 rows with Gama at row 2, and the line moves
    // to 3 while row 2 stays current.
    QCOMPARE(addNew.count(), 1);
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(2, 0).data(), QVariant("Gama"));
    QCOMPARE(grid.currentRow(), 2);
    QVERIFY(grid.isAddNewRow(3));
    // Leaving row 2 writes it, which sends one rowUpdate, for row 2.
    grid.setCurrentCell(0, 0);
    QCOMPARE(updates.count(), 1);
    QCOMPARE(updates.first().first(), QVariant(2));
}

void DataGridTest::headerClickAndCellButtonNotify()
{
    auto model = modelOf({"empresa", "data"}, {{"Alfa", "2024-01-02"}, {"Beta", "2024-02-03"}});
    DataGrid grid;
    grid.setModel(model.get());
    GridColumn date("Data", "data", "Short Date");
    // button gives the column's cells a button, which the clicks below find at the cell's right
    // end.
    date.button = true;
    grid.setColumns({{"Empresa", "empresa"}, date});
    show(grid);
    grid.setCurrentCell(1, 0);
    QSignalSpy headers(&grid, &DataGrid::headerClicked);
    QSignalSpy buttons(&grid, &DataGrid::columnButtonClicked);

    QHeaderView* header = GridDriver::sectionTable(grid, 0)->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    // A click ten pixels into heading 1 sends headerClicked(1).
    QCOMPARE(headers.count(), 1);
    QCOMPARE(headers.first().first(), QVariant(1));
    QCOMPARE(grid.currentRow(), 1); // a heading click does not move the current row

    QTableView* table = GridDriver::sectionTable(grid, 0);
    // Four pixels in from the right edge hits the button. Four pixels in from the left edge falls
    // on the cell's text and notifies nothing.
    const QRect cell = table->visualRect(table->model()->index(1, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(cell.right() - 4, cell.center().y()));
    QCOMPARE(buttons.count(), 1);
    QCOMPARE(buttons.first().first(), QVariant(1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(cell.left() + 4, cell.center().y()));
    QCOMPARE(buttons.count(), 1);
}

void DataGridTest::valueListsOfferTheirItems()
{
    auto model = modelOf({"empresa"}, {{"Alfa"}, {"Beta"}});
    DataGrid grid;
    grid.setModel(model.get());
    GridColumn company("Empresa", "empresa");
    company.presentation = GridColumn::Presentation::ValueList;
    int reads = 0;
    // The source counts its reads, to show when the list asks for its items.
    company.valueSource = [&] {
        ++reads;
        return QStringList{"Alfa", "Beta", "Construtora Gama"};
    };
    grid.setColumns({company});
    show(grid);
    grid.setCurrentCell(1, 0);

    QTableView* table = GridDriver::sectionTable(grid, 0);
    const QRect cell = table->visualRect(table->model()->index(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(cell.right() - 4, cell.center().y()));
    // Among the viewport's combo box children, the visible one is taken as the open list.
    QComboBox* list = nullptr;
    for (QComboBox* open : table->viewport()->findChildren<QComboBox*>())
        list = open->isVisible() ? open : list;
    QVERIFY(list);
    QCOMPARE(reads, 1); // read when it opens, so it shows the data as it stands
    QCOMPARE(list->count(), 3);
    // The list opens on row 1's current value.
    QCOMPARE(list->currentText(), QString("Beta"));
    // The popup is closed, item 2 is chosen, and Return commits it.
    list->hidePopup();
    list->setCurrentIndex(2);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(model->index(1, 0).data(), QVariant("Construtora Gama"));
}

void DataGridTest::typingReplacesAndF2EditsInPlace_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("opening"); // "key": the first key typed; or "F2", "double-click"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    // Columns 0 (plain text) and 1 (value list) both start from "Construtora Beta". Editing in
    // place therefore ends as "Construtora Beta Ltda", a text the list does not offer, and
    // replacing ends as "Zeta".
    for (int column : {0, 1}) {
        const QString kind = column == 0 ? "text" : "value list";
        QTest::addRow("%s: typing replaces", qPrintable(kind)) << column << "key"
                                                               << "Zeta" << QVariant("Zeta");
        QTest::addRow("%s: F2 edits in place", qPrintable(kind))
            << column << "F2"
            << " Ltda" << QVariant("Construtora Beta Ltda");
        QTest::addRow("%s: a double-click edits in place", qPrintable(kind))
            << column << "double-click"
            << " Ltda" << QVariant("Construtora Beta Ltda");
    }
    QTest::newRow("number: typing replaces") << 2 << "key"
                                             << "25" << QVariant(25.0);
    // In place, 1500.0 opens as the text 1500 with the cursor at its end, so typing 5 gives 15005;
    // typing 25 from scratch replaces it and stores 25.
    QTest::newRow("number: F2 edits in place") << 2 << "F2"
                                               << "5" << QVariant(15005.0);
}

// As in a spreadsheet: a key typed into a cell that is not being edited starts its text anew;
// F2 and a double-click keep the text with the cursor at its end.
void DataGridTest::typingReplacesAndF2EditsInPlace()
{
    QFETCH(int, column);
    QFETCH(QString, opening);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);

    auto model = modelOf({"empresa", "fornecedor", "valor"},
                         {{"Construtora Beta", "Construtora Beta", 1500.0}});
    DataGrid grid;
    grid.setModel(model.get());
    GridColumn supplier("Fornecedor", "fornecedor");
    supplier.presentation = GridColumn::Presentation::ValueList;
    supplier.valueItems = {"Construtora Beta", "Zeta"};
    grid.setColumns({{"Empresa", "empresa"}, supplier, {"Valor", "valor"}});
    show(grid);
    grid.activateWindow(); // focus moves only inside the active window
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setCurrentCell(0, column);
    QTableView* table = GridDriver::sectionTable(grid, 0);
    table->setFocus();

    QString rest = typed;
    if (opening == "key") {
        // The first character goes to the table, where it opens the editor holding that character;
        // the rest is typed into the editor.
        QTest::keyClick(table, typed.at(0).toLatin1());
        rest = typed.mid(1);
    } else if (opening == "F2") {
        QTest::keyClick(table, Qt::Key_F2);
    } else {
        // The events of a double-click as the cell receives them.
        const QPoint centre = table->visualRect(table->currentIndex()).center();
        const QPoint global = table->viewport()->mapToGlobal(centre);
        // Press, release, press, double-click, release, each sent straight to the viewport with
        // the buttons held after it, in the order in which a window system delivers a
        // double-click.
        for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                            {QEvent::MouseButtonRelease, Qt::NoButton},
                                            {QEvent::MouseButtonPress, Qt::LeftButton},
                                            {QEvent::MouseButtonDblClick, Qt::LeftButton},
                                            {QEvent::MouseButtonRelease, Qt::NoButton}}) {
            QMouseEvent click(type, centre, global, Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(table->viewport(), &click);
        }
    }
    // However it was opened, the editor must hold the focus inside the viewport, so the rest of
    // the text goes to it.
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && table->viewport()->isAncestorOf(editor));
    QTest::keyClicks(editor, rest);
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(model->index(0, column).data(), stored);
}

// An editor that typing opened commits and moves with Left and Right; after F2 they move its text
// cursor, as an editor F2 opened does.
void DataGridTest::f2InAnEditorTypingOpenedMovesItsTextCursor()
{
    auto model = modelOf({"empresa", "cidade"}, {{"Construtora Beta", "Mariana"}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"Empresa", "empresa"}, {"Cidade", "cidade"}});
    show(grid);
    grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    // Column 1 holds Mariana, and typing starts it anew.
    grid.setCurrentCell(0, 1);
    GridDriver::sectionTable(grid, 0)->setFocus();
    // Each key goes to whatever has the focus: the table at first, then the editor the first key
    // opened.
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    for (const QChar c : QStringLiteral("Ouro"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    // After F2, the two Left presses move the cursor from the end of "Ouro" (position 4) to
    // position 2, so the x lands between "Ou" and "ro", giving "Ouxro". The checks that column 0
    // is unchanged and column 1 is still current rule out Left having committed and moved.
    press(Qt::Key_F2);
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), 'x');
    press(Qt::Key_Return);
    QCOMPARE(model->index(0, 1).data(), QVariant("Ouxro"));
    QCOMPARE(model->index(0, 0).data(), QVariant("Construtora Beta"));
    QCOMPARE(grid.currentColumn(), 1);
}

void DataGridTest::cutTextGetsATip()
{
    const QString longName = "Construtora Alfa de Obras e Serviços Ltda";
    auto model = modelOf({"empresa"}, {{longName}, {"Beta"}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"Empresa", "empresa"}});
    // Sixty pixels cut the long name but leave room for Beta.
    grid.setColumnWidth(0, 60);
    show(grid);
    const QPoint cutCell = grid.cellRect(0, 0).center();
    const QPoint shortCell = grid.cellRect(1, 0).center();

    QCOMPARE(grid.cellTipAt(cutCell), QString()); // tips are off
    grid.setCellTips(true);
    QCOMPARE(grid.cellTipAt(cutCell), longName);
    QCOMPARE(grid.cellTipAt(shortCell), QString());

    QTableView* table = GridDriver::sectionTable(grid, 0);
    const QPoint local = table->viewport()->mapFrom(&grid, cutCell);
    // A ToolTip help event at the cell, as a resting pointer gives, must show the full text.
    QHelpEvent event(QEvent::ToolTip, local, table->viewport()->mapToGlobal(local));
    QCoreApplication::sendEvent(table->viewport(), &event);
    QCOMPARE(QToolTip::text(), longName);
    QToolTip::hideText();

    // At 400 pixels the name fits, so the same point gets no tip.
    grid.setColumnWidth(0, 400);
    QCOMPARE(grid.cellTipAt(cutCell), QString());
}

// A number is never cut, whose remaining digits would read as another number: one wider than its
// cell or footer shows "###" and gives the whole number in its tip, cell tips on or off.
void DataGridTest::numbersTooWideShowAMarkNeverSomeOfTheirDigits()
{
    const QString longName = "Escavação e carga de material de primeira categoria";
    // The huge value, formatted as currency, is far wider than a cell sized for "R$ 1,50".
    auto model =
        modelOf({"servico", "valor"}, {{longName, 24691357802469134000.0}, {"Aterro", 1.5}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"Serviço", "servico"}, {"Valor", "valor", "Currency"}});
    grid.setColumnFooters(true);
    const QString longFooter = "51768,0697674419";
    grid.setColumnFooterText(0, "Total geral do contrato");
    grid.setColumnFooterText(1, longFooter);
    const QString bigValue = grid.cellText(0, 1);
    const QString smallValue = grid.cellText(1, 1);
    QCOMPARE(smallValue, QString("R$ 1,50"));

    // Wide enough for the small value, with the same metrics the grid measures with.
    QTableView* table = GridDriver::sectionTable(grid, 0);
    // The test takes the grid to measure with the table's font and a margin of 3 on each side; the
    // column is made 8 pixels wider than the small value needs.
    const QFontMetrics metrics(table->font());
    const int margins = 2 * 3;
    const int width = metrics.horizontalAdvance(smallValue) + margins + 8;
    // The big value and the long footer must overflow that width while "###" fits inside the
    // margins; otherwise the checks below would prove nothing.
    QVERIFY(metrics.horizontalAdvance(bigValue) > width);
    QVERIFY(metrics.horizontalAdvance(longFooter) > width);
    QVERIFY(metrics.horizontalAdvance("###") < width - margins);
    // The user's own width: the grid widens no column past it to its figures.
    grid.setChosenColumnWidth(0, width);
    grid.setChosenColumnWidth(1, width);
    show(grid);
    grid.setCurrentCell(1, 0);

    const QPoint big = grid.cellRect(0, 1).center();
    const QPoint small = grid.cellRect(1, 1).center();
    // The big number shows the mark and puts its whole text in the tip, even though cell tips are
    // off; the small one shows whole, with no tip.
    QCOMPARE(grid.shownTextAt(big), QString("###"));
    QCOMPARE(grid.cellTipAt(big), bigValue);
    QCOMPARE(grid.shownTextAt(small), smallValue);
    QCOMPARE(grid.cellTipAt(small), QString());
    // Text is cut, and its tip follows the grid's setting.
    const QPoint text = grid.cellRect(0, 0).center();
    // Text is not replaced by a mark: shownTextAt still gives the whole name, and its tip waits
    // until cell tips are turned on.
    QCOMPARE(grid.shownTextAt(text), longName);
    QCOMPARE(grid.cellTipAt(text), QString());

    const auto* footer = grid.findChild<QWidget*>("footer");
    // A point at a column's centre across and the footer's middle down, in grid coordinates.
    const auto footerPoint = [&](int column) {
        return QPoint(grid.columnGeometry(column).center().x(),
                      footer->mapTo(&grid, footer->rect().center()).y());
    };
    // Footers follow the cells' rule: the number becomes ### with a tip, and the text footer shows
    // whole, with a tip only once cell tips are on.
    QCOMPARE(grid.shownTextAt(footerPoint(1)), QString("###"));
    QCOMPARE(grid.cellTipAt(footerPoint(1)), longFooter);
    QCOMPARE(grid.shownTextAt(footerPoint(0)), QString("Total geral do contrato"));
    QCOMPARE(grid.cellTipAt(footerPoint(0)), QString());
    grid.setCellTips(true);
    QCOMPARE(grid.cellTipAt(footerPoint(0)), QString("Total geral do contrato"));
    QCOMPARE(grid.cellTipAt(text), longName);

    // The tips as the pointer rests on the cell and on the footer.
    const QPoint inRows = table->viewport()->mapFrom(&grid, big);
    // Help events as the pointer would send them, first over the rows and then over the footer.
    QHelpEvent overCell(QEvent::ToolTip, inRows, table->viewport()->mapToGlobal(inRows));
    QCoreApplication::sendEvent(table->viewport(), &overCell);
    QCOMPARE(QToolTip::text(), bigValue);
    const QPoint inFooter = footer->mapFrom(&grid, footerPoint(1));
    QHelpEvent overFooter(QEvent::ToolTip, inFooter, footer->mapToGlobal(inFooter));
    // findChild gave a pointer to const, and sendEvent takes a non-const receiver.
    QCoreApplication::sendEvent(const_cast<QWidget*>(footer), &overFooter);
    QCOMPARE(QToolTip::text(), longFooter);
    QToolTip::hideText();

    // Wide enough, the whole number shows.
    grid.setColumnWidth(1, metrics.horizontalAdvance(bigValue) + margins + 8);
    QCOMPARE(grid.shownTextAt(grid.cellRect(0, 1).center()), bigValue);
    QCOMPARE(grid.cellTipAt(grid.cellRect(0, 1).center()), QString());
    QCOMPARE(grid.shownTextAt(footerPoint(1)), longFooter);
}

// Paper has no tips: a number too wide for its column, in a cell, a heading or a footer, prints
// whole in a smaller font, never with some digits cut off under its neighbour.
void DataGridTest::numbersTooWidePrintWholeInASmallerFont()
{
    auto model = modelOf({"servico", "valor"}, {{"Aterro", 1598761.92}, {"Vala", 1.5}});
    DataGrid grid;
    grid.setModel(model.get());
    // The value column's heading is itself a figure, so headings are checked the same way as cells
    // and footers.
    grid.setColumns({{"Serviço", "servico"}, {"1.012.345,66", "valor", "#,##0.00"}});
    grid.setColumnFooters(true);
    grid.setColumnFooterText(0, "Total");
    grid.setColumnFooterText(1, "1.598.763,42");
    grid.setColumnWidth(0, 60);
    // Fifty pixels are less than "1.598.761,92" needs on screen, which the check below makes sure
    // of.
    grid.setColumnWidth(1, 50);
    show(grid);
    const QStringList figures = {"1.012.345,66", "1.598.761,92", "1,50", "1.598.763,42"};
    const QFontMetrics metrics(GridDriver::sectionTable(grid, 0)->font());
    QVERIFY(metrics.horizontalAdvance(figures[1]) > 50);

    // The PDF goes to a temporary folder that is removed when it goes out of scope.
    QTemporaryDir folder;
    const QString pdf = folder.filePath("grade.pdf");
    QPdfWriter writer(pdf);
    QVERIFY(platform::grid::printGrid(grid, writer));
    // Each printed word comes back with its text and its box.
    const QList<PdfWord> words = pdfWords(pdf);
    QStringList faults;
    // A figure fails if it is not found as one whole word, as cut digits would leave it, or if its
    // box meets any other word's box. All faults are gathered, so the message lists every one.
    for (const QString& figure : figures) {
        const auto word = std::find_if(words.begin(), words.end(),
                                       [&figure](const PdfWord& w) { return w.text == figure; });
        if (word == words.end()) {
            faults << figure + " not printed";
            continue;
        }
        for (const PdfWord& other : words)
            if (&other != &*word && other.box.intersects(word->box))
                faults << figure + " over " + other.text;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void DataGridTest::printedFiguresLieInsideTheirColumns_data()
{
    // The figures' width on the screen over their column's, the column's margins included: from
    // room to spare to too wide by a little or by much for the room inside the margins.
    QTest::addColumn<double>("overColumn");
    QTest::newRow("room to spare") << 0.8;
    QTest::newRow("5% narrower than the column") << 0.95;
    QTest::newRow("3% narrower than the column") << 0.97;
    QTest::newRow("as wide as the column") << 1.0;
    QTest::newRow("2% wider") << 1.02;
    QTest::newRow("5% wider") << 1.05;
    QTest::newRow("9% wider") << 1.09;
    QTest::newRow("half again as wide") << 1.5;
}

// On paper a figure in a cell, a heading or a footer lies whole inside its column's box, however
// little too wide for the column it is, between columns of text on either side.
void DataGridTest::printedFiguresLieInsideTheirColumns()
{
    QFETCH(double, overColumn);
    const QStringList figures = {"1.012.345,66", "1.598.761,92", "1,50", "1.598.763,42"};
    auto model = modelOf({"servico", "valor", "obs"},
                         {{"Aterro", 1598761.92, "Vala aberta"}, {"Vala", 1.5, "Sem obs"}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns(
        {{"Serviço", "servico"}, {figures[0], "valor", "#,##0.00"}, {"Observação", "obs"}});
    grid.setColumnFooters(true);
    grid.setColumnFooterText(0, "Total");
    grid.setColumnFooterText(1, figures[3]);
    // Narrow text columns on either side give the figure neighbours to run into.
    grid.setColumnWidth(0, 60);
    grid.setColumnWidth(2, 60);
    show(grid);
    const QFontMetricsF metrics(GridDriver::sectionTable(grid, 0)->font());
    // The column is set to the figure's screen width divided by the ratio. A figure 84 pixels wide
    // at 1.05 gets qRound(80.0) = 80 pixels, 5% too few, while at 0.8 it would get 105.
    grid.setColumnWidth(1, qRound(metrics.horizontalAdvance(figures[1]) / overColumn));

    // The printer records what is drawn instead of producing a file, and figureFaults, checking
    // the figures against the three headings, must find nothing.
    RecordingPrinter printed;
    QVERIFY(platform::grid::printGrid(grid, printed));
    const QStringList faults =
        figureFaults(printed, {"Serviço", figures[0], "Observação"}, figures);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void DataGridTest::columnGeometryFollowsWidthsAndPointLookups()
{
    auto model = modelOf({"nr", "empresa", "valor"}, {{"1", "Alfa", 10.0}, {"2", "Beta", 20.0}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"NR", "nr"}, {"Empresa", "empresa"}, {"Valor", "valor", "Standard"}});
    grid.setColumnFooters(true);
    show(grid, {500, 300});
    QSignalSpy resized(&grid, &DataGrid::columnResized);
    QSignalSpy moved(&grid, &DataGrid::columnGeometryChanged);

    // Column 2 must start exactly 150 pixels past column 1's left edge.
    grid.setColumnWidth(1, 150);
    QCOMPARE(grid.columnGeometry(1).width(), 150);
    QCOMPARE(grid.columnGeometry(2).left(), grid.columnGeometry(1).left() + 150);
    QVERIFY(resized.isEmpty()); // only the user's resizing notifies
    QVERIFY(!moved.isEmpty());

    GridDriver::sectionTable(grid, 0)->horizontalHeader()->resizeSection(1,
                                                                         90); // as the user drags
    // Resizing the header's section, as a drag does, sends columnResized(1) and updates
    // columnWidth.
    QCOMPARE(resized.count(), 1);
    QCOMPARE(resized.first().first(), QVariant(1));
    QCOMPARE(grid.columnWidth(1), 90);
    QCOMPARE(grid.columnGeometry(2).left(), grid.columnGeometry(1).left() + 90);

    const QRect cell = grid.cellRect(1, 2);
    QCOMPARE(grid.columnAt(cell.center()), 2);
    QCOMPARE(grid.rowAt(cell.center()), 1);
    // Three pixels into column 0's heading there is a column but no row. A point 3 pixels from the
    // right edge of the 500-wide grid lies past the last column, so columnAt gives -1 there.
    QCOMPARE(grid.columnAt(grid.columnGeometry(0).topLeft() + QPoint(3, 3)), 0);
    QCOMPARE(grid.rowAt(grid.columnGeometry(0).topLeft() + QPoint(3, 3)), -1); // the heading
    QCOMPARE(grid.columnAt(QPoint(grid.width() - 3, cell.center().y())), -1);

    // A footer's text moves no column: the footer shows it, and no column is laid out again.
    moved.clear();
    // Setting a footer's text must not emit columnGeometryChanged; the spy was cleared first, so
    // only this step counts.
    grid.setColumnFooterText(2, "30,00");
    const auto* footer = grid.findChild<QWidget*>("footer");
    const QPoint footerPoint(grid.columnGeometry(2).center().x(),
                             footer->mapTo(&grid, footer->rect().center()).y());
    QCOMPARE(grid.shownTextAt(footerPoint), QString("30,00"));
    QVERIFY(moved.isEmpty());

    // Headings set together are told to the section's header as one change.
    QSignalSpy headings(GridDriver::sectionTable(grid, 0)->horizontalHeader()->model(),
                        &QAbstractItemModel::headerDataChanged);
    // Both captions arrive in a single headerDataChanged.
    QVERIFY(grid.setColumnCaptions({{0, "Nº"}, {2, "Total"}}));
    QCOMPARE(headings.count(), 1);
    QCOMPARE(grid.shownTextAt(grid.columnGeometry(2).topLeft() + QPoint(3, 3)), QString("Total"));
    QCOMPARE(grid.shownTextAt(grid.columnGeometry(0).topLeft() + QPoint(3, 3)), QString("Nº"));
    QVERIFY(!grid.setColumnCaptions({{1, "Firma"}, {3, "Outra"}})); // no column 3: nothing set
    // Column 1 keeps its caption, which shows that the valid half of the refused request was not
    // applied either.
    QCOMPARE(grid.column(1).caption, QString("Empresa"));
}

// A column shown in two sections at once: its visibility, width, colour, lock and footer are the
// section's own, and hiding it in one leaves it in the other.
void DataGridTest::aColumnShownInTwoSectionsKeepsEachSectionsSettings()
{
    auto model = modelOf({"item", "valor"}, {{"1", 10.5}, {"2", 20}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"Item", "item"}, {"Valor", "valor", "Currency"}});
    grid.setColumnFooters(true);
    grid.addSection("HISTÓRICO", 1);
    // Section 1 hides column 0, while column 1 is shown in both sections with different settings.
    grid.setColumnVisible(0, false, 1);
    grid.setColumnWidth(1, 80, 0);
    grid.setColumnWidth(1, 140, 1);
    grid.setColumnBackColor(1, even, 1);
    grid.setColumnLocked(1, true, 0);
    // The same column gets a different footer text in each section.
    grid.setColumnFooterText(1, "30,5", 0);
    grid.setColumnFooterText(1, "total", 1);
    show(grid, {700, 300});

    QCOMPARE(GridDriver::sectionTable(grid, 0)->columnWidth(1), 80);
    QCOMPARE(GridDriver::sectionTable(grid, 1)->columnWidth(1), 140);
    // Only section 1 has a back colour for the column; section 0 reports an invalid QColor.
    QCOMPARE(grid.columnBackColor(1, 0), QColor());
    QCOMPARE(grid.columnBackColor(1, 1), even);
    QVERIFY(grid.isColumnLocked(1, 0) && !grid.isColumnLocked(1, 1));
    QCOMPARE(grid.columnFooterText(1, 0), QString("30,5"));
    QCOMPARE(grid.columnFooterText(1, 1), QString("total"));
    // Row 1, column 1 holds 20.
    QCOMPARE(grid.cellValue(1, 1), QVariant(20));

    // Hidden in section 0, column 1 stays shown in section 1; shown again, it gets back the width
    // 80 it had.
    grid.setColumnVisible(1, false, 0);
    QVERIFY(GridDriver::sectionTable(grid, 0)->isColumnHidden(1));
    QVERIFY(!GridDriver::sectionTable(grid, 1)->isColumnHidden(1));
    QCOMPARE(grid.columnFooterText(1, 0), QString("30,5")); // kept while hidden
    grid.setColumnVisible(1, true, 0);
    QCOMPARE(GridDriver::sectionTable(grid, 0)->columnWidth(1), 80);

    // Rows put in another order come back as all rows anew: each section keeps its columns.
    model->sort(0, Qt::DescendingOrder);
    // Sorting by item in descending order puts row "2" first, so row 0, column 1 now reads 20, and
    // every per-section width and hidden column survives.
    QCOMPARE(grid.cellValue(0, 1), QVariant(20));
    QCOMPARE(GridDriver::sectionTable(grid, 0)->columnWidth(1), 80);
    QCOMPARE(GridDriver::sectionTable(grid, 1)->columnWidth(1), 140);
    QVERIFY(GridDriver::sectionTable(grid, 1)->isColumnHidden(0));
    QVERIFY(!GridDriver::sectionTable(grid, 0)->isColumnHidden(0));
}

// A key's handler that closes the grid's window and goes on handling events (a message box's
// event loop while the window's close button ends its click) takes the grid away with the
// window: the key ends there.
void DataGridTest::aKeyWhoseHandlerClosesTheWindowEndsWithTheGrid()
{
    auto model = modelOf({"item"}, {{"1"}, {"2"}});
    // The window deletes itself on close and takes the grid, its child, with it, so both are
    // created with new and never deleted here.
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new DataGrid(window);
    grid->resize(400, 250);
    grid->setModel(model.get());
    grid->setColumns({{"Item", "item"}});
    window->resize(420, 300);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // On F1 the handler queues the window's close and then processes events three times while
    // still inside the key's handling, as a message box's loop would.
    connect(grid, &DataGrid::keyPressed, window, [window](int key) {
        if (key != Qt::Key_F1)
            return;
        QTimer::singleShot(0, window, &QWidget::close);
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    });
    QTableView* table = GridDriver::sectionTable(*grid, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 0)).center());
    QTest::keyClick(table, Qt::Key_F2); // a cell editor, whose F1 goes up to the rows
    // The QPointer becomes null once the window is deleted, which is how the test sees that it is
    // gone.
    const QPointer<QWidget> shown(window);
    // F1 goes to the focused editor, and the window must be gone by the time keyPress returns.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_F1);
    QVERIFY(!shown);
}

void DataGridTest::keyMouseAndFocusNotificationsAndRowStyleFetching()
{
    auto model = modelOf({"item"}, {{"1"}, {"2"}});
    // The window owns the grid and the line edit; the line edit is there to take the focus away
    // from the grid.
    QWidget window;
    auto* grid = new DataGrid(&window);
    auto* outside = new QLineEdit(&window);
    outside->move(0, 260);
    grid->resize(400, 250);
    grid->setModel(model.get());
    grid->setColumns({{"Item", "item"}});
    int styled = 0;
    grid->setRowStyleHandler([&](int, int, int, platform::grid::CellStyle&) { ++styled; });
    // While row style fetching is off, painting must not call the handler; once it is turned on, a
    // grab does call it.
    grid->setFetchRowStyle(false);
    window.resize(420, 300);
    window.show();
    window.activateWindow(); // focus moves only inside the active window
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy keys(grid, &DataGrid::keyPressed);
    QSignalSpy mice(grid, &DataGrid::mousePressed);
    QSignalSpy focus(grid, &DataGrid::focusLeft);
    QTableView* table = GridDriver::sectionTable(*grid, 0);

    grid->grab();
    QCOMPARE(styled, 0);
    grid->setFetchRowStyle(true);
    grid->grab();
    QVERIFY(styled > 0);

    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 0)).center());
    // The click sends one mousePressed.
    QCOMPARE(mice.count(), 1);
    table->setFocus();
    // One key with its modifier, as the window system delivers it (QTest may press the Shift
    // key on its own first).
    QKeyEvent shiftUp(QEvent::KeyPress, Qt::Key_Up, Qt::ShiftModifier);
    // keyPressed carries the key and its modifiers, here Up with Shift, sent once.
    QApplication::sendEvent(table, &shiftUp);
    QCOMPARE(keys.count(), 1);
    QCOMPARE(keys.first().at(0).toInt(), int(Qt::Key_Up));
    QCOMPARE(keys.first().at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);

    QTest::keyClick(table, Qt::Key_F2); // the cell editor is inside the grid
    QCOMPARE(focus.count(), 0);
    // Moving the focus to the outside line edit sends focusLeft exactly once.
    outside->setFocus();
    QCOMPARE(focus.count(), 1);
}

void DataGridTest::aGridNotShownYetShowsWhatChangedWhenFirstReached_data()
{
    QTest::addColumn<FirstReach>("reach");
    QTest::newRow("its tab chosen") << FirstReach::TabChosen;
    QTest::newRow("its section's table") << FirstReach::SectionTable;
    QTest::newRow("a column's place") << FirstReach::ColumnPlace;
}

// A grid in a tab not chosen yet is built whole but meets its model only when first shown or
// reached: rows, columns and the current row changed meanwhile must all be there.
void DataGridTest::aGridNotShownYetShowsWhatChangedWhenFirstReached()
{
    QFETCH(FirstReach, reach);
    auto model = modelOf({"nr", "empresa", "valor"}, {{"1", "Alfa", 10.0}, {"2", "Beta", 20.0}});
    QTabWidget tabs;
    tabs.addTab(new QLabel("first"), "Primeira");
    // The grid goes into the second tab, so showing the tab widget leaves the grid hidden.
    auto* grid = new DataGrid;
    tabs.addTab(grid, "Segunda");
    grid->setModel(model.get());
    grid->setColumns({{"NR", "nr"}, {"Empresa", "empresa"}, {"Valor", "valor", "Standard"}});
    grid->addSection("HISTÓRICO", 1);
    tabs.resize(600, 300);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    // The tabs are shown but the grid is hidden, so its sections are not yet attached to the
    // model.
    QVERIFY(!grid->hasAttachedSections());

    // Written while the grid is hidden.
    model->appendRow({new QStandardItem("3"), new QStandardItem("Gama"), new QStandardItem("30")});
    // A third row, column 1 hidden and column 2 widened in section 1, and a current cell of (2, 2)
    // are all given before the sections attach.
    grid->setColumnVisible(1, false, 1);
    grid->setColumnWidth(2, 130, 1);
    grid->setCurrentCell(2, 2);
    // Each variant reaches the grid in a different way, and every one of them must attach the
    // sections.
    if (reach == FirstReach::TabChosen)
        tabs.setCurrentIndex(1);
    else if (reach == FirstReach::SectionTable)
        GridDriver::sectionTable(*grid, 1);
    else
        grid->columnGeometry(2, 1);

    QVERIFY(grid->hasAttachedSections());
    // The tab is chosen in every variant, so the tables are shown for the checks.
    tabs.setCurrentIndex(1);
    for (int section : {0, 1}) {
        QTableView* table = GridDriver::sectionTable(*grid, section);
        // Both sections show 3 rows and 3 columns with row 2 current, and column 1 is hidden only
        // in section 1.
        QCOMPARE(table->model()->rowCount(), 3);
        QCOMPARE(table->horizontalHeader()->count(), 3);
        QCOMPARE(table->currentIndex().row(), 2);
        QCOMPARE(table->isColumnHidden(1), section == 1);
    }
    QCOMPARE(GridDriver::sectionTable(*grid, 1)->columnWidth(2), 130);
    QCOMPARE(grid->columnGeometry(2, 1).width(), 130);
    QCOMPARE(grid->cellText(2, 1), QString("Gama"));
    // Column 1 stays shown in section 0, so its cell there has a valid rect.
    QVERIFY(grid->cellRect(2, 1, 0).isValid());
}

} // namespace grid_data_grid

SERVENTA_TEST_WIDGETS_MAIN(grid_data_grid, DataGridTest)
#include "tst_data_grid.moc"
