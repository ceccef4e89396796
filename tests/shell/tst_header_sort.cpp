/*
 * Tests the header-click sort helpers: nextSortDirection steps the sort state held in a text box,
 * and sortByField uses that state to re-read a table through a DataControl. The five-row test
 * table is built once, under the Brazilian Portuguese default locale, and each row is tagged by
 * its n. Each data row gives a starting state, a field and a reverse flag, then checks the order
 * of n read back and the state left in the box.
 */
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "shell/HeaderSort.h"

#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

namespace tst_header_sort {

using shell::SortDirection;

// The one header-click sort of every window: the shared state box turns the direction at
// each click, "a" switches sorting off, and the table is re-read in the Portuguese text order
// with equal values in stored order.
class HeaderSortTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void sortStateAlternates();
    void sortByFieldReadsTheTableInTheStateOrder_data();
    void sortByFieldReadsTheTableInTheStateOrder();

  private:
    QTemporaryDir dir;
    QString path;
};

void HeaderSortTest::initTestCase()
{
    // The locale must be set before any sort, because the expected orders follow its text order:
    // "alvaro" (2), "Álvaro" (4), "Beta" (3), "Beta" (5), "Zeta" (1) ignores case and puts the
    // plain letter before the accented one.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    path = dir.filePath(QStringLiteral("lista.mdb"));
    // The two "Beta" rows (n 3 and 5) check that equal values keep their stored order; the case
    // and accent variants check the text order.
    QVERIFY(runSql(path, {QStringLiteral("CREATE TABLE lista (nome TEXT, n INTEGER)"),
                          QStringLiteral("INSERT INTO lista VALUES ('Zeta', 1), ('alvaro', 2), "
                                         "('Beta', 3), ('Álvaro', 4), ('Beta', 5)")}));
}

void HeaderSortTest::sortStateAlternates()
{
    // Starting from "1", each call flips between Descending with "2" written back and Ascending
    // with "1" written back.
    QLineEdit state(QStringLiteral("1"));
    QCOMPARE(shell::nextSortDirection(state), SortDirection::Descending);
    QCOMPARE(state.text(), QStringLiteral("2"));
    QCOMPARE(shell::nextSortDirection(state), SortDirection::Ascending);
    QCOMPARE(state.text(), QStringLiteral("1"));
    QCOMPARE(shell::nextSortDirection(state), SortDirection::Descending);
    QCOMPARE(state.text(), QStringLiteral("2"));
    // With "a" in the box no direction is returned and the text stays "a".
    state.setText(QStringLiteral("a"));
    QVERIFY(!shell::nextSortDirection(state));
    QCOMPARE(state.text(), QStringLiteral("a"));
    // An empty box counts as the start of a new sort: it gives Ascending and is set to "1".
    state.setText(QString());
    QCOMPARE(shell::nextSortDirection(state), SortDirection::Ascending);
    QCOMPARE(state.text(), QStringLiteral("1"));
}

void HeaderSortTest::sortByFieldReadsTheTableInTheStateOrder_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<QList<int>>("order"); // the rows' n, as read
    QTest::addColumn<QString>("stateAfter");
    // The order of n as inserted; rows where no sort happens must read back in this order.
    const QList<int> stored = {1, 2, 3, 4, 5};
    QTest::newRow("ascending") << ""
                               << "nome" << false << QList<int>{2, 4, 3, 5, 1} << "1";
    QTest::newRow("descending") << "1"
                                << "nome" << false << QList<int>{1, 3, 5, 4, 2} << "2";
    // State "2" alone would give Ascending, but the reverse flag yields the descending order while
    // the box still becomes "1". The equal "Beta" rows stay 3 then 5 even here.
    QTest::newRow("reversed") << "2"
                              << "nome" << true << QList<int>{1, 3, 5, 4, 2} << "1";
    QTest::newRow("sorting off") << "a"
                                 << "nome" << false << stored << "a";
    // An unknown or empty field still makes sortByField return true, but the rows stay in stored
    // order and the state is not advanced.
    QTest::newRow("no such field") << "1"
                                   << "idade" << false << stored << "1";
    QTest::newRow("no field") << "1"
                              << "" << false << stored << "1";
}

void HeaderSortTest::sortByFieldReadsTheTableInTheStateOrder()
{
    QFETCH(QString, state);
    QFETCH(QString, field);
    QFETCH(bool, reversed);
    QFETCH(QList<int>, order);
    QFETCH(QString, stateAfter);
    platform::db::DataControl control;
    QVERIFY(control.setDatabase(platform::db::Database::open(path, {}, nullptr)));
    QVERIFY(control.setTable(QStringLiteral("lista")));
    QLineEdit stateBox(state);
    QVERIFY(shell::sortByField(control, stateBox, QStringLiteral("lista"), field, reversed));
    QList<int> read;
    // Reads n by row position, so the list shows the order in which the control now holds the
    // rows.
    for (int row = 0; row < control.recordCount(); ++row)
        read.append(control.valueAt(row, control.fieldIndex(QStringLiteral("n"))).toInt());
    QCOMPARE(read, order);
    QCOMPARE(stateBox.text(), stateAfter);
}

} // namespace tst_header_sort

SERVENTA_TEST_WIDGETS_MAIN(tst_header_sort, HeaderSortTest)
#include "tst_header_sort.moc"
