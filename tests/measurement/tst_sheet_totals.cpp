/*
 * Checks the sheet's totals logic without a window. sumRows adds the stored values of each
 * totalled column, footerTexts turns the totals into footer strings per grid section, and
 * contractValueDiffers compares the contracted total with the text of the contract-value box. Rows
 * are hashes from field name to stored value, and totalsOf feeds them to sumRows through a lambda
 * that finds each column's field with itemFields(). Every expected string assumes the Brazilian
 * Portuguese default locale set in initTestCase: comma decimals and dot grouping.
 */
#include "TestMain.h"
#include "measurement/SheetTotals.h"
#include "platform/locale/Numbers.h"

#include <QLocale>
#include <QTest>

#include <vector>

namespace tst_sheet_totals {

using measurement::ColumnTotal;
namespace mf = files::measurementFile;

namespace {

using StoredRows = std::vector<QVariantHash>; // field -> stored value, a missing field null

measurement::SheetTotals totalsOf(const StoredRows& rows)
{
    // A field missing from a row's hash comes back as a null QVariant, so a row may name only the
    // columns under test.
    return measurement::sumRows(int(rows.size()), [&](int row, mf::Column column) {
        return rows[row].value(mf::itemFields()[column]);
    });
}

ColumnTotal contractedTotal(const QVariantList& values)
{
    StoredRows rows;
    // Each value becomes a row of its own that holds only vcontrato, so contracted() is the sum of
    // the list.
    for (const QVariant& value : values)
        rows.push_back({{"vcontrato", value}});
    return totalsOf(rows).contracted();
}

} // namespace

class SheetTotalsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void sumsTheStoredRows_data();
    void sumsTheStoredRows();
    void moneyKeptInTenThousandthsIsAddedAsKept();
    void footersInTheirSectionsThenInDescription();
    void footersShowTheirColumnsFormat_data();
    void footersShowTheirColumnsFormat();
    void contractValueCheck_data();
    void contractValueCheck();
    void messages();
};

void SheetTotalsTest::initTestCase()
{
    // Expected texts such as "12,5" and "R$ 51.768,07" rely on this default locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void SheetTotalsTest::sumsTheStoredRows_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QString>("footer");
    // exact: whether the total also keeps an exact count of ten-thousandths beside its double
    // value.
    QTest::addColumn<bool>("exact");

    QTest::newRow("money sums exactly")
        << "vcontrato" << QVariantList{269.34, 558.49, 162.17} << "990" << true;
    QTest::newRow("a null or text value is left out")
        << "medv" << QVariantList{QVariant(), 10.5, QString("abc"), qlonglong(2)} << "12,5" << true;
    // 1234567.0 + 0.89 must show as 1234567,89, with no dot grouping and no e-notation.
    QTest::newRow("large sum without grouping nor exponent")
        << "saldov" << QVariantList{1234567.0, 0.89} << "1234567,89" << true;
    // Each value is taken to the cent before adding: 2,00 + 0,01 + 0,00 + 0,29 is 2,30, whereas
    // the raw sum is 2,29009.
    QTest::newRow("each line counts to the cent, as the sheet shows it")
        << "medidov" << QVariantList{2.00005, 0.005, 0.00004, 0.285} << "2,3" << true;
    QTest::newRow("negative") << "amedirr" << QVariantList{-0.1, -0.2} << "-0,3" << true;
    // 0.25 + 0.125 is 0.375, shown as 37,5, and no ten-thousandths count is kept for this share.
    QTest::newRow("open share in percent")
        << "saldop" << QVariantList{0.25, 0.125} << "37,5" << false;
    // 1.8e15 in ten-thousandths is 1.8e19, past the qint64 limit of about 9.22e18, so exact is
    // false while the double still sums.
    QTest::newRow("beyond the money type: a plain sum, no overflow")
        << "acumulv" << QVariantList{9.0e14, 9.0e14} << "1800000000000000" << false;
    QTest::newRow("no rows") << "medidov" << QVariantList{} << "0" << true;
}

