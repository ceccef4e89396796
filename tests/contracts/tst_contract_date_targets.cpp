/*
 * Checks that each date code the contracts window hands to the date picker sends a clicked day to
 * the right grid and column. init builds a fixture with one contract, plus one addendum row and
 * one measurement row for that contract, so every grid checked holds exactly one row. Each data
 * row then opens the picker with its code, clicks a fixed day and reads the cell back.
 */
#include "ContractsWindowFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "contracts/ContractDateTargets.h"
#include "platform/grid/DataGrid.h"
#include "shell/DatePickerWindow.h"

#include <QTest>

namespace tst_contract_date_targets {

using platform::grid::DataGrid;

// Each date code of the contracts window, given to the picker as its date buttons give it,
// puts the picked day into its column of the current row.
class ContractDateTargetsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup() { fixture.reset(); }
    void codeWritesIntoItsColumn_data();
    void codeWritesIntoItsColumn();

  private:
    std::unique_ptr<ContractsWindowFixture> fixture;
};

void ContractDateTargetsTest::init()
{
    // A fresh fixture for each test, dropped in cleanup, so a date written under one data row
    // never shows up under the next.
    fixture = std::make_unique<ContractsWindowFixture>();
    QVERIFY(fixture->addContracts(
        {QStringLiteral("1, 'Alfa', 'C-1', 1500.5, '2024-03-05', 30, 'Mariana', '2024', '', 0")}));
    // These rows use the same contract number and company as the contract above, which gives the
    // addendum and measurement grids the single row the test requires.
    QVERIFY(runSql(fixture->contractsFile(),
                   {QStringLiteral("INSERT INTO adt (nrcontr, empresa, nr, data, valor) VALUES "
                                   "('C-1', 'Alfa', '1', '2024-04-01', 10)"),
                    QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, data, valor) VALUES "
                                   "('C-1', 'Alfa', '1', '2024-04-02', 20)")}));
    QVERIFY(fixture->open());
}

void ContractDateTargetsTest::codeWritesIntoItsColumn_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("column");
    using namespace contracts::dateCodes;
    QTest::newRow("contract's Data") << contractDate << "TDBGrid1" << 9;
    QTest::newRow("contract's Data Término") << completionDate << "TDBGrid1" << 16;
    QTest::newRow("addendum's Data") << addendumDate << "TDBGrid6" << 3;
    QTest::newRow("measurement's Data") << measurementDate << "TDBGrid2" << 4;
}

void ContractDateTargetsTest::codeWritesIntoItsColumn()
{
    QFETCH(QString, code);
    QFETCH(QString, grid);
    QFETCH(int, column);
    const QDate picked(2026, 3, 9);
    auto* target = fixture->find<DataGrid>(grid);
    QVERIFY(target);
    QCOMPARE(target->rowCount(), 1);
    // Column 0 here only makes row 0 current. The code passed to the picker decides which column
    // gets the day.
    target->setCurrentCell(0, 0);

    shell::DatePicker(fixture->windows(), code);
    auto* picker = fixture->windows().loaded<shell::DatePickerWindow>(shell::kinds::DatePicker);
    QVERIFY(picker);
    picker->onDayClicked(picked);

    QCOMPARE(target->cellValue(column).toDate(), picked);
    // No prompt may come up: the write must go through without any question or warning.
    QVERIFY(fixture->prompt().asked().isEmpty());
}

} // namespace tst_contract_date_targets

SERVENTA_TEST_WIDGETS_MAIN(tst_contract_date_targets, ContractDateTargetsTest)
#include "tst_contract_date_targets.moc"
