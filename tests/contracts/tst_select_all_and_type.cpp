#include "ContractsWindowFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "contracts/ContractsWindow.h"
#include "platform/binding/DataNavigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace tst_select_all_and_type {

namespace {

// One contract with an addendum and a measurement; no date, so no due-date alert interrupts.
const QStringList oneContract = {
    QStringLiteral("1, 'Alfa', 'C-1', 1000, NULL, NULL, 'Recife', '2026', '', 0")};
const QStringList itsRecords = {
    QStringLiteral("INSERT INTO adt (nrcontr, empresa, nr, data, valor, pr) VALUES "
                   "('C-1', 'Alfa', '1', '2026-12-16', 250, 10)"),
    QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, data, valor) VALUES "
                   "('C-1', 'Alfa', '1', '2026-12-16', 100)")};

} // namespace

// A box the user selects whole with Ctrl+A is replaced whole by what is typed next, whatever
// the window shows again of the record meanwhile.
class SelectAllAndTypeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ContractsWindowFixture> fixture;

  private slots:
    void init()
    {
        fixture = std::make_unique<ContractsWindowFixture>();
        QVERIFY(fixture->addContracts(oneContract));
        QVERIFY(runSql(fixture->contractsFile(), itsRecords));
        QVERIFY(fixture->open());
    }
    void cleanup()
    {
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
    }

    void aDateSelectedWholeIsReplacedByTheDateTyped_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("valueBox");
        QTest::addColumn<QString>("dateBox");
        QTest::addColumn<QString>("bar");
        QTest::newRow("measurements") << 3 << "med"
                                      << "Text41"
                                      << "Text40"
                                      << "Data2";
        QTest::newRow("addenda") << 2 << "adt"
                                 << "Text49"
                                 << "Text50"
                                 << "Data3";
    }

    // The user types a value, selects the date whole and stores the record with the bar's last
    // button (the only record: it stays), then types the date: the box and the file hold it.
    void aDateSelectedWholeIsReplacedByTheDateTyped()
    {
        QFETCH(int, page);
        QFETCH(QString, table);
        QFETCH(QString, valueBox);
        QFETCH(QString, dateBox);
        QFETCH(QString, bar);
        fixture->find<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(page);
        retypeFocused(*fixture->find<QLineEdit>(valueBox), QStringLiteral("300"));
        auto* date = fixture->find<QLineEdit>(dateBox);
        QVERIFY(clickToFocus(*date));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::mouseClick(
            fixture->find<platform::db::DataNavigator>(bar)->findChild<QAbstractButton*>(
                QStringLiteral("Last")),
            Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), date);
        typeIntoFocus(QStringLiteral("15/07/2026"));
        QCOMPARE(date->text(), QStringLiteral("15/07/2026"));
        QVERIFY(fixture->window()->close());
        QCOMPARE(querySingle(fixture->contractsFile(),
                             QStringLiteral("SELECT data || ' ' || valor FROM %1").arg(table))
                     .toString(),
                 QStringLiteral("2026-07-15 300"));
    }
};

} // namespace tst_select_all_and_type

SERVENTA_TEST_WIDGETS_MAIN(tst_select_all_and_type, SelectAllAndTypeTest)
#include "tst_select_all_and_type.moc"