void SheetTotalsTest::sumsTheStoredRows()
{
    QFETCH(QString, field);
    QFETCH(QVariantList, stored);
    QFETCH(QString, footer);
    QFETCH(bool, exact);

    // Every row adds 1 to another total whatever the summed field holds.
    const QString other = field == "medv" ? "medidov" : "medv";
    StoredRows rows;
    for (const QVariant& value : stored)
        rows.push_back({{field, value}, {other, 1.0}});
    const measurement::SheetTotals totals = totalsOf(rows);
    QMap<QString, ColumnTotal> byField;
    // totals.columns is indexed the same way as totalledColumns, so each total can be keyed by its
    // field name.
    for (std::size_t index = 0; index < measurement::totalledColumns.size(); ++index)
        byField.insert(mf::itemFields()[measurement::totalledColumns[index]],
                       totals.columns[index]);
    QCOMPARE(platform::formatFooter(byField[field].value), footer);
    QCOMPARE(byField[field].tenThousandths.has_value(), exact);
    // One row per stored value, each adding 1.0: the null-or-text case gives 4 here, although only
    // 2 of its summed values count.
    QCOMPARE(byField[other].value, double(stored.size()));
}

// The rows' money kept as whole ten-thousandths is added as kept: its values are never read.
void SheetTotalsTest::moneyKeptInTenThousandthsIsAddedAsKept()
{
    // Kept counts in units of 0,0001: vcontrato 269,34 + 558,49 + 162,17 and saldop 0,25 + 0,125 +
    // 0.
    const QMap<mf::Column, QList<qint64>> kept = {{mf::vcontrato, {2693400, 5584900, 1621700}},
                                                  {mf::saldop, {2500, 1250, 0}}};
    const StoredRows rows = {{{"medv", 1.5}}, {{"medv", 2.0}}, {{"medv", QString("abc")}}};
    int valuesRead = 0;
    const measurement::SheetTotals totals = measurement::sumRows(
        int(rows.size()),
        [&](int row, mf::Column column) {
            // Counts each value read for a column that has a kept count; the test needs it to stay
            // 0.
            valuesRead += kept.contains(column);
            return rows[row].value(mf::itemFields()[column]);
        },
        [&](int row, mf::Column column) -> std::optional<qint64> {
            // Columns without a kept count return nullopt and go through the reader: medv adds 1,5
            // + 2,0 and leaves out the text row.
            if (kept.contains(column))
                return kept[column][row];
            return std::nullopt;
        });

    QCOMPARE(valuesRead, 0);
    QCOMPARE(totals.contracted().value, 990.0);
    // 2693400 + 5584900 + 1621700 = 9900000 ten-thousandths, which is 990,0.
    QCOMPARE(totals.contracted().tenThousandths, std::optional<qint64>(9900000));
    QStringList footers;
    for (const measurement::FooterText& footer :
         measurement::footerTexts(totals, [](mf::Column) { return QString(); }))
        footers << footer.text;
    // The first seven footers follow the totalled-column order. The empty format from the lambda
    // gives plain numbers, so saldop's 3750 ten-thousandths show as 37,5.
    QCOMPARE(footers.first(7), (QStringList{"990", "0", "0", "3,5", "0", "37,5", "0"}));
}

