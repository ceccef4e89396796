#include "contracts/ContractTotals.h"

#include <QLocale>
#include <QTest>

using contracts::sumColumn;

class ContractTotalsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void columnSums_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("allValid");
        QTest::newRow("no rows") << QVariantList{} << "0,00" << true;
        QTest::newRow("cents add up exactly")
            << QVariantList{0.1, 0.2, 1244.2} << "1.244,50" << true;
        QTest::newRow("stored as text")
            << QVariantList{QStringLiteral("1000.5"), 244} << "1.244,50" << true;
        QTest::newRow("a Null counts as 0")
            << QVariantList{1000.0, QVariant(), 244.5} << "1.244,50" << false;
        QTest::newRow("an empty text counts as 0")
            << QVariantList{QString(), 1244.5} << "1.244,50" << false;
        QTest::newRow("letters count as 0")
            << QVariantList{QStringLiteral("abc"), 2.5} << "2,50" << false;
        QTest::newRow("negative") << QVariantList{-1500.25} << "-1.500,25" << true;
    }
    void columnSums()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, panel);
        QFETCH(bool, allValid);
        const contracts::ColumnTotal total = sumColumn(values);
        QCOMPARE(contracts::moneyPanelText(total.value), panel);
        QCOMPARE(total.allValid, allValid);
    }

    void daysAdded() { QCOMPARE(contracts::daysPanelText(sumColumn({10, 20, 0}).value), "30"); }

    void measuredShare_data()
    {
        QTest::addColumn<double>("measured");
        QTest::addColumn<double>("contractValue");
        QTest::addColumn<QString>("panel");
        QTest::newRow("a quarter") << 250.0 << 1000.0 << "25,00%";
        QTest::newRow("nothing measured") << 0.0 << 1000.0 << "0,00%";
        QTest::newRow("over the value") << 1500.0 << 1000.0 << "150,00%";
        QTest::newRow("no contract value") << 250.0 << 0.0 << QString();
    }
    void measuredShare()
    {
        QFETCH(double, measured);
        QFETCH(double, contractValue);
        QFETCH(QString, panel);
        QCOMPARE(contracts::measuredSharePanelText(measured, contractValue).value_or(QString()),
                 panel);
    }

    void balance_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("addenda");
        QTest::addColumn<double>("measured");
        QTest::addColumn<QString>("panel");
        QTest::newRow("plain") << 1000.0 << 250.0 << 5.5 << "1.244,50";
        QTest::newRow("cents exact") << 0.3 << 0.0 << 0.1 << "0,20";
        QTest::newRow("overmeasured") << 1000.0 << 0.0 << 1200.0 << "-200,00";
    }
    void balance()
    {
        QFETCH(double, value);
        QFETCH(double, addenda);
        QFETCH(double, measured);
        QFETCH(QString, panel);
        QCOMPARE(contracts::balancePanelText(value, addenda, measured), panel);
    }
};

QTEST_MAIN(ContractTotalsTest)
#include "tst_contract_totals.moc"
