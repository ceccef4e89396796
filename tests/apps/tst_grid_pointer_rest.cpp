#include "ActivitySheetFixture.h"
#include "DiaryFixture.h"
#include "MeasurementSheetFixture.h"
#include "SheetSamples.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "apps/serventa/SuiteWindows.h"
#include "measurement/MeasurementSheet.h"
#include "measurement_control/ControlWindows.h"
#include "platform/grid/DataGrid.h"
#include "programming/ProgrammingWindows.h"
#include "shell/WindowKinds.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>

namespace tst_grid_pointer_rest {

namespace {

// A place where the pointer rests, in the coordinates of a widget of the window.
struct Place {
    QString name;
    QWidget* widget;
    QPoint at;
};

QPoint middleOf(const QRect& rect)
{
    return rect.center();
}

// Every kind of place over a view: a cell, the empty area below the rows and right of the
// columns, each heading and the space after the last, the row markers and the area under them,
// and the corner between the headings.
QList<Place> placesOver(QAbstractItemView& view)
{
    QList<Place> places;
    QWidget* rows = view.viewport();
    const QAbstractItemModel* model = view.model();
    if (model && model->rowCount() > 0 && model->columnCount() > 0) {
        const QRect cell = view.visualRect(model->index(0, 0));
        if (cell.isValid() && rows->rect().intersects(cell))
            places.append({QStringLiteral("cell"), rows, middleOf(cell & rows->rect())});
    }
    places.append({QStringLiteral("below the rows"), rows, QPoint(2, rows->height() - 2)});
    places.append({QStringLiteral("right of the columns"), rows, QPoint(rows->width() - 2, 2)});
    places.append({QStringLiteral("bottom right corner"), rows,
                   QPoint(rows->width() - 2, rows->height() - 2)});
    auto* table = qobject_cast<QTableView*>(&view);
    if (!table)
        return places;
    QHeaderView* headings = table->horizontalHeader();
    if (headings->isVisible()) {
        for (int column = 0; column < headings->count(); ++column) {
            if (headings->isSectionHidden(column))
                continue;
            const int left = headings->sectionViewportPosition(column);
            const int x = left + headings->sectionSize(column) / 2;
            if (x >= 0 && x < headings->viewport()->width())
                places.append({QStringLiteral("heading %1").arg(column), headings->viewport(),
                               QPoint(x, headings->height() / 2)});
        }
        places.append({QStringLiteral("after the last heading"), headings->viewport(),
                       QPoint(headings->viewport()->width() - 2, headings->height() / 2)});
    }
    QHeaderView* markers = table->verticalHeader();
    if (markers->isVisible()) {
        places.append({QStringLiteral("first row marker"), markers->viewport(),
                       QPoint(markers->width() / 2, 2)});
        places.append({QStringLiteral("under the row markers"), markers->viewport(),
                       QPoint(markers->width() / 2, markers->viewport()->height() - 2)});
        places.append({QStringLiteral("corner"), table, QPoint(1, 1)});
    }
    return places;
}

// The places a data grid adds around its sections: its caption, footers and what lies outside
// every section.
QList<Place> placesAround(platform::grid::DataGrid& grid)
{
    QList<Place> places;
    for (QWidget* footer : grid.findChildren<QWidget*>(QStringLiteral("footer"))) {
        if (!footer->isVisible())
            continue;
        for (const int x : {2, footer->width() / 2, footer->width() - 2})
            places.append(
                {QStringLiteral("footer at %1").arg(x), footer, QPoint(x, footer->height() / 2)});
    }
    places.append({QStringLiteral("grid's top left"), &grid, QPoint(1, 1)});
    places.append({QStringLiteral("grid's bottom right"), &grid,
                   QPoint(grid.width() - 1, grid.height() - 1)});
    return places;
}

// The pointer comes to the place and rests there: the move reaches the widget under it, and
// then the tooltip question, which goes up to its parents until one answers.
void rest(const Place& place)
{
    QWidget* window = place.widget->window();
    const QPoint inWindow = place.widget->mapTo(window, place.at);
    QWidget* under = window->childAt(inWindow);
    if (!under)
        under = window;
    const QPoint local = under->mapFrom(window, inWindow);
    QTest::mouseMove(under, local);
    QHelpEvent help(QEvent::ToolTip, local, under->mapToGlobal(local));
    QApplication::sendEvent(under, &help);
    QToolTip::hideText();
}

// Rests the pointer everywhere over every grid the window shows; the names of the places. What
// a resting pointer changed of a grid's rows or current cell goes into `changed`.
QStringList restOverGrids(QWidget& window, const QString& kind, QStringList& changed)
{
    QStringList rested;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!view->isVisible())
            continue;
        const QAbstractItemModel* model = view->model();
        const int rows = model ? model->rowCount() : 0;
        const QModelIndex current = view->currentIndex();
        for (const Place& place : placesOver(*view)) {
            rest(place);
            rested << QStringLiteral("%1 %2: %3").arg(kind, view->objectName(), place.name);
        }
        if ((model && model->rowCount() != rows) || view->currentIndex() != current)
            changed << QStringLiteral("%1 %2: row %3 to %4")
                           .arg(kind, view->parentWidget()->objectName())
                           .arg(current.row())
                           .arg(view->currentIndex().row());
    }
    for (platform::grid::DataGrid* grid : window.findChildren<platform::grid::DataGrid*>()) {
        if (!grid->isVisible())
            continue;
        const int rows = grid->rowCount();
        for (const Place& place : placesAround(*grid)) {
            rest(place);
            rested << QStringLiteral("%1 %2: %3").arg(kind, grid->objectName(), place.name);
        }
        if (grid->rowCount() != rows)
            changed << QStringLiteral("%1 %2").arg(kind, grid->objectName());
    }
    return rested;
}

