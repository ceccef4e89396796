/*
 * Types the widest money value and a date into the first row of the contract, addendum and
 * measurement grids of the opened contracts window, and checks that each cell shows the expected
 * text whole. Each data row gives the tab, the grid's object name, the section, the column, the
 * text typed and the text expected. The test switches to that tab, types through the fixture and
 * fails with the fixture's fault text whenever that text is not empty.
 */
#include "ContractsWindowFixture.h"
#include "TestMain.h"
#include "contracts/ContractSheetRules.h"
#include "platform/grid/DataGrid.h"

#include <QTabWidget>
#include <QTest>

namespace tst_contract_widths {

using platform::grid::DataGrid;

// Values and dates typed into the first row of the contracts window's grids, at the window's
// own size: each shows whole, in its column's format.
class ContractWidthsTest : public QObject {
    Q_OBJECT
  private slots:
    // Sets the default locale before any window is built, so "99999999,99" is read with a comma as
    // the decimal mark and shown grouped as "99.999.999,99".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void valuesShowWhole_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QString widest = QStringLiteral("99999999,99");
        const QString widestShown = QStringLiteral("99.999.999,99");
        const QString date = QStringLiteral("05/03/2024");
        using namespace contracts::sheet;
        // Only the contract sheet takes its column from the sheet rules and uses section 1; the
        // addendum and measurement grids use section 0 and plain column numbers.
        QTest::newRow("contract, Valor")
            << 1 << "TDBGrid1" << 1 << int(Valor) << widest << widestShown;
        QTest::newRow("contract, Data") << 1 << "TDBGrid1" << 1 << int(Data) << date << date;
        QTest::newRow("addendum, Data") << 2 << "TDBGrid6" << 0 << 3 << date << date;
        QTest::newRow("addendum, Valor") << 2 << "TDBGrid6" << 0 << 4 << widest << widestShown;
        QTest::newRow("measurement, Data") << 3 << "TDBGrid2" << 0 << 4 << date << date;
        QTest::newRow("measurement, Valor") << 3 << "TDBGrid2" << 0 << 5 << widest << widestShown;
    }
    void valuesShowWhole()
    {
        QFETCH(int, tab);
        QFETCH(QString, grid);
        QFETCH(int, section);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        ContractsWindowFixture fixture;
        // The long values are stored before the window opens, so the grids load them.
        QVERIFY(fixture.addLongValues());
        QVERIFY(fixture.open());
        fixture.find<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
        auto* shownGrid = fixture.find<DataGrid>(grid);
        QVERIFY(shownGrid);
        ContractsWindowFixture::typeIntoCell(*shownGrid, section, 0, column, typed);
        const QString fault =
            ContractsWindowFixture::wholeValueFault(*shownGrid, section, 0, column, shown);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

} // namespace tst_contract_widths

SERVENTA_TEST_WIDGETS_MAIN(tst_contract_widths, ContractWidthsTest)
#include "tst_contract_widths.moc"
