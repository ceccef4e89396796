/*
 * Checks the control sheet's rules as plain functions, with no window involved. periodLayoutFor
 * turns a count text and a unit into period sizes, captions and a cap flag, and
 * RecomputeControlRow re-derives a row before it is written. The other tests cover resizeFor's
 * placement arithmetic, the tips list, the over-18 message and fileStemOf's file name. Most tests
 * are data-driven: each _data slot fills a QTest table whose columns the matching slot reads with
 * QFETCH or compares directly with QTEST. initTestCase sets Brazilian Portuguese as the default
 * locale before any row runs, and the rows write decimals and grouping as that locale does.
 */
#include "TestMain.h"
#include "files/ControlFile.h"
#include "measurement_control/ControlResize.h"
#include "measurement_control/ControlRowRecompute.h"
#include "measurement_control/ControlRules.h"
#include "measurement_control/PeriodLayout.h"
#include "platform/database/RowValues.h"

#include <QLocale>
#include <QTest>

namespace tst_control_rules {

using namespace measurement_control;
using platform::db::RowValues;
namespace file = files::controlFile;

using Sizes = QMap<int, int>;
using Captions = QMap<int, QString>;

namespace {

// Periods 1 to `shown` at 430, the others hidden.
Sizes periodsShown(int shown)
{
    // The map always holds all 18 periods, so a layout that leaves a period out, or sizes a hidden
    // one other than 0, fails the comparison; periodsShown(0) gives eighteen zeros.
    Sizes sizes;
    for (int period = 1; period <= 18; ++period)
        sizes.insert(period, period <= shown ? 430 : 0);
    return sizes;
}

// Only shown periods get a caption, made of the unit, a blank and the number: captionsOf("Mês", 2)
// is {1: "Mês 1", 2: "Mês 2"}, and a shown count of 0 gives an empty map.
Captions captionsOf(const QString& unit, int shown)
{
    Captions captions;
    for (int period = 1; period <= shown; ++period)
        captions.insert(period, unit + " " + QString::number(period));
    return captions;
}

} // namespace

// The control sheet's rules without a window: the period layout, the recompute before a row is
// written, the resize arithmetic, the tips and the new file's name.
class ControlRulesTest : public QObject {
    Q_OBJECT

  private slots:
    // Set before the first test, because the rows below write decimals with a comma and group
    // thousands with a dot, as this locale does.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // changes says whether periodLayoutFor gives a layout at all; when it is false, the sizes,
    // captions and capped columns are never read.
    void periodLayout_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<Captions>("captions");
        QTest::addColumn<bool>("capped");
        // Every row made here expects a layout whose sizes and captions agree on the same shown
        // count; capped is false unless it is given.
        const auto row = [](const char* name, const QString& count, const QString& unit, int shown,
                            bool capped = false) {
            QTest::newRow(name) << count << unit << true << periodsShown(shown)
                                << captionsOf(unit, shown) << capped;
        };
        row("6 months", "6", "Mês", 6);
        row("3 days", "3", "Dia", 3);
        row("10 weeks", "10", "Semana", 10);
        row("12 weeks", "12", "Semana", 12);
        row("15 years", "15", "Ano", 15);
        row("18 months", "18", "Mês", 18);
        row("25 capped at 18", "25", "Mês", 18, true);
        row("0 hides every period", "0", "Mês", 0);
        row("unlisted unit as typed", "3", "Etapa", 3);
        // Halves go to the even neighbour, so 6,5 shows 6 periods and 7,5 shows 8.
        row("6,5 rounds to even", "6,5", "Mês", 6);
        row("7,5 rounds to even", "7,5", "Mês", 8);
        row("18 with blanks", " 18 ", "Mês", 18);
        // With noUnitChosen a layout still comes back, yet it has no sizes or captions and so
        // shows or hides no group; the next row shows that the cap flag is still worked out from
        // the count alone.
        QTest::newRow("count without unit: no group shown or hidden")
            << "6" << noUnitChosen << true << Sizes() << Captions() << false;
        QTest::newRow("count over 18 without unit")
            << "40" << noUnitChosen << true << Sizes() << Captions() << true;
        // Each of these texts gives no layout at all: the box's placeholder, an empty text,
        // letters, a negative number, and counts as large as 70000 and 32768.
        for (const char* count : {"Período...", "", "abc", "-3", "70000", "32768"})
            QTest::addRow("%s changes nothing", count)
                << count << "Mês" << false << Sizes() << Captions() << false;
    }
    // A row that expects no layout stops right after the has_value check, because layout cannot be
    // dereferenced then.
    void periodLayout()
    {
        QFETCH(QString, count);
        QFETCH(QString, unit);
        QFETCH(bool, changes);
        const std::optional<PeriodLayout> layout = periodLayoutFor(count, unit);
        QCOMPARE(layout.has_value(), changes);
        if (!changes)
            return;
        QTEST(layout->periodSizes, "sizes");
        QTEST(layout->captions, "captions");
        QTEST(layout->countCapped, "capped");
    }