// The kinds of the registry whose windows show a grid, as each is shown first.
QStringList kindsWithGrids(platform::WindowRegistry& windows, QStringList& rested,
                           QStringList& changed)
{
    QStringList withGrids;
    for (const QString& kind : windows.kinds()) {
        windows.show(kind);
        QWidget* window = windows.loaded(kind);
        if (!window || !QTest::qWaitForWindowExposed(window))
            continue;
        QCoreApplication::processEvents(); // what the window does once shown
        QStringList places = restOverGrids(*window, kind, changed);
        // The grids of the other pages, each page clicked as a user does.
        for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
            for (int page = 0; page < pages->count(); ++page) {
                if (!pages->isVisible() || !pages->isTabEnabled(page) ||
                    page == pages->currentIndex())
                    continue;
                QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                                  pages->tabBar()->tabRect(page).center());
                places << restOverGrids(*window, kind, changed);
            }
        }
        if (!places.isEmpty())
            withGrids << kind;
        rested << places;
    }
    return withGrids;
}

// A title row and a planned and realized row of its service.
const QStringList activityRows = {
    QStringLiteral("INSERT INTO med (Item, \"Serviços\", Un) VALUES ('01', 'Fundações', '_'), "
                   "('01.01', 'Forma', 'P'), ('01.01', 'Forma', 'R')")};

} // namespace

// A pointer resting anywhere over a grid shows a tip or none and changes nothing: over a cell,
// over the empty area under the last row or right of the last column, over the headings, the
// row markers and the footers, and outside every section.
class GridPointerRestTest : public QObject {
    Q_OBJECT
  private slots:
    void suiteGridsTakeARestingPointer();
    void diaryGridsTakeARestingPointer();
    void sheetGridsTakeARestingPointer_data();
    void sheetGridsTakeARestingPointer();
    void measurementSheetWithRowsTakesARestingPointer();
};

