#include "ActivitySheetFixture.h"
#include "GridDriver.h"
#include "TestMain.h"
#include "files/ControlFile.h"
#include "measurement_control/ControlSheet.h"
#include "measurement_control/ControlWindows.h"
#include "platform/grid/DataGrid.h"

#include <QAccessible>
#include <QPointer>
#include <QTableView>
#include <QTest>

namespace tst_control_reader {

using platform::grid::DataGrid;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int sheetRows = 600; // the same walk, shorter: the sanitizers slow every read tenfold
#else
constexpr int sheetRows = 4100;
#endif
constexpr int titleEvery = 10; // a title row, then nine services

// The rows of a large control: "Título n" rows of kind "_" between "Serviço n" rows of kind "P".
QString largeControlRows()
{
    return QStringLiteral(
               "INSERT INTO med (Item, \"Serviços\", Un) "
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
               "SELECT printf('%04d', i), CASE WHEN i % %2 = 0 THEN 'Título ' ELSE 'Serviço ' "
               "END || i, CASE WHEN i % %2 = 0 THEN '_' ELSE 'P' END FROM n")
        .arg(sheetRows - 1)
        .arg(titleEvery);
}

QString expectedService(int row)
{
    return (row % titleEvery == 0 ? QStringLiteral("Título ") : QStringLiteral("Serviço ")) +
           QString::number(row);
}

} // namespace

// A screen reader that went through every row of a large control sheet: the sheet makes one
// accessible cell per cell read and keeps the cells of what it shows, not of every row read,
// and a title's deletion or the sheet's close leaves no more of them.
class ControlReaderTest : public QObject, public ActivitySheetFixture {
    Q_OBJECT

  public:
    ControlReaderTest()
        : ActivitySheetFixture({measurement_control::registerControlWindows,
                                QStringLiteral("medic"), QStringLiteral("sistema/medic.kvt"),
                                QStringLiteral("ControleMedições/c.mdb")})
    {
    }

  private:
    // Reads every cell the section shows of every row as a reader walking the table does: its
    // name, state and place and its row marker, then the cell asked for again (a reader goes
    // back to the cell it reads) and its column heading. The ids of the cells read go into
    // `read`; the cells the second ask made anew, rather than handing back the cell being read,
    // are counted in `madeAgain`.
    void readEveryRow(QTableView& table, int section, QList<QAccessible::Id>& read, int& madeAgain)
    {
        QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(&table);
        QVERIFY(rows && rows->tableInterface());
        QAccessibleTableInterface* cells = rows->tableInterface();
        const DataGrid& grid = sheet->grid();
        // The rows and the new-row line under them.
        QCOMPARE(cells->rowCount(), sheetRows + (grid.allowAddNew() ? 1 : 0));
        for (int row = 0; row < cells->rowCount(); ++row) {
            for (int column = 0; column < cells->columnCount(); ++column) {
                if (!grid.isColumnVisible(column, section))
                    continue;
                QAccessibleInterface* cell = cells->cellAt(row, column);
                QVERIFY(cell);
                const QAccessible::Id id = QAccessible::uniqueId(cell);
                const bool services = column == files::controlFile::services;
                if (services && row < sheetRows)
                    QCOMPARE(cell->text(QAccessible::Name), expectedService(row));
                QVERIFY(!cell->state().invalid);
                const QRect shownAt = cell->rect();
                if (row == 0) { // in view: where the user sees it on the screen
                    const QRect place = table.visualRect(table.model()->index(row, column));
                    QCOMPARE(shownAt,
                             QRect(table.viewport()->mapToGlobal(place.topLeft()), place.size()));
                }
                const QList<QAccessibleInterface*> marker =
                    cell->tableCellInterface()->rowHeaderCells();
                QCOMPARE(marker.size(), 1);
                QCOMPARE(marker.first()->text(QAccessible::Name), QString::number(row + 1));

                QAccessibleInterface* again = cells->cellAt(row, column);
                madeAgain += QAccessible::uniqueId(again) == id ? 0 : 1;
                const QList<QAccessibleInterface*> heading =
                    again->tableCellInterface()->columnHeaderCells();
                QCOMPARE(heading.size(), 1);
                if (services)
                    QCOMPARE(heading.first()->text(QAccessible::Name), QStringLiteral("Serviços"));
                read.append(id);
            }
        }
    }
    static int stillLive(const QList<QAccessible::Id>& ids)
    {
        int live = 0;
        for (const QAccessible::Id id : ids)
            live += QAccessible::accessibleInterface(id) ? 1 : 0;
        return live;
    }

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init() { QVERIFY(showSheet()); }
    void cleanup() { QCOMPARE(closeSheet(), 0); }

    void aReadSheetStaysQuick_data()
    {
        QTest::addColumn<bool>("closing"); // false: the first title is deleted
        QTest::newRow("title deleted") << false;
        QTest::newRow("sheet closed") << true;
    }
    void aReadSheetStaysQuick()
    {
        QFETCH(bool, closing);
        QVERIFY(!bindFile({largeControlRows()}).isEmpty());
        DataGrid& grid = sheet->grid();
        QCOMPARE(grid.rowCount(), sheetRows);
        QTableView* table = GridDriver::sectionTable(grid, 0);
        QList<QAccessible::Id> read;
        int madeAgain = 0;
        readEveryRow(*table, 0, read, madeAgain);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(read.size() >= sheetRows, qPrintable(QString::number(read.size())));
        // One cell made per cell read: the cell being read stays while its marker is read.
        QCOMPARE(madeAgain, 0);
        // What the section shows and a few more cells at most; not every row read.
        const int live = stillLive(read);
        QVERIFY2(live < 2000, qPrintable(QString::number(live)));

        if (closing) {
            const QPointer<QWidget> closed = sheet;
            QVERIFY(fixture->windows().close(QStringLiteral("medic")));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(closed.isNull());
        } else {
            GridDriver::clickCell(grid, 0, 0, 2);
            QCOMPARE(grid.currentRow(), 0);
            fixture->prompt().answer(platform::PromptAnswer::Ok);
            click(QStringLiteral("excluirlinha"));
            QCOMPARE(grid.rowCount(), sheetRows - 1);
            QCOMPARE(grid.cellText(0, 2), expectedService(1));
        }
        QVERIFY(stillLive(read) <= live);
    }
};

} // namespace tst_control_reader

SERVENTA_TEST_WIDGETS_MAIN(tst_control_reader, ControlReaderTest)
#include "tst_control_reader.moc"
