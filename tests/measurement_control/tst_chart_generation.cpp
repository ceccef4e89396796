/*
 * Checks that generateChart turns a control sheet's periods and totals into chart rows and total
 * boxes. Each data row builds a ChartSource from the designed or "Mês" periods, sets a few amount
 * texts, and lists the rows and boxes it expects. The test function flattens the generated rows to
 * "caption:planned:realized" and compares both lists. The rows show that only periods in use give
 * a row, in sheet order, that an amount is read as its size whatever its sign, and that an
 * unreadable or empty text counts as zero.
 */
#include "TestMain.h"
#include "measurement_control/ChartGeneration.h"

#include <QLocale>
#include <QTest>

namespace tst_chart_generation {

using measurement_control::ChartSource;
using measurement_control::PeriodColumn;

class ChartGenerationTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void onePeriodInUseGivesOneRow_data();
    void onePeriodInUseGivesOneRow();
};

namespace {

// The periods as the rows grid designs them ("Período n", every group sized), with the totals
// texts a totals run of nothing leaves.
QList<PeriodColumn> designedPeriods()
{
    QList<PeriodColumn> periods;
    for (int period = 1; period <= 18; ++period)
        periods.append({QStringLiteral("Período %1").arg(period), true, "0", "0"});
    return periods;
}

// Periods 1 to `inUse` of "Mês", the rest without size.
QList<PeriodColumn> monthsInUse(int inUse)
{
    // Starts from the designed list only to have eighteen entries to overwrite, since every
    // caption and in-use flag is replaced below.
    QList<PeriodColumn> periods = designedPeriods();
    for (int period = 1; period <= 18; ++period)
        periods[period - 1] = {QStringLiteral("Mês %1").arg(period), period <= inUse, "0", "0"};
    return periods;
}

} // namespace

void ChartGenerationTest::initTestCase()
{
    // Brazilian Portuguese as the default locale, so texts such as "12,5" and "1234,5" read with a
    // decimal comma.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void ChartGenerationTest::onePeriodInUseGivesOneRow_data()
{
    QTest::addColumn<ChartSource>("source");
    // Each row as "caption:planned:realized".
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("boxes"); // planned total, realized total, heading

    // Six months in use: "-30" gives 30, the empty planned text and "abc" give 0, and "12,5" gives
    // 12.5, which the row text writes with a point. The box texts, "-12,5" among them, come back
    // as given.
    QList<PeriodColumn> six = monthsInUse(6);
    six[0].plannedText = "100";
    six[1].plannedText = "-30";
    six[2].plannedText = "";
    six[2].realizedText = "12,5";
    six[3].realizedText = "abc";
    QTest::newRow("six months") << ChartSource{six, "70", "-12,5", "Obra Centro"}
                                << QStringList{"Mês 1:100:0", "Mês 2:30:0", "Mês 3:0:12.5",
                                               "Mês 4:0:0",   "Mês 5:0:0",  "Mês 6:0:0"}
                                << QStringList{"70", "-12,5", "Obra Centro"};

    QList<PeriodColumn> gap = monthsInUse(4);
    // Month 2 loses its size, so three rows remain, keeping the captions of periods 1, 3 and 4
    // rather than renumbering them.
    gap[1].inUse = false;
    gap[2].plannedText = "1234,5";
    QTest::newRow("a middle period without size")
        << ChartSource{gap, "", "", ""} << QStringList{"Mês 1:0:0", "Mês 3:1234.5:0", "Mês 4:0:0"}
        << QStringList{"", "", ""};

    QList<PeriodColumn> all = monthsInUse(18);
    // The realized "-330" of month 13 shows as 330, the same size-only reading as the planned
    // "-30" above.
    all[12] = {"Mês 13", true, "33", "-330"};
    all[17] = {"Mês 18", true, "43", "430"};
    QStringList allRows;
    for (int period = 1; period <= 18; ++period)
        allRows.append(period == 13   ? "Mês 13:33:330"
                       : period == 18 ? "Mês 18:43:430"
                                      : QStringLiteral("Mês %1:0:0").arg(period));
    QTest::newRow("eighteen periods") << ChartSource{all, "76", "100", "Controle"} << allRows
                                      << QStringList{"76", "100", "Controle"};

    QStringList designed;
    for (int period = 1; period <= 18; ++period)
        designed.append(QStringLiteral("Período %1:0:0").arg(period));
    // The designed layout has every period sized, so all eighteen "Período" captions give rows.
    QTest::newRow("no period layout yet")
        << ChartSource{designedPeriods(), "0", "0", ""} << designed << QStringList{"0", "0", ""};
    QTest::newRow("no period in use") << ChartSource{monthsInUse(0), "0", "0", "Obra"}
                                      << QStringList{} << QStringList{"0", "0", "Obra"};
}

void ChartGenerationTest::onePeriodInUseGivesOneRow()
{
    QFETCH(ChartSource, source);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, boxes);

    // Each generated row is spelled the way the rows column spells it, so a mismatch prints both
    // whole lists.
    const measurement_control::GeneratedChart chart = measurement_control::generateChart(source);
    QStringList written;
    for (const measurement_control::ChartRow& row : chart.rows)
        written.append(
            QStringLiteral("%1:%2:%3").arg(row.period).arg(row.planned).arg(row.realized));
    QCOMPARE(written, rows);
    QCOMPARE((QStringList{chart.plannedTotal, chart.realizedTotal, chart.heading}), boxes);
}

} // namespace tst_chart_generation

SERVENTA_TEST_GUILESS_MAIN(tst_chart_generation, ChartGenerationTest)
#include "tst_chart_generation.moc"