    void thePeriodMessage()
    {
        QCOMPARE(tooManyPeriodsMessage(),
                 QStringLiteral(" O Período máximo para o controle é de 18 meses. Faça novos "
                                "controles para períodos superiores."));
    }

    // Each row gives a price, the typed quantities for periods 1, 2 and on, and a kind. It then
    // states what RecomputeControlRow must leave: the parsed price and quantities, a value for
    // each period, the two totals and the kind.
    void recomputeBeforeWrite_data()
    {
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QVariantList>("quantities"); // periods 1, 2, ...; the rest empty
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("priceAfter");
        QTest::addColumn<QVariantList>("quantitiesAfter");
        QTest::addColumn<QVariantList>("valuesAfter"); // the rest 0
        QTest::addColumn<double>("quantityTotal");
        QTest::addColumn<double>("valueTotal");
        QTest::addColumn<QString>("kindAfter");
        // 2 × 10 and 3,5 × 10 give 20 and 35, and the "." stays as text with a value of 0, so the
        // totals are 5,5 and 55.
        QTest::newRow("price 10, comma and mark")
            << QVariant("10") << QVariantList{"2", "3,5", "."} << "P" << QVariant(10.0)
            << QVariantList{2.0, 3.5, "."} << QVariantList{20.0, 35.0, 0.0} << 5.5 << 55.0 << "P";
        // Computed as 0, the price stays as typed, for the file to refuse.
        QTest::newRow("price of letters")
            << QVariant("abc") << QVariantList{"2", "1"} << "R" << QVariant("abc")
            << QVariantList{2.0, 1.0} << QVariantList{0.0, 0.0} << 3.0 << 0.0 << "R";
        // "R$ 10,00" reads as 10 and "1.234,5" as 1234,5, "x" stays as typed, and the double 2.5
        // passes through. The values 12345, 0 and 25 give totals of 1237 and 12370, and the kind p
        // comes back upper-cased.
        QTest::newRow("money text and grouped quantity")
            << QVariant("R$ 10,00") << QVariantList{"1.234,5", "x", 2.5} << "p" << QVariant(10.0)
            << QVariantList{1234.5, "x", 2.5} << QVariantList{12345.0, 0.0, 25.0} << 1237.0
            << 12370.0 << "P";
        // Each value to the cent, halves away from zero: 12,345 × 3,3 = 40,7385, × 0,125 =
        // 1,543125, × 2,75 = 33,94875; 40,74 + 1,54 + 33,95 = 76,23.
        QTest::newRow("cents and fractional quantities")
            << QVariant("12,345") << QVariantList{"3,3", "0,125", "2,75"} << "P" << QVariant(12.345)
            << QVariantList{3.3, 0.125, 2.75} << QVariantList{40.74, 1.54, 33.95} << 6.175 << 76.23
            << "P";
        // 450,50 × 0,001 = 0,4505 and × 8,5 = 3829,25: 0,45 + 3829,25.
        QTest::newRow("money text and a thousandth")
            << QVariant("R$ 450,50") << QVariantList{"0,001", "8,5"} << "R" << QVariant(450.5)
            << QVariantList{0.001, 8.5} << QVariantList{0.45, 3829.25} << 8.501 << 3829.7 << "R";
        // Two half cents: 0,02 + 0,02 is the total beside them, where 0,015 × 2 would be 0,03.
        QTest::newRow("the total is the sum of the values")
            << QVariant("0,015") << QVariantList{"1", "1"} << "P" << QVariant(0.015)
            << QVariantList{1.0, 1.0} << QVariantList{0.02, 0.02} << 2.0 << 0.04 << "P";
        // A missing price becomes 0.0, and r is upper-cased in the same way as p.
        QTest::newRow("empty row") << QVariant() << QVariantList{} << "r" << QVariant(0.0)
                                   << QVariantList{} << QVariantList{} << 0.0 << 0.0 << "R";
        // Only period 18 holds a quantity, so 2 × 4 puts 8 in the last value column and both
        // totals come from it alone; the recompute knows nothing of which periods are shown.
        QVariantList lastPeriod(18);
        lastPeriod[17] = "4";
        QVariantList lastPeriodAfter(18);
        lastPeriodAfter[17] = 4.0;
        QVariantList lastValue(18, 0.0);
        lastValue[17] = 8.0;
        QTest::newRow("a hidden period counts")
            << QVariant(2.0) << lastPeriod << "T" << QVariant(2.0) << lastPeriodAfter << lastValue
            << 4.0 << 8.0 << "T";
        // A kind with a blank before the p is left as it is, while a bare p or r is upper-cased;
        // the int price 1 still comes back as the double 1.0.
        QTest::newRow("blank before p stays")
            << QVariant(1) << QVariantList{} << " p" << QVariant(1.0) << QVariantList{}
            << QVariantList{} << 0.0 << 0.0 << " p";
    }
    void recomputeBeforeWrite()
    {
        QFETCH(QVariant, price);
        QFETCH(QVariantList, quantities);
        QFETCH(QString, kind);
        // A full row of file::columnCount entries, with every entry not set left as an invalid
        // QVariant, laid out under itemFields so the recompute finds each column by its field.
        QVariantList values(file::columnCount);
        values[file::unitPrice] = price;
        values[file::kind] = kind;
        for (int period = 0; period < quantities.size(); ++period)
            values[file::quantityColumn(period + 1)] = quantities.at(period);
        RowValues row(file::itemFields(), values);

        RecomputeControlRow(row);

        // The checks read fields by name: prunit for the price, totss for the quantity total,
        // QuantTotal for the value total and Un for the kind, as the comparisons below pair them.
        QTEST(row.value("prunit"), "priceAfter");
        QFETCH(QVariantList, quantitiesAfter);
        for (int period = 0; period < quantitiesAfter.size(); ++period) {
            const QVariant stored = row.value(file::field(file::quantityColumn(period + 1)));
            QCOMPARE(stored, quantitiesAfter.at(period));
        }
        QFETCH(QVariantList, valuesAfter);
        // All 18 value columns must come back as doubles, and a column with no quantity must be
        // 0.0, which valuesAfter.value supplies past the listed entries.
        for (int period = 1; period <= 18; ++period) {
            const QVariant value = row.value(file::field(file::valueColumn(period)));
            QCOMPARE(value.typeId(), QMetaType::Double);
            QCOMPARE(value.toDouble(), valuesAfter.value(period - 1, 0.0).toDouble());
        }
        QTEST(row.value("totss").toDouble(), "quantityTotal");
        QTEST(row.value("QuantTotal").toDouble(), "valueTotal");
        QTEST(row.value("Un").toString(), "kindAfter");
    }

