/*
 * Tests the row formulas of a measurement sheet. recomputeRow takes a mode, a row's cells and the
 * contract value as text, and gives back the field and value pairs to write; formulaContractValue
 * reads that text as a number. Most cases start from one worked row, changed per case by with()
 * and worked(), and check each returned value as a double and by its type, where an Int 0 marks a
 * cleaned cell. A second table checks which cells are left out of the result when qcontrato is 0
 * or a cell holds text that is no number.
 */
#include "TestMain.h"
#include "measurement/RowFormulas.h"

#include <QLocale>
#include <QTest>

namespace tst_row_formulas {

using measurement::SheetMode;

namespace {

// The worked row: unit price 10, 100 contracted, 20 measured before, 25 in this period.
const QVariantHash quantityRow = {
    {"prunit", 10.0}, {"qcontrato", 100.0}, {"medidoq", 20.0}, {"medq", 25.0}};
// The same row in percentage mode: medperc 0.25 of qcontrato 100 stands for the 25 typed as medq
// in quantity mode, so both rows derive the same figures.
const QVariantHash percentageRow = {
    {"prunit", 10.0}, {"qcontrato", 100.0}, {"medidoq", 20.0}, {"medperc", 0.25}};

// What the worked row derives in both modes.
const QVariantHash workedResults = {{"vcontrato", 1000.0}, {"medidov", 200.0}, {"amedirq", 80.0},
                                    {"amedirr", 800.0},    {"medv", 250.0},    {"acumulq", 45.0},
                                    {"acumulv", 450.0},    {"saldoq", 55.0},   {"saldov", 550.0},
                                    {"medperc", 0.25},     {"medq", 25.0},     {"saldop", 0.275}};

// Copies cells, then lets each entry of changes replace or add a field. Nested calls stack: the
// innermost changes are applied first and the outer ones win.
QVariantHash with(QVariantHash cells, const QVariantHash& changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        cells.insert(it.key(), it.value());
    return cells;
}

// The worked results for the given mode: each mode gives back only what it writes.
QVariantHash worked(SheetMode mode, const QVariantHash& changes = {})
{
    // For example, saldop 0.275 is saldov 550 divided by the contract value 2000, and medperc 0.25
    // is medq 25 over qcontrato 100.
    QVariantHash results = workedResults;
    // The field the mode takes as input is dropped: quantity mode expects medperc back but not
    // medq, and percentage mode the reverse.
    results.remove(mode == SheetMode::Quantity ? "medq" : "medperc");
    return with(results, changes);
}

} // namespace

class RowFormulasTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void recomputesTheRow_data();
    void recomputesTheRow();
    void leavesGuardedCellsAlone_data();
    void leavesGuardedCellsAlone();
    void contractValueAsTheFormulasRead_data();
    void contractValueAsTheFormulasRead();
};

