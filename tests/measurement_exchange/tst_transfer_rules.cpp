/*
 * Checks the value rules for copying between an exchange file row and a sheet row, with no window
 * involved. It covers which rule each column gets for each transfer, what each rule does to a
 * single value, and how whole rows convert in each direction. Rows are QVariantList values sized
 * columns::paired and indexed by the columns constants. valueRule picks a rule and applyRule
 * applies it, while sheetRecordOf, fileRowOf and textTooLong are checked on whole rows.
 * initTestCase sets the Brazilian Portuguese locale first, because the number parsing expected
 * below depends on it.
 */
#include "TestMain.h"
#include "measurement_exchange/ExchangeColumns.h"
#include "measurement_exchange/TransferRules.h"

#include <QLocale>
#include <QTest>

namespace tst_transfer_rules {

using namespace measurement_exchange;
namespace columns = measurement_exchange::columns;

// The value rules of the exchange's copies, column by column, without the window.
class TransferRulesTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before every case so that text such as "R$ 1.500,25" is read with a comma decimal and
    // dot grouping; the expected numbers below assume this default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void rulesByColumn_data()
    {
        QTest::addColumn<Transfer>("transfer");
        QTest::addColumn<int>("column");
        QTest::addColumn<ValueRule>("rule");
        // Keeps each table row to one call; the values must be streamed in the order the columns
        // were added above.
        const auto row = [](const char* name, Transfer transfer, int column, ValueRule rule) {
            QTest::newRow(name) << transfer << column << rule;
        };
        // In the file-to-sheet direction the numeric columns differ: prunit, sn1 and saldoq get
        // EmptyToZero, while medv and sn2 keep AsRead.
        row("to sheet: item as read", Transfer::FileToSheet, columns::item, ValueRule::AsRead);
        row("to sheet: prunit empty to 0", Transfer::FileToSheet, columns::prunit,
            ValueRule::EmptyToZero);
        row("to sheet: medv as read", Transfer::FileToSheet, columns::medv, ValueRule::AsRead);
        row("to sheet: sn1 empty to 0", Transfer::FileToSheet, columns::sn1,
            ValueRule::EmptyToZero);
        row("to sheet: sn2 as read", Transfer::FileToSheet, columns::sn2, ValueRule::AsRead);
        row("to sheet: obs as text", Transfer::FileToSheet, columns::obs, ValueRule::AsText);
        row("to sheet: saldoq empty to 0", Transfer::FileToSheet, columns::saldoq,
            ValueRule::EmptyToZero);
        row("to sheet: the 23rd column", Transfer::FileToSheet, columns::unnamed,
            ValueRule::NotCopied);
        // When all sheet rows are sent, numbers go through NonNumericToZero and obs is not copied
        // at all; the current-row transfer below copies obs as text instead.
        row("all sheet rows: un as read", Transfer::AllSheetRows, columns::un, ValueRule::AsRead);
        row("all sheet rows: medv", Transfer::AllSheetRows, columns::medv,
            ValueRule::NonNumericToZero);
        row("all sheet rows: obs left out", Transfer::AllSheetRows, columns::obs,
            ValueRule::NotCopied);
        row("current sheet row: obs as text", Transfer::CurrentSheetRow, columns::obs,
            ValueRule::AsText);
        row("current sheet row: sn2", Transfer::CurrentSheetRow, columns::sn2,
            ValueRule::NonNumericToZero);
        row("current sheet row: the 23rd column", Transfer::CurrentSheetRow, columns::unnamed,
            ValueRule::NotCopied);
    }
    void rulesByColumn()
    {
        QFETCH(Transfer, transfer);
        QFETCH(int, column);
        QFETCH(ValueRule, rule);
        // valueRule is a pure lookup on transfer and column, so no row data is needed here.
        QCOMPARE(valueRule(transfer, column), rule);
    }