void SheetTotalsTest::footersInTheirSectionsThenInDescription()
{
    const QMap<mf::Section, QString> sectionNames = {{mf::description, "Descrição"},
                                                     {mf::history, "Histórico"},
                                                     {mf::thisMeasurement, "Esta Medição"},
                                                     {mf::balance, "Saldo"}};
    // The first row fills all seven totalled fields and the second only vcontrato and saldop, so
    // those two show sums: 1,5, and 0,375 as 37,5.
    const StoredRows rows = {{{"vcontrato", 1.0},
                              {"medidov", 2.0},
                              {"amedirr", 3.0},
                              {"medv", 4.0},
                              {"acumulv", 5.0},
                              {"saldop", 0.25},
                              {"saldov", 7.0}},
                             {{"vcontrato", 0.5}, {"saldop", 0.125}}};
    QStringList actual;
    for (const measurement::FooterText& footer :
         measurement::footerTexts(totalsOf(rows), [](mf::Column) { return QString(); }))
        actual << sectionNames[footer.section] + "|" + mf::itemFields()[footer.column] + "|" +
                      footer.text;
    // Each of the seven footers appears first in its column's home section, history, then this
    // measurement, then balance, and then all seven again in description.
    QCOMPARE(actual, (QStringList{
                         "Histórico|vcontrato|1,5",
                         "Histórico|medidov|2",
                         "Histórico|amedirr|3",
                         "Esta Medição|medv|4",
                         "Esta Medição|acumulv|5",
                         "Saldo|saldop|37,5",
                         "Saldo|saldov|7",
                         "Descrição|vcontrato|1,5",
                         "Descrição|medidov|2",
                         "Descrição|amedirr|3",
                         "Descrição|medv|4",
                         "Descrição|acumulv|5",
                         "Descrição|saldop|37,5",
                         "Descrição|saldov|7",
                     }));
}

void SheetTotalsTest::footersShowTheirColumnsFormat_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("footer");

    // 51768,0697674419 + 0, rounded to two decimals with dot grouping and the R$ sign.
    QTest::newRow("money with two decimals")
        << "medv" << QVariantList{51768.0697674419, 0.0} << "Currency"
        << "R$ 51.768,07";
    // 123456789012,5 + 1 is 123456789013,5; the whole part keeps all its digits, grouped.
    QTest::newRow("money, a large sum whole")
        << "vcontrato" << QVariantList{123456789012.5, 1.0} << "Currency"
        << "R$ 123.456.789.013,50";
    // 0,4 + 0,117680697674419 is 0,517680697674419, which 0.00% shows as 51,77%.
    QTest::newRow("open share as a percent")
        << "saldop" << QVariantList{0.4, 0.117680697674419} << "0.00%"
        << "51,77%";
    // 0,375 rounds to 38% under the 0% format.
    QTest::newRow("open share as a whole percent") << "saldop" << QVariantList{0.25, 0.125} << "0%"
                                                   << "38%";
    // With no format the share still shows multiplied by 100, with all its digits and no percent
    // sign.
    QTest::newRow("open share without a format, in percent")
        << "saldop" << QVariantList{0.4, 0.117680697674419} << ""
        << "51,7680697674419";
    // 51,7680697674419 has exactly 15 significant digits.
    QTest::newRow("open share as a general number: up to 15 significant digits")
        << "saldop" << QVariantList{0.4, 0.117680697674419} << "General Number"
        << "51,7680697674419";
    QTest::newRow("money as a general number: to the cent")
        << "saldov" << QVariantList{51768.0697674419} << "General Number"
        << "51768,07";
}

// A footer shows its total as the column shows its cells, never as raw digits.
void SheetTotalsTest::footersShowTheirColumnsFormat()
{
    QFETCH(QString, field);
    QFETCH(QVariantList, stored);
    QFETCH(QString, format);
    QFETCH(QString, footer);

    StoredRows rows;
    for (const QVariant& value : stored)
        rows.push_back({{field, value}});
    const QList<measurement::FooterText> footers =
        measurement::footerTexts(totalsOf(rows), [&](mf::Column column) {
            // Every other column gets Currency, so only the column under test changes format.
            return mf::itemFields()[column] == field ? format : QStringLiteral("Currency");
        });
    QStringList shown;
    // A totalled field has two footers, one in its home section and one in description, and both
    // must match.
    for (const measurement::FooterText& text : footers) {
        if (mf::itemFields()[text.column] == field)
            shown << text.text;
    }
    QCOMPARE(shown, (QStringList{footer, footer}));
}