void RowFormulasTest::initTestCase()
{
    // The cases with comma decimals and dot grouping, such as "0,25" and "R$ 2.000,00", read as
    // numbers only under this default locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void RowFormulasTest::recomputesTheRow_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<QVariantHash>("cells");
    QTest::addColumn<QString>("contractValue");
    QTest::addColumn<QVariantHash>("expected"); // an Int 0 is a cleaned cell

    const SheetMode q = SheetMode::Quantity;
    const SheetMode p = SheetMode::Percentage;
    QTest::newRow("quantity, worked row") << q << quantityRow << "2000" << worked(q);
    QTest::newRow("quantity, contract value as the header writes it")
        << q << quantityRow << "R$ 2.000,00" << worked(q);
    QTest::newRow("percentage, worked row") << p << percentageRow << "2000" << worked(p);
    QTest::newRow("percentage, share typed as text")
        << p << with(percentageRow, {{"medperc", "0,25"}}) << "2000"
        << worked(p, {{"medperc", 0.25}});
    // With no usable contract value, saldop is written as 0. Every other worked figure is still
    // derived from the row alone.
    QTest::newRow("quantity, no contract value: share still computed")
        << q << quantityRow << "" << worked(q, {{"saldop", 0.0}});
    QTest::newRow("quantity, contract value 0")
        << q << quantityRow << "0" << worked(q, {{"saldop", 0.0}});
    QTest::newRow("quantity, contract value 0,00")
        << q << quantityRow << "0,00" << worked(q, {{"saldop", 0.0}});
    QTest::newRow("percentage, contract value not a number")
        << p << percentageRow << "abc" << worked(p, {{"saldop", 0.0}});
    // The sign passes through the division: saldov 550 over -2000 gives -0.275.
    QTest::newRow("quantity, negative contract value")
        << q << quantityRow << "-2000" << worked(q, {{"saldop", -0.275}});

    // With medq read as 0, the accumulated figures equal the earlier ones (20 and 200), and saldop
    // is saldov 800 over 2000, which is 0.4.
    const QVariantHash measuredNothing = {{"medv", 0.0},    {"acumulq", 20.0}, {"acumulv", 200.0},
                                          {"saldoq", 80.0}, {"saldov", 800.0}, {"saldop", 0.4}};
    // Computed as 0; the cell itself is left as typed (leavesGuardedCellsAlone).
    QTest::newRow("quantity, abc typed as this period's quantity")
        << q << with(quantityRow, {{"medq", "abc"}}) << "2000"
        << worked(q, with(measuredNothing, {{"medperc", 0.0}}));
    QTest::newRow("percentage, abc typed as the share")
        << p << with(percentageRow, {{"medperc", "abc"}}) << "2000"
        << worked(p, with(measuredNothing, {{"medq", 0.0}}));

    // "R$ 10,00" and "1.234,5" read as 10 and 1234.5, and " 2,5 " reads as 2.5 with its outer
    // blanks. "1 234", with a blank inside, counts as 0, so medidov is 0 and amedirq is the whole
    // 1234.5.
    QTest::newRow("regional number, currency and a blank inside")
        << q
        << QVariantHash{{"prunit", "R$ 10,00"},
                        {"qcontrato", "1.234,5"},
                        {"medidoq", "1 234"},
                        {"medq", " 2,5 "}}
        << ""
        << QVariantHash{{"prunit", 10.0},       {"qcontrato", 1234.5}, {"medq", 2.5},
                        {"vcontrato", 12345.0}, {"medidov", 0.0},      {"amedirq", 1234.5},
                        {"medv", 25.0},         {"saldov", 12320.0},   {"medperc", 2.5 / 1234.5},
                        {"saldop", 0.0}};
    // A field that is absent or empty is given back as the integer 0, not a double, while the
    // derived cells come back as 0.0.
    QTest::newRow("empty row: inputs and derived cells to 0")
        << q << QVariantHash{{"medidoq", ""}} << ""
        << QVariantHash{{"prunit", 0},      {"qcontrato", 0}, {"medidoq", 0},   {"medq", 0},
                        {"vcontrato", 0.0}, {"amedirq", 0.0}, {"acumulq", 0.0}, {"saldoq", 0.0},
                        {"saldov", 0.0},    {"saldop", 0.0}};
    // Derived cells typed by hand, whether number or text, are computed again and replaced, so the
    // case expects the plain worked results.
    QTest::newRow("typed derived values are overwritten")
        << q
        << with(quantityRow,
                {{"vcontrato", "999"}, {"medidov", 1.0}, {"saldoq", "x"}, {"acumulv", "abc"}})
        << "2000" << worked(q);
    // Money to the cent, halves away from zero on the exact decimal product; quantities,
    // prices and shares keep every decimal.
    QTest::newRow("value to the cent, the price keeps its decimals")
        << q << QVariantHash{{"prunit", "0,33335"}, {"qcontrato", 3.0}} << ""
        << QVariantHash{{"prunit", 0.33335}, {"vcontrato", 1.0}, {"amedirr", 1.0}, {"saldov", 1.0}};
    // 0.0114 x 2.5 is 0.0285, which rounds to 0.03. Since medq equals qcontrato, medperc is 1,
    // saldov is 0, and saldop is 0 over 0.03.
    QTest::newRow("a half cent rounds up")
        << q << QVariantHash{{"prunit", 0.0114}, {"qcontrato", 2.5}, {"medq", 2.5}} << "0,03"
        << QVariantHash{{"vcontrato", 0.03}, {"medv", 0.03},   {"acumulv", 0.03}, {"saldov", 0.0},
                        {"amedirr", 0.03},   {"medperc", 1.0}, {"saldop", 0.0}};
    QTest::newRow("a negative half cent rounds down")
        << q << QVariantHash{{"prunit", 0.0114}, {"qcontrato", -2.5}} << ""
        << QVariantHash{{"vcontrato", -0.03}, {"amedirr", -0.03}, {"saldov", -0.03}};
    // 0.285 x 1 rounds to 0.29 because the rounding is done on the decimal product; the nearest
    // binary double to 0.285 lies just below it. saldov is then 28.5 - 0.29 = 28.21.
    QTest::newRow("a half cent the binary product misses: 0,285 x 100")
        << q << QVariantHash{{"prunit", 0.285}, {"qcontrato", 100.0}, {"medq", 1.0}} << ""
        << QVariantHash{{"vcontrato", 28.5}, {"medv", 0.29}, {"saldov", 28.21}};
    // In percentage mode medq is derived as 0.285 x 100 = 28.5. The rounded medv 0.29 leaves
    // saldov 0.71, and saldop is 0.71 over the contract value 1.
    QTest::newRow("a share of a half cent, percentage mode")
        << p << QVariantHash{{"prunit", 0.01}, {"qcontrato", 100.0}, {"medperc", 0.285}} << "1"
        << QVariantHash{{"vcontrato", 1.0}, {"medv", 0.29},   {"acumulv", 0.29},
                        {"saldov", 0.71},   {"saldop", 0.71}, {"medq", 28.5}};
    // 0,015 before, 0,03 in all: this period is what the whole adds to what came before, and a
    // line measured in full leaves nothing open.
    QTest::newRow("this period: the accumulated value less the earlier one")
        << q << QVariantHash{{"prunit", 0.015}, {"qcontrato", 2.0}, {"medidoq", 1.0}, {"medq", 1.0}}
        << "" << QVariantHash{{"vcontrato", 0.03}, {"medidov", 0.02}, {"amedirr", 0.01},
                              {"medv", 0.01},      {"acumulv", 0.03}, {"saldov", 0.0}};
    // Checks that the rounding to the cent still holds for a product of about ten integer digits.
    QTest::newRow("large figures to the cent")
        << q << QVariantHash{{"prunit", 95.4467}, {"qcontrato", 12345678.125}} << ""
        << QVariantHash{{"vcontrato", 1178354236.29}, {"saldov", 1178354236.29}};
    // A negative medq lowers the accumulated figures below medidoq (20 - 5 = 15) and raises saldoq
    // to 85, while medperc turns negative at -0.05.
    QTest::newRow("negative inputs keep their sign")
        << q << with(quantityRow, {{"medq", -5.0}}) << "2000"
        << worked(q, {{"medv", -50.0},
                      {"acumulq", 15.0},
                      {"acumulv", 150.0},
                      {"saldoq", 85.0},
                      {"saldov", 850.0},
                      {"medperc", -0.05},
                      {"saldop", 0.425}});
}