    void applyingRules_data()
    {
        QTest::addColumn<ValueRule>("rule");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        const QVariant zero(0.0);
        QTest::newRow("empty to 0: null") << ValueRule::EmptyToZero << QVariant() << zero;
        QTest::newRow("empty to 0: empty text")
            << ValueRule::EmptyToZero << QVariant(QString()) << zero;
        // EmptyToZero replaces only a null or empty value; a non-numeric word passes through
        // unchanged.
        QTest::newRow("empty to 0: a word stays")
            << ValueRule::EmptyToZero << QVariant(QStringLiteral("muito"))
            << QVariant(QStringLiteral("muito"));
        QTest::newRow("non-numeric: a word")
            << ValueRule::NonNumericToZero << QVariant(QStringLiteral("muito")) << zero;
        QTest::newRow("non-numeric: null") << ValueRule::NonNumericToZero << QVariant() << zero;
        // Text in the default locale's currency format is parsed: "R$ 1.500,25" becomes 1500.25,
        // with the symbol and the group dot dropped.
        QTest::newRow("non-numeric: text in the user's format")
            << ValueRule::NonNumericToZero << QVariant(QStringLiteral("R$ 1.500,25"))
            << QVariant(1500.25);
        QTest::newRow("non-numeric: a number")
            << ValueRule::NonNumericToZero << QVariant(12.5) << QVariant(12.5);
        // A boolean counts as numeric under this rule: true comes out as -1.0, neither 1.0 nor 0.
        QTest::newRow("non-numeric: yes counts as a number")
            << ValueRule::NonNumericToZero << QVariant(true) << QVariant(-1.0);
        // AsText keeps a leading = as literal text, and the double 7.0 is written without
        // decimals, as "7".
        QTest::newRow("as text: a formula-like note stays text")
            << ValueRule::AsText << QVariant(QStringLiteral("=1+1"))
            << QVariant(QStringLiteral("=1+1"));
        QTest::newRow("as text: a number note")
            << ValueRule::AsText << QVariant(7.0) << QVariant(QStringLiteral("7"));
        // An empty string under AsText comes back as an invalid variant rather than an empty
        // string, which is why applyingRules checks validity on its own.
        QTest::newRow("as text: empty stays empty")
            << ValueRule::AsText << QVariant(QString()) << QVariant();
        QTest::newRow("as read: null stays null") << ValueRule::AsRead << QVariant() << QVariant();
    }
    void applyingRules()
    {
        QFETCH(ValueRule, rule);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        const QVariant result = applyRule(rule, value);
        // An invalid expected value means the result must carry nothing, so an empty but valid
        // result fails here; the value itself is compared only when one is expected.
        QCOMPARE(result.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(result, expected);
    }

    // A file row arrives in the sheet with empty numbers as 0, but medv, sn2 and obs as read.
    void fileRowIntoSheet()
    {
        // A row of columns::paired null variants; only the columns set below carry values.
        QVariantList file(columns::paired);
        file[columns::item] = QStringLiteral("1.2");
        file[columns::servicos] = QStringLiteral("Alvenaria");
        // An int -1 shows that a non-empty value passes EmptyToZero unchanged and keeps its int
        // type, as the check on sn1 expects.
        file[columns::sn1] = -1;
        // A note starting with + must reach the sheet unchanged.
        file[columns::obs] = QStringLiteral("+ver projeto");
        const QVariantList sheet = sheetRecordOf(file);
        // The sheet record keeps the full width of the file row.
        QCOMPARE(sheet.size(), columns::paired);
        QCOMPARE(sheet[columns::item], QVariant(QStringLiteral("1.2")));
        QCOMPARE(sheet[columns::prunit], QVariant(0.0));
        QVERIFY(!sheet[columns::medv].isValid());
        QVERIFY(!sheet[columns::sn2].isValid());
        QCOMPARE(sheet[columns::sn1], QVariant(-1));
        QCOMPARE(sheet[columns::saldoq], QVariant(0.0));
        QCOMPARE(sheet[columns::obs], QVariant(QStringLiteral("+ver projeto")));
    }

    void sheetRowIntoFile_data()
    {
        QTest::addColumn<Transfer>("transfer");
        QTest::addColumn<bool>("carriesNotes");
        QTest::newRow("all rows") << Transfer::AllSheetRows << false;
        QTest::newRow("current row") << Transfer::CurrentSheetRow << true;
    }
    // salsoq goes to saldoq, a word to 0, a whole item number as its text; notes as text where
    // the copy carries them.
    void sheetRowIntoFile()
    {
        QFETCH(Transfer, transfer);
        QFETCH(bool, carriesNotes);
        QVariantList sheet(columns::paired);
        sheet[columns::item] = 3.0;
        sheet[columns::servicos] = QStringLiteral("Pintura");
        sheet[columns::qcontrato] = QStringLiteral("muito");
        sheet[columns::vcontrato] = 250.5;
        sheet[columns::saldoq] = 4.0;
        sheet[columns::obs] = QStringLiteral("ok");
        // fileRowOf returns field-name and value pairs; they are gathered into a hash so each
        // field can be looked up by name.
        const platform::db::FieldValues row = fileRowOf(transfer, sheet);
        QHash<QString, QVariant> fields;
        for (const auto& [field, value] : row)
            fields.insert(field, value);
        QCOMPARE(fields.value(QStringLiteral("item")), QVariant(QStringLiteral("3")));
        QCOMPARE(fields.value(QStringLiteral("qcontrato")), QVariant(0.0));
        QCOMPARE(fields.value(QStringLiteral("vcontrato")), QVariant(250.5));
        QCOMPARE(fields.value(QStringLiteral("saldoq")), QVariant(4.0));
        QVERIFY(!fields.contains(QStringLiteral("salsoq")));
        // obs is present only for the current-row transfer, matching its rules in
        // rulesByColumn_data.
        QCOMPARE(fields.contains(QStringLiteral("obs")), carriesNotes);
        if (carriesNotes)
            QCOMPARE(fields.value(QStringLiteral("obs")), QVariant(QStringLiteral("ok")));
        // With notes there is one pair per paired column; without them there is one fewer, and the
        // checks above show obs is the field dropped.
        QCOMPARE(row.size(), carriesNotes ? columns::paired : columns::paired - 1);
    }

    void lengthRule_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("tooLong");
        // The code column allows 250 characters: 250 passes and 251 is flagged.
        QTest::newRow("code of 250") << int(columns::cod) << 250 << false;
        QTest::newRow("code of 251") << int(columns::cod) << 251 << true;
        // servicos is flagged at 251 too, while un is not flagged even at 300.
        QTest::newRow("description of 251") << int(columns::servicos) << 251 << true;
        QTest::newRow("unit of 300") << int(columns::un) << 300 << false;
    }
    void lengthRule()
    {
        QFETCH(int, column);
        QFETCH(int, length);
        QFETCH(bool, tooLong);
        QVariantList sheet(columns::paired);
        // Only one column holds text and every other column stays null, so the result depends on
        // that column alone.
        sheet[column] = QString(length, QLatin1Char('x'));
        QCOMPARE(textTooLong(sheet), tooLong);
    }
};

} // namespace tst_transfer_rules

SERVENTA_TEST_GUILESS_MAIN(tst_transfer_rules, TransferRulesTest)
#include "tst_transfer_rules.moc"
