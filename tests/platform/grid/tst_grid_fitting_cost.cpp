#include "TestMain.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataControlModel.h"
#include "platform/grid/DataGrid.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// A grid that fits its figures measures what a change of its rows brings, not the rows it holds:
// what it costs grows with the rows changed, never with the sheet.

namespace grid_fitting_cost {

using platform::db::Database;
using platform::db::DataControl;
using platform::grid::DataControlModel;
using platform::grid::DataGrid;
using platform::grid::GridColumn;

namespace {

constexpr int rowCount = 40; // half planned ("P"), half realized ("R")
constexpr int quantityColumn = 2;

bool runSql(const QString& path, const QStringList& statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fitting");
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        for (const QString& sql : statements)
            ok = ok && query.exec(sql);
    }
    QSqlDatabase::removeDatabase("fitting");
    return ok;
}

QStringList activityRows()
{
    QStringList statements{"CREATE TABLE ativ (item TEXT, un TEXT, qtd REAL)"};
    for (int row = 0; row < rowCount; ++row)
        statements.append(QStringLiteral("INSERT INTO ativ VALUES ('%1', '%2', %3)")
                              .arg(rowCount - row)
                              .arg(row % 2 == 0 ? "P" : "R")
                              .arg(row + 1));
    return statements;
}

} // namespace

class GridFittingCostTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<DataControl> control;
    std::unique_ptr<DataGrid> grid;

    QString path() const { return dir->filePath("ativ.mdb"); }

    QList<qint64> rowidsOf(const QList<int>& rows) const
    {
        QList<qint64> rowids;
        for (const int row : rows)
            rowids.append(control->rowidAt(row));
        return rowids;
    }

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(runSql(path(), activityRows()));
        platform::db::OpenError error;
        const Database database = Database::open(path(), {}, &error);
        QVERIFY2(database.isOpen(), qPrintable(error.detail));
        control = std::make_unique<DataControl>();
        QVERIFY(control->setDatabase(database));
        QVERIFY(control->setTable("ativ"));
        grid = std::make_unique<DataGrid>();
        grid->setModel(new DataControlModel(control.get(), grid.get()));
        grid->setColumns({{"Item", "item"},
                          {"Un", "un"},
                          GridColumn("Quant.", "qtd", "#,##0.00", GridColumn::Holds::Quantity)});
        grid->fitNumberColumns();
        QCOMPARE(grid->figureCellsMeasured(), rowCount); // the one figure column, every row
    }

    void cleanup()
    {
        grid.reset();
        control.reset();
    }

    // Each change, and the cells it measures: the rows it brought that were not shown.
    void changeMeasuresItsOwnRows_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("measured");
        QTest::addColumn<bool>("reset");
        QTest::newRow("sort") << "sort" << 0 << true;
        QTest::newRow("sort back to stored order") << "sort back" << 0 << true;
        QTest::newRow("filter") << "filter" << 0 << true;
        QTest::newRow("filter taken off") << "unfilter" << rowCount / 2 << true;
        QTest::newRow("rows deleted in two runs") << "delete" << 0 << false;
        QTest::newRow("two rows appended") << "append" << 2 << false;
        QTest::newRow("file changed by another program") << "other writer" << rowCount << true;
    }

    void changeMeasuresItsOwnRows()
    {
        QFETCH(QString, change);
        QFETCH(int, measured);
        QFETCH(bool, reset);
        if (change == "sort back")
            QVERIFY(control->setOrder({"item"}));
        if (change == "unfilter")
            QVERIFY(control->setQuery("ativ", "WHERE un = ? ORDER BY rowid", {"P"}));
        const qint64 before = grid->figureCellsMeasured();
        QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
        QSignalSpy removals(grid->model(), &QAbstractItemModel::rowsRemoved);
        if (change == "sort") {
            QVERIFY(control->setOrder({"item"}));
        } else if (change == "sort back") {
            QVERIFY(control->setOrder({}));
        } else if (change == "filter") {
            QVERIFY(control->setQuery("ativ", "WHERE un = ? ORDER BY rowid", {"P"}));
            QCOMPARE(control->recordCount(), rowCount / 2);
        } else if (change == "unfilter") {
            QVERIFY(control->setTable("ativ"));
        } else if (change == "delete") {
            const QList<qint64> going = rowidsOf({3, 4, 5, 20});
            Database file = control->database();
            QVERIFY(file.inTransaction([&] {
                return std::all_of(going.cbegin(), going.cend(),
                                   [&](qint64 rowid) { return file.deleteRow("ativ", rowid); });
            }));
            control->forgetRows(going);
            QCOMPARE(removals.size(), 2); // rows 20, then 3 to 5
            QCOMPARE(grid->rowCount(), rowCount - 4);
        } else if (change == "append") {
            QVERIFY(control->appendRows({{{"item", "41"}, {"un", "P"}, {"qtd", 7}},
                                         {{"item", "42"}, {"un", "R"}, {"qtd", 8}}}));
        } else if (change == "other writer") {
            QVERIFY(runSql(path(), {"UPDATE ativ SET qtd = 5 WHERE rowid = 1"}));
            QVERIFY(control->refresh());
        }
        QCOMPARE(grid->figureCellsMeasured() - before, measured);
        QCOMPARE(resets.size(), reset ? 1 : 0);
    }

    // A written row is measured alone, and a wider figure in it widens its column; a delete
    // leaves the column as wide as it was.
    void writtenFigureWidensItsColumn()
    {
        const QString wide = QStringLiteral("123.456.789.012,50");
        const int needed = QFontMetrics(grid->font()).horizontalAdvance(wide);
        QVERIFY(grid->columnWidth(quantityColumn) < needed);
        const qint64 before = grid->figureCellsMeasured();
        QVERIFY(control->moveTo(7));
        control->setValue("qtd", 123456789012.5);
        QVERIFY(control->update());
        QCOMPARE(grid->cellText(7, quantityColumn), wide);
        const qint64 measured = grid->figureCellsMeasured() - before;
        QVERIFY2(measured >= 1 && measured <= 3, qPrintable(QString::number(measured)));
        const int widened = grid->columnWidth(quantityColumn);
        QVERIFY(widened >= needed);

        QVERIFY(control->deleteCurrent());
        QCOMPARE(grid->columnWidth(quantityColumn), widened);
    }
};

} // namespace grid_fitting_cost

SERVENTA_TEST_WIDGETS_MAIN(grid_fitting_cost, GridFittingCostTest)
#include "tst_grid_fitting_cost.moc"