// Every expected cell is given back with its value; the fields the case does not name may be
// given back too, but only as the worked row's own values would be.
void RowFormulasTest::recomputesTheRow()
{
    QFETCH(SheetMode, mode);
    QFETCH(QVariantHash, cells);
    QFETCH(QString, contractValue);
    QFETCH(QVariantHash, expected);

    // Each field must appear only once in the pairs; a repeated field would fail before any value
    // is compared.
    const platform::db::FieldValues written = measurement::recomputeRow(mode, cells, contractValue);
    QVariantHash actual;
    for (const auto& [field, value] : written) {
        QVERIFY2(!actual.contains(field), qPrintable(field + " given twice"));
        actual.insert(field, value);
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVERIFY2(actual.contains(it.key()), qPrintable(it.key() + " not given back"));
        const QVariant value = actual.value(it.key());
        QCOMPARE(value.toDouble(), it.value().toDouble());
        // Only the type of the expected value decides this check: an expected Int asks for an Int,
        // and anything else asks for a Double.
        if (it.value().typeId() == QMetaType::Int)
            QCOMPARE(value.typeId(), QMetaType::Int); // a cleaned cell receives the integer 0
        else
            QCOMPARE(value.typeId(), QMetaType::Double);
    }
}

void RowFormulasTest::leavesGuardedCellsAlone_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<QVariantHash>("cells");
    QTest::addColumn<QString>("contractValue");
    QTest::addColumn<QVariantHash>("expected");
    QTest::addColumn<QStringList>("untouched");

    // Shares and period figures the user kept from before the contracted quantity went to 0.
    const QVariantHash earlier = {{"medperc", 0.3}, {"saldop", 0.1},  {"medv", 7.0},
                                  {"acumulq", 8.0}, {"acumulv", 9.0}, {"saldoq", 11.0},
                                  {"saldov", 12.0}, {"medq", 13.0}};
    // qcontrato 0 leaves nothing to divide by, so the cells that need that division keep the
    // values in earlier instead of being rewritten.
    const QVariantHash noContract = {{"prunit", 10.0}, {"qcontrato", 0.0}, {"medidoq", 20.0}};
    const QVariantHash quantityCells = with(earlier, with(noContract, {{"medq", 25.0}}));
    const QVariantHash percentageCells = with(earlier, with(noContract, {{"medperc", 0.25}}));
    // Computed even with qcontrato at 0: amedirq is 0 - 20 = -20, and amedirr is -20 x 10 = -200.
    const QVariantHash always = {
        {"vcontrato", 0.0}, {"medidov", 200.0}, {"amedirq", -20.0}, {"amedirr", -200.0}};
    const QVariantHash quantityDerived = with(always, {{"medv", 250.0},
                                                       {"acumulq", 45.0},
                                                       {"acumulv", 450.0},
                                                       {"saldoq", -45.0},
                                                       {"saldov", -450.0}});

    // With qcontrato at 0, medperc cannot be derived. saldop is kept while a contract value
    // exists, but is written as 0 once that value is missing, as the next row shows.
    QTest::newRow("quantity, no contracted quantity")
        << SheetMode::Quantity << quantityCells << "2000" << quantityDerived
        << QStringList{"medperc", "saldop"};
    QTest::newRow("quantity, no contracted quantity nor contract value")
        << SheetMode::Quantity << quantityCells << "" << with(quantityDerived, {{"saldop", 0.0}})
        << QStringList{"medperc"};
    // In percentage mode medq comes from medperc x qcontrato, so with qcontrato at 0 it is kept
    // unwritten along with the balances that depend on it.
    QTest::newRow("percentage, no contracted quantity")
        << SheetMode::Percentage << percentageCells << "2000" << always
        << QStringList{"medq", "saldop", "saldoq", "saldov"};
    QTest::newRow("percentage, no contracted quantity nor contract value")
        << SheetMode::Percentage << percentageCells << "abc" << with(always, {{"saldop", 0.0}})
        << QStringList{"medq", "saldoq", "saldov"};
    // A kept cell typed as a number goes to the file as that number; text that is no number
    // stays, for the file to refuse.
    QTest::newRow("kept cells typed as numbers become numbers, other text stays")
        << SheetMode::Quantity << with(quantityCells, {{"medperc", "0,3"}, {"saldop", "abc"}})
        << "2000" << with(quantityDerived, {{"medperc", 0.3}}) << QStringList{"saldop"};
    // The empty expected hash asks for nothing to be written. The check is only that medq "abc"
    // and medidoq "1 234" are not replaced.
    QTest::newRow("an input typed as no number stays")
        << SheetMode::Quantity << with(quantityCells, {{"medq", "abc"}, {"medidoq", "1 234"}})
        << "2000" << QVariantHash{} << QStringList{"medq", "medidoq"};
    QTest::newRow("a share typed as no number stays")
        << SheetMode::Percentage << with(percentageCells, {{"medperc", "metade"}}) << "2000"
        << QVariantHash{} << QStringList{"medperc"};
    // Both an empty string and a null QVariant in a kept cell are left out of the result rather
    // than written as 0.
    QTest::newRow("an emptied kept cell stays empty")
        << SheetMode::Quantity << with(quantityCells, {{"medperc", ""}, {"saldop", QVariant()}})
        << "2000" << quantityDerived << QStringList{"medperc", "saldop"};
}