    // The totals grid (1065 high) at the foot of what the scrolling area shows, over its scroll
    // bar (210 high) while the sheet (25750 wide) is wider than the area; the rows grid above it.
    void resize_data()
    {
        // -1 marks an output that resizeFor leaves unset and is read through value_or(-1).
        // areaWidth is one expectation shared by the three widths that move together.
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<WindowState>("state");
        QTest::addColumn<int>("scrollHeight");
        QTest::addColumn<int>("rowsGridHeight");
        QTest::addColumn<int>("totalsTop");
        QTest::addColumn<int>("areaWidth"); // Frame3, Text5 and SSScroll1; -1 kept
        QTest::addColumn<int>("optionsWidth");
        QTest::addColumn<int>("totalsWidth");
        QTest::addColumn<bool>("scrollsSideways");
        // 10680 - 540 - 825 - 495 - 1335 - 1350 = 6135 high; 6135 - 210 = 5925 shown.
        QTest::newRow("at load") << 10680 << 14430 << WindowState::Normal << 6135 << 4810 << 4860
                                 << 14080 << 3630 << 25450 << true;
        QTest::newRow("maximised alike") << 10680 << 14430 << WindowState::Maximised << 6135 << 4810
                                         << 4860 << 14080 << 3630 << 25450 << true;
        // 26650 wide: the whole sheet shows, no scroll bar, 6135 shown.
        QTest::newRow("wider than the sheet") << 10680 << 27000 << WindowState::Normal << 6135
                                              << 5020 << 5070 << 26650 << 16200 << 25450 << false;
        // Minimised leaves every width unset but still works out the heights and tops.
        QTest::newRow("minimised keeps the widths")
            << 10680 << 14430 << WindowState::Minimised << 6135 << 4810 << 4860 << -1 << -1 << -1
            << true;
        // The area keeps its 6200: 5990 shown.
        QTest::newRow("too low: the area's height kept")
            << 4000 << 14430 << WindowState::Normal << -1 << 4875 << 4925 << 14080 << 3630 << 25450
            << true;
    }
    void resize()
    {
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(WindowState, state);
        // The notes and entry tops sit at fixed distances above the window's foot: a height of
        // 10680 gives 7880 and 8430. The widths follow the window width: the area is 14430 − 350 =
        // 14080 and the options 14430 − 10800 = 3630. At 27000 they become 26650 and 16200, and
        // the area, no longer narrower than the 25750 sheet, stops scrolling sideways.
        const ControlResize out = resizeFor(
            {height, width, state, 540, 825, 495, 1335, 1065, 25450, 6200, 14175, 25750, 210});
        QTEST(out.scrollHeight.value_or(-1), "scrollHeight");
        QTEST(out.rowsGridHeight.value_or(-1), "rowsGridHeight");
        QTEST(out.totalsTop.value_or(-1), "totalsTop");
        QCOMPARE(out.notesTop, std::optional<int>(height - 2800));
        QCOMPARE(out.entryTop, std::optional<int>(height - 2250));
        QCOMPARE(out.optionsTop, out.entryTop);
        QTEST(out.headerWidth.value_or(-1), "areaWidth");
        QTEST(out.notesWidth.value_or(-1), "areaWidth");
        QTEST(out.scrollWidth.value_or(-1), "areaWidth");
        QTEST(out.optionsWidth.value_or(-1), "optionsWidth");
        QTEST(out.totalsWidth.value_or(-1), "totalsWidth");
        QTEST(out.scrollsSideways, "scrollsSideways");
    }