void GridPointerRestTest::suiteGridsTakeARestingPointer()
{
    SuiteFixture fixture(serventa::registerSuiteWindows);
    QVERIFY(fixture.isValid());
    QStringList rested;
    QStringList changed;
    const QStringList withGrids = kindsWithGrids(fixture.windows(), rested, changed);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u'\n')));
    using namespace shell::kinds;
    // The contracts window's pages, the register, the sheets, the chart window's data and the
    // record transfer windows.
    for (const QString& kind :
         {Contracts, Register, QuantitySheet, PercentageSheet, MeasurementControl, Programming,
          DocumentsSheet, ChartGenerator, QStringLiteral("Excel10"), QStringLiteral("Excel2")})
        QVERIFY2(withGrids.contains(kind), qPrintable(withGrids.join(u' ')));
    // The places of one grid cell by cell: with rows a cell among them, without none.
    QVERIFY2(rested.filter(QStringLiteral(": below the rows")).size() >= withGrids.size(),
             qPrintable(rested.join(u'\n')));
    fixture.windows().closeAll();
    QCOMPARE(fixture.prompt().pending(), 0);
}

void GridPointerRestTest::diaryGridsTakeARestingPointer()
{
    DiaryFixture diary;
    QVERIFY(diary.isValid());
    diary.start();
    QStringList rested;
    QStringList changed;
    const QStringList withGrids = kindsWithGrids(diary.program().windows(), rested, changed);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u'\n')));
    // The supplier book.
    QVERIFY2(withGrids.contains(QStringLiteral("agen")), qPrintable(withGrids.join(u' ')));
    QCOMPARE(diary.prompt().pending(), 0);
}

void GridPointerRestTest::sheetGridsTakeARestingPointer_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("rows");
    for (const QString& kind : {shell::kinds::MeasurementControl, shell::kinds::Programming}) {
        QTest::addRow("%s without rows", qPrintable(kind)) << kind << QStringList();
        QTest::addRow("%s with rows", qPrintable(kind)) << kind << activityRows;
    }
}

void GridPointerRestTest::sheetGridsTakeARestingPointer()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, rows);
    const bool control = kind == shell::kinds::MeasurementControl;
    SheetOnAFile sheet(
        control ? ActivitySheetFixture::Setup{measurement_control::registerControlWindows, kind,
                                              QStringLiteral("sistema/medic.kvt"),
                                              QStringLiteral("ControleMedições/c.mdb")}
                : ActivitySheetFixture::Setup{programming::registerProgrammingWindows, kind,
                                              QStringLiteral("sistema/programacao.kvt"),
                                              QStringLiteral("Programações/p.mdb")});
    QVERIFY(sheet.showSheet());
    QVERIFY(!sheet.bindFile(QStringList{QStringLiteral("DELETE FROM med")} + rows).isEmpty());
    auto* grid = sheet.window().findChild<platform::grid::DataGrid*>(QStringLiteral("TDBGrid1"));
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), rows.isEmpty() ? 0 : 3);
    QStringList changed;
    const QStringList rested = restOverGrids(sheet.window(), kind, changed);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u'\n')));
    QVERIFY(!rested.filter(QStringLiteral(": below the rows")).isEmpty());
    QCOMPARE(sheet.closeSheet(), 0);
}

void GridPointerRestTest::measurementSheetWithRowsTakesARestingPointer()
{
    MeasurementSheetFixture sheets;
    const QString file = sheets.makeFile(QStringLiteral("Medição pousada.mdb"), sampleMeasurement);
    QVERIFY(!file.isEmpty());
    measurement::MeasurementSheet* sheet = sheets.open(measurement::SheetMode::Quantity);
    QVERIFY(sheet);
    sheets.openFile(*sheet, file);
    QVERIFY(sheet->windowTitle().contains(QStringLiteral("Medição pousada.mdb")));
    QStringList changed;
    const QStringList rested = restOverGrids(*sheet, shell::kinds::QuantitySheet, changed);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u'\n')));
    QVERIFY(!rested.filter(QStringLiteral(": cell")).isEmpty());
    QCOMPARE(sheets.prompt().pending(), 0);
}

} // namespace tst_grid_pointer_rest

SERVENTA_TEST_WIDGETS_MAIN(tst_grid_pointer_rest, GridPointerRestTest)
#include "tst_grid_pointer_rest.moc"