void RowFormulasTest::leavesGuardedCellsAlone()
{
    QFETCH(SheetMode, mode);
    QFETCH(QVariantHash, cells);
    QFETCH(QString, contractValue);
    QFETCH(QVariantHash, expected);
    QFETCH(QStringList, untouched);

    QVariantHash actual;
    for (const auto& [field, value] : measurement::recomputeRow(mode, cells, contractValue))
        actual.insert(field, value);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVERIFY2(actual.contains(it.key()), qPrintable(it.key() + " not given back"));
        QCOMPARE(actual.value(it.key()).toDouble(), it.value().toDouble());
    }
    // The result must not contain any field on this list, whatever value it would carry.
    for (const QString& field : untouched)
        QVERIFY2(!actual.contains(field), qPrintable(field + " was overwritten"));
}

void RowFormulasTest::contractValueAsTheFormulasRead_data()
{
    QTest::addColumn<QString>("text");
    // A result of 0 and no result at all compare the same, because the test reads the optional
    // with value_or(0.0).
    QTest::addColumn<double>("expected"); // 0: absent
    QTest::newRow("plain") << "2000" << 2000.0;
    QTest::newRow("as the header shows it") << "R$ 2.000,00" << 2000.0;
    QTest::newRow("negative") << "-1.500,5" << -1500.5;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks") << "   " << 0.0;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("zero with decimals") << "R$ 0,00" << 0.0;
    QTest::newRow("text") << "abc" << 0.0;
    // A single dot followed by one digit reads as the decimal point, while "2.000", with three
    // digits after the dot, reads as thousands.
    QTest::newRow("dot as decimal point") << "2000.5" << 2000.5;
    QTest::newRow("dot grouping thousands") << "2.000" << 2000.0;
}

void RowFormulasTest::contractValueAsTheFormulasRead()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // Accepts the currency prefix and the locale's grouping and decimal signs. Blank, zero and
    // non-numeric texts all end up as 0 here.
    QCOMPARE(measurement::formulaContractValue(text).value_or(0.0), expected);
}

} // namespace tst_row_formulas

SERVENTA_TEST_GUILESS_MAIN(tst_row_formulas, RowFormulasTest)
#include "tst_row_formulas.moc"