    // There are eighteen tips: index 2 holds the first numbered one, and tipsReset holds the
    // message that ends the round.
    void tipsInTurn()
    {
        QCOMPARE(tips().size(), 18);
        QCOMPARE(tips().value(2), QStringLiteral(" 1. Desmarque a opção de efeitos especiais à "
                                                 "direita para melhor visualizaçao do texto."));
        QCOMPARE(tips().value(tipsReset), QStringLiteral(" Final das dicas. Reiniciando..."));
    }

    // Every character unfit for a single name component becomes "_", leading dots and blanks are
    // dropped, and "../x" therefore ends as "_x". A title that leaves nothing falls back to the
    // default name, and a long title is cut to 100 characters.
    void fileStemFromTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stem");
        QTest::newRow("plain") << "Obra A"
                               << "Obra A";
        QTest::newRow("parent folder") << "../x"
                                       << "_x";
        QTest::newRow("separator") << "a/b"
                                   << "a_b";
        QTest::newRow("back slash and drive") << "C:\\y"
                                              << "C__y";
        QTest::newRow("drive") << "C:"
                               << "C_";
        QTest::newRow("wildcards and quotes") << "a*?\"<>|b"
                                              << "a______b";
        QTest::newRow("control character") << QString("a\tb\nc") << "a_b_c";
        QTest::newRow("leading dots and blanks") << " . .obra"
                                                 << "obra";
        QTest::newRow("empty") << ""
                               << "Controle de medição";
        QTest::newRow("only dots") << "..."
                                   << "Controle de medição";
        QTest::newRow("long") << QString(150, u'x') << QString(100, u'x');
    }
    void fileStemFromTitle()
    {
        QFETCH(QString, title);
        QTEST(fileStemOf(title), "stem");
    }
};

} // namespace tst_control_rules

SERVENTA_TEST_APPLESS_MAIN(tst_control_rules, ControlRulesTest)
#include "tst_control_rules.moc"
