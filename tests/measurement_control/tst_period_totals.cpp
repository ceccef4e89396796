#include "TestMain.h"
#include "measurement_control/PeriodTotals.h"

#include <QLocale>
#include <QTest>

namespace tst_period_totals {

using measurement_control::TotalsCell;

class PeriodTotalsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void readsTheKindThenThePeriodValues();
    void sumsPeriodsByKind_data();
    void sumsPeriodsByKind();
    void moneyKeptInTenThousandthsIsAddedAsKept();
    void beforeAnyRunOnlyTheCaptionsStand();
};

namespace {

using Rows = QList<QVariantList>;
// Column -> "header/footer", for the cells that are not "0,00/0,00".
using Cells = QMap<int, QString>;

// A row of the record source: its kind, then v1 to v18 (null where not given).
QVariantList row(const QVariant& kind, const QMap<int, QVariant>& values)
{
    QVariantList fields{kind};
    for (int period = 1; period <= measurement_control::periodCount; ++period)
        fields.append(values.value(period));
    return fields;
}

const QVariant P = QStringLiteral("P");
const QVariant R = QStringLiteral("R");

} // namespace

void PeriodTotalsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void PeriodTotalsTest::readsTheKindThenThePeriodValues()
{
    const QStringList fields = measurement_control::totalledFields();
    QCOMPARE(fields.size(), 19);
    QCOMPARE(fields.first(), QStringLiteral("Un"));
    QCOMPARE(fields[1], QStringLiteral("v1"));
    QCOMPARE(fields.last(), QStringLiteral("v18"));
}

void PeriodTotalsTest::sumsPeriodsByKind_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<Cells>("cells");

    QTest::newRow("planned and realized rows")
        << Rows{row(P, {{1, 100.0}, {3, 50.0}}), row(R, {{1, 80.0}})}
        << Cells{{9, "100,00/80,00"}, {13, "50,00/0,00"}, {6, "150,00/80,00"}};
    QTest::newRow("title rows only")
        << Rows{row(QString(), {}), row(QVariant(), {{1, 5.0}})} << Cells{};
    QTest::newRow("only the exact kinds count")
        << Rows{row(QStringLiteral("p"), {{1, 1.0}}), row(QStringLiteral("P "), {{1, 2.0}}),
                row(QStringLiteral("r"), {{1, 3.0}}), row(QVariant(), {{1, 4.0}}),
                row(R, {{2, 7.0}})}
        << Cells{{11, "0,00/7,00"}, {6, "0,00/7,00"}};
    QTest::newRow("values that are not numbers add nothing")
        << Rows{row(P, {{1, 100.0},
                        {2, QString()},
                        {3, QStringLiteral(".")},
                        {4, QStringLiteral("abc")},
                        {5, QStringLiteral("12.5")}}),
                row(P, {{1, -30.0}, {2, 1.0}})}
        << Cells{{9, "70,00/0,00"}, {11, "1,00/0,00"}, {17, "12,50/0,00"}, {6, "83,50/0,00"}};
    QTest::newRow("grouped, money exact")
        << Rows{row(P, {{2, 1000.0}, {4, 269.34}}), row(P, {{2, 234.5}, {4, 558.49}}),
                row(P, {{4, 162.17}})}
        << Cells{{11, "1.234,50/0,00"}, {15, "990,00/0,00"}, {6, "2.224,50/0,00"}};
    // Values of a file written before, kept past the cent: 0,29 + 0,29 + 0,00 as shown.
    QTest::newRow("each value to the cent, as shown")
        << Rows{row(P, {{1, 0.285}}), row(P, {{1, 0.285}, {2, 0.004}})}
        << Cells{{9, "0,58/0,00"}, {6, "0,58/0,00"}};
    QTest::newRow("values that cancel out show nothing")
        << Rows{row(R, {{1, 50.0}}), row(R, {{1, -50.0}})} << Cells{};
    QTest::newRow("realized rows only, hidden periods summed")
        << Rows{row(R, {{7, 10.0}, {18, 20.0}})}
        << Cells{{21, "0,00/10,00"}, {43, "0,00/20,00"}, {6, "0,00/30,00"}};
}

void PeriodTotalsTest::sumsPeriodsByKind()
{
    QFETCH(Rows, rows);
    QFETCH(Cells, cells);

    const auto totals = measurement_control::sumPeriods(
        int(rows.size()), [&rows](int index, int field) { return rows[index][field]; });
    // Money in the value columns, as the control sheet shows it.
    const QList<TotalsCell> written =
        measurement_control::totalsCells(totals, [](int) { return QStringLiteral("#,##0.00"); });
    QCOMPARE(written.size(), 19);
    for (int index = 0; index < 18; ++index)
        QCOMPARE(written[index].column, measurement_control::periodValueColumn(index + 1));
    QCOMPARE(written.last().column, 6);
    for (const TotalsCell& cell : written)
        QCOMPARE(cell.header + "/" + cell.footer,
                 cells.value(cell.column, QStringLiteral("0,00/0,00")));
}

// The values kept as whole ten-thousandths are added as kept: only the kinds and the values
// kept otherwise are read.
void PeriodTotalsTest::moneyKeptInTenThousandthsIsAddedAsKept()
{
    const Rows rows = {row(P, {{2, 0.5}}), row(R, {}), row(QStringLiteral("x"), {})};
    // Period 1 of every row: 269,34, 558,49 and 162,17.
    const QList<qint64> firstPeriod = {2693400, 5584900, 1621700};
    int amountsRead = 0;
    const auto totals = measurement_control::sumPeriods(
        int(rows.size()),
        [&](int index, int field) {
            amountsRead += field == 1;
            return rows[index][field];
        },
        [&](int index, int field) -> std::optional<qint64> {
            if (field == 1)
                return firstPeriod[index];
            return std::nullopt;
        });

    QCOMPARE(amountsRead, 0);
    QStringList texts;
    for (const TotalsCell& cell :
         measurement_control::totalsCells(totals, [](int) { return QStringLiteral("#,##0.00"); }))
        texts << cell.header + "/" + cell.footer;
    QCOMPARE(texts.first(2), (QStringList{"269,34/558,49", "0,50/0,00"}));
    QCOMPARE(texts.last(), QStringLiteral("269,84/558,49"));
}

void PeriodTotalsTest::beforeAnyRunOnlyTheCaptionsStand()
{
    const QList<TotalsCell> cells = measurement_control::clearedTotalsCells();
    QCOMPARE(cells.size(), 46);
    for (int column = 0; column < 46; ++column) {
        QCOMPARE(cells[column].column, column);
        const QString expected = column == 2 ? QStringLiteral("Totais P/Totais R") : "/";
        QCOMPARE(cells[column].header + "/" + cells[column].footer, expected);
    }
}

} // namespace tst_period_totals

SERVENTA_TEST_GUILESS_MAIN(tst_period_totals, PeriodTotalsTest)
#include "tst_period_totals.moc"