void SheetTotalsTest::contractValueCheck_data()
{
    QTest::addColumn<QVariantList>("contracted");
    QTest::addColumn<QString>("contractValue");
    QTest::addColumn<bool>("differs");

    // The sum differs when it lies outside 99% to 101% of the contract value, both limits
    // included: 989,99 is below 990.
    QTest::newRow("below 99%") << QVariantList{989.99} << "1000" << true;
    QTest::newRow("at 99%") << QVariantList{990.0} << "1000" << false;
    QTest::newRow("at 101%") << QVariantList{1010.0} << "1000" << false;
    QTest::newRow("above 101%") << QVariantList{1010.01} << "1000" << true;
    // 269,34 + 558,49 + 162,17 against 1000 must land on the 99% limit, not just under it.
    QTest::newRow("rows that sum to 99% exactly")
        << QVariantList{269.34, 558.49, 162.17} << "1000" << false;
    // The box text in the header's own form, with R$, dot grouping and a comma decimal, reads as
    // 1000.
    QTest::newRow("as the header shows it") << QVariantList{1010.0} << "R$ 1.000,00" << false;
    // Lines of a file written before: 1010,00 and 0,00 as shown, 1010,008 as kept.
    QTest::newRow("at 101% as the lines are shown")
        << QVariantList{1010.004, 0.004} << "1000" << false;
    // With a contract value of 0 the band is only 0, so any nonzero sum, even 0,01, differs.
    QTest::newRow("contract value 0, no rows' value") << QVariantList{0.0} << "0" << false;
    QTest::newRow("contract value 0, some value") << QVariantList{0.01} << "0" << true;
    // An empty box reads as 0, so a sum of 5 differs, while a total with no value at all does not.
    QTest::newRow("empty box counts as 0") << QVariantList{5.0} << "" << true;
    QTest::newRow("empty box and nothing contracted") << QVariantList{QVariant()} << "" << false;
    // abc reads as 0, and a sum of 0 matches it.
    QTest::newRow("text counts as 0") << QVariantList{0.0} << "abc" << false;
    // Negative values use a mirrored band, -990 to -1010 for -1000: -1005 and -1010 are inside,
    // and -1010,01 and -989,99 are outside.
    QTest::newRow("negative, inside") << QVariantList{-1005.0} << "-1000" << false;
    QTest::newRow("negative, at 101%") << QVariantList{-1010.0} << "-1000" << false;
    QTest::newRow("negative, past 101%") << QVariantList{-1010.01} << "-1000" << true;
    QTest::newRow("negative, short of 99%") << QVariantList{-989.99} << "-1000" << true;
    // A sum past the kept range is still compared as a double: 1.8e15 against the same typed
    // number.
    QTest::newRow("sum beyond the money type")
        << QVariantList{9.0e14, 9.0e14} << "1800000000000000" << false;
}

void SheetTotalsTest::contractValueCheck()
{
    QFETCH(QVariantList, contracted);
    QFETCH(QString, contractValue);
    QFETCH(bool, differs);
    QCOMPARE(measurement::contractValueDiffers(contractedTotal(contracted), contractValue),
             differs);
}

void SheetTotalsTest::messages()
{
    const platform::MessageRequest empty = measurement::nothingToTotalMessage();
    QCOMPARE(empty.text, QString("Não há valores a serem totalizados"));
    const platform::MessageRequest differs = measurement::contractValueDiffersMessage();
    QCOMPARE(differs.text, QString("O Valor do contrato digitado na caixa de texto está com "
                                   "diferença maior que 1% da somatória dos lançamentos da "
                                   "planilha."));
    // Both messages share one plain look: no icon and a single Ok button.
    for (const platform::MessageRequest& message : {empty, differs}) {
        QVERIFY(message.title.isEmpty()); // the program's title
        QCOMPARE(message.icon, platform::PromptIcon::None);
        QCOMPARE(message.buttons, platform::PromptButtons::Ok);
    }
}

} // namespace tst_sheet_totals

SERVENTA_TEST_GUILESS_MAIN(tst_sheet_totals, SheetTotalsTest)
#include "tst_sheet_totals.moc"
