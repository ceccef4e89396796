#include "MeasurementSheetFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "measurement/NextPeriod.h"

#include <QTest>

namespace tst_next_period {

namespace {

platform::db::Database openFile(const QString& path)
{
    platform::db::OpenError error;
    return platform::db::Database::open(path, {}, &error);
}

QString rows(const QString& path)
{
    QStringList shown;
    for (int row = 1;; ++row) {
        const QVariant item = querySingle(
            path, QStringLiteral(
                      "SELECT item || ':' || ifnull(medidoq, '-') || ',' || medq || ',' "
                      "|| medv || ',' || saldop || ',' || medperc || ',' || ifnull(acumulq, '-') "
                      "FROM med WHERE rowid = %1")
                      .arg(row));
        if (!item.isValid())
            return shown.join(' ');
        shown.append(item.toString());
    }
}

} // namespace

class NextPeriodTest : public QObject {
    Q_OBJECT

  private slots:
    void everyRowMovesToTheNextPeriod_data();
    void everyRowMovesToTheNextPeriod();
    void aRowRefusedLeavesEveryRowAsItWas();
};

void NextPeriodTest::everyRowMovesToTheNextPeriod_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("rolled");
    QTest::newRow("measured in all 50") << "('1', 30, 20, 200, 0.5, 0.2, 50)"
                                        << "1:50.0,0.0,0,0.0,0.2,50.0";
    QTest::newRow("a title row too") << "('Etapa', 1, 2, 3, 4, 5, 6)"
                                     << "Etapa:6.0,0.0,0,0.0,5.0,6.0";
    QTest::newRow("empty total stays empty") << "('2', 30, 20, 200, 0.5, 0.25, NULL)"
                                             << "2:-,0.0,0,0.0,0.25,-";
    QTest::newRow("two rows, each its own") << "('1', 0, 1, 1, 1, 1, 10), ('2', 0, 1, 1, 1, 1, 20)"
                                            << "1:10.0,0.0,0,0.0,1.0,10.0 "
                                               "2:20.0,0.0,0,0.0,1.0,20.0";
    QTest::newRow("no rows") << ""
                             << "";
}

void NextPeriodTest::everyRowMovesToTheNextPeriod()
{
    QFETCH(QString, values);
    QFETCH(QString, rolled);
    MeasurementSheetFixture fixture;
    QStringList statements{QStringLiteral("DELETE FROM med")};
    if (!values.isEmpty())
        statements.append(QStringLiteral("INSERT INTO med (item, medidoq, medq, medv, saldop, "
                                         "medperc, acumulq) VALUES ") +
                          values);
    const QString path = fixture.makeFile(QStringLiteral("Obra.mdb"), statements);
    QString why;
    QVERIFY2(measurement::rollOverToNextPeriod(openFile(path), why), qPrintable(why));
    QCOMPARE(rows(path), rolled);
}

// All rows or none: the second row refused takes the first one's roll-over back.
void NextPeriodTest::aRowRefusedLeavesEveryRowAsItWas()
{
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile(
        QStringLiteral("Obra.mdb"),
        {QStringLiteral("DELETE FROM med"),
         QStringLiteral("INSERT INTO med (item, medidoq, medq, medv, saldop, medperc, acumulq) "
                        "VALUES ('1', 30, 20, 200, 0.5, 0.2, 50), ('x', 1, 2, 3, 4, 5, 6)"),
         QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON med WHEN old.item = 'x' "
                        "BEGIN SELECT RAISE(ABORT, 'recusado'); END")});
    const QString before = rows(path);
    QString why;
    QVERIFY(!measurement::rollOverToNextPeriod(openFile(path), why));
    QVERIFY2(why.contains(QStringLiteral("recusado")), qPrintable(why));
    QCOMPARE(rows(path), before);
}

} // namespace tst_next_period

SERVENTA_TEST_WIDGETS_MAIN(tst_next_period, NextPeriodTest)
#include "tst_next_period.moc"
