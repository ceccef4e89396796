/*
 * Data-driven Qt tests for the CNPJ check, the digit extraction behind it, and the count of
 * working days between two dates. Each test slot has a _data slot that adds one row per case, and
 * QFETCH reads that row's columns into locals. initTestCase sets the Brazilian Portuguese locale
 * before any slot runs, and the rows for the text overload of workingDaysBetween are written as
 * day/month/year in that locale. The GUI-less main macro runs the class.
 */
#include "TestMain.h"
#include "contracts/CnpjAndWorkingDays.h"

#include <QLocale>
#include <QTest>

namespace contracts_cnpj_working_days {

class CnpjAndWorkingDaysTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before every other slot, so the text rows below are parsed under this locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void isValidCnpj_data()
    {
        QTest::addColumn<QString>("cgc");
        QTest::addColumn<bool>("valid");

        // The two rows after this change only the 13th or the 14th digit of this valid number, so
        // each fails exactly one check digit.
        QTest::newRow("14 digits, valid") << "11222333000181" << true;
        QTest::newRow("14 digits in the usual layout") << "11.222.333/0001-81" << true;
        QTest::newRow("14 digits, wrong first check digit") << "11222333000171" << false;
        QTest::newRow("14 digits, wrong second check digit") << "11222333000182" << false;
        QTest::newRow("leading zeros") << "00.000.000/0001-91" << true;
        // These rows pin how a remainder becomes a check digit, as the row names state: remainders
        // 0 and 1 give 0, and remainder 2 gives 9.
        QTest::newRow("first remainder 0 gives 0") << "10000008000101" << true;
        QTest::newRow("first remainder 1 gives 0") << "10000017000100" << true;
        QTest::newRow("first remainder 1, check digit 1") << "10000017000110" << false;
        QTest::newRow("first remainder 2 gives 9") << "10000001000190" << true;
        // Fourteen zeros give sums of 0, which the remainder rule would turn into check digits of
        // 0. They are still rejected, so all zeros is refused apart from the arithmetic.
        QTest::newRow("14 zeros") << "00.000.000/0000-00" << false;

        // Eight digits are treated as a root with its own check digit, and punctuation is dropped
        // as in the full form. 11222338 is the first seven digits of the valid number above
        // followed by such a digit, and eight zeros are refused like fourteen.
        QTest::newRow("root, valid") << "12345674" << true;
        QTest::newRow("root, invalid") << "12345675" << false;
        QTest::newRow("root with punctuation") << "12.345.674" << true;
        QTest::newRow("root of a valid CNPJ checked by its own rule") << "11222338" << true;
        QTest::newRow("root, eight zeros") << "00000000" << false;

        // Nine, thirteen and fifteen digits are all rejected, as is an empty text or one without
        // digits.
        QTest::newRow("9 digits") << "123456749" << false;
        QTest::newRow("13 digits") << "1122233300018" << false;
        QTest::newRow("15 digits") << "112223330001810" << false;
        // Only the first 18 characters are read, which is the length of the punctuated layout.
        // Digits after them are ignored, while a prefix pushes the last digits out of that window.
        QTest::newRow("digits past the 18th character ignored") << "11.222.333/0001-81999" << true;
        QTest::newRow("text in front pushes check digits out")
            << "CNPJ: 11.222.333/0001-81" << false;
        // Letters are dropped before the digits are counted: this text holds 17 characters, which
        // fit the window, and 14 digits.
        QTest::newRow("letters dropped") << "11a222b333c000181" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no digits") << "não informado" << false;
    }

    void isValidCnpj()
    {
        QFETCH(QString, cgc);
        QFETCH(bool, valid);
        QCOMPARE(contracts::isValidCnpj(cgc), valid);
    }

    void cnpjDigits_data()
    {
        QTest::addColumn<QString>("cgc");
        QTest::addColumn<QString>("digits");

        QTest::newRow("usual layout") << "11.222.333/0001-81"
                                      << "11222333000181";
        // The first 18 characters are "CNPJ: 11.222.333/0", whose digits are 112223330.
        QTest::newRow("only the first 18 characters") << "CNPJ: 11.222.333/0001-81"
                                                      << "112223330";
        // Digits of other scripts are dropped, so only the ASCII digits 4 and 5 remain.
        QTest::newRow("other digits than 0 to 9 dropped") << "١٢٣45"
                                                          << "45";
    }

    void cnpjDigits()
    {
        QFETCH(QString, cgc);
        QFETCH(QString, digits);
        QCOMPARE(contracts::cnpjDigits(cgc), digits);
    }

    void workingDaysBetween_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<qint64>("workingDays");

        // 2024-03-04 is a Monday.
        QTest::newRow("same day") << QDate(2024, 3, 4) << QDate(2024, 3, 4) << qint64(0);
        // The start day counts and the end day does not. Monday to next Monday gives the five
        // weekdays, Monday to Friday gives 4, Friday to Monday gives 1, and Saturday to Monday
        // gives 0.
        QTest::newRow("Monday to next Monday")
            << QDate(2024, 3, 4) << QDate(2024, 3, 11) << qint64(5);
        QTest::newRow("Monday to Friday, Friday excluded")
            << QDate(2024, 3, 4) << QDate(2024, 3, 8) << qint64(4);
        QTest::newRow("Friday to Monday") << QDate(2024, 3, 8) << QDate(2024, 3, 11) << qint64(1);
        QTest::newRow("Saturday to Monday") << QDate(2024, 3, 9) << QDate(2024, 3, 11) << qint64(0);
        QTest::newRow("Wednesday to Wednesday four weeks on")
            << QDate(2024, 3, 6) << QDate(2024, 4, 3) << qint64(20);
        // Thirty days from Monday 4 March end on Wednesday 3 April. The four whole weeks to Monday
        // 1 April give 20, and Monday and Tuesday add 2.
        QTest::newRow("thirty days from a Monday")
            << QDate(2024, 3, 4) << QDate(2024, 4, 3) << qint64(22);
        // Reversed spans come out as minus five per whole week, and leftover days add nothing. Ten
        // days back hold one week and give -5, seven days back give -5, and four days back give 0.
        QTest::newRow("reversed, ten days")
            << QDate(2024, 3, 14) << QDate(2024, 3, 4) << qint64(-5);
        QTest::newRow("reversed, one week")
            << QDate(2024, 3, 11) << QDate(2024, 3, 4) << qint64(-5);
        QTest::newRow("reversed, under a week")
            << QDate(2024, 3, 8) << QDate(2024, 3, 4) << qint64(0);
        // 366 days from Monday 1 January 2024 are 52 weeks (260) plus Monday 30 and Tuesday 31
        // December, giving 262.
        QTest::newRow("a year") << QDate(2024, 1, 1) << QDate(2025, 1, 1) << qint64(262);
        // Beyond 6553 whole weeks, where a 16-bit count would overflow.
        QTest::newRow("ten thousand weeks")
            << QDate(2024, 3, 4) << QDate(2024, 3, 4).addDays(70000) << qint64(50000);
        // 70006 days are 10000 weeks and six more days from a Monday, of which Monday to Friday
        // count: 50000 plus 5.
        QTest::newRow("ten thousand weeks and a weekend")
            << QDate(2024, 3, 4) << QDate(2024, 3, 4).addDays(70006) << qint64(50005);
    }

    void workingDaysBetween()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(qint64, workingDays);
        QCOMPARE(contracts::workingDaysBetween(start, end), workingDays);
    }

    void workingDaysBetweenOnText_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QVariant>("workingDays"); // invalid: not dates

        // 08/03/2024 is Friday 8 March and 11/03/2024 is Monday 11 March, so the result is 1, as
        // in the date rows.
        QTest::newRow("short dates") << "08/03/2024"
                                     << "11/03/2024" << QVariant(qint64(1));
        // Two-digit years and single-digit days and months are read here as 4 and 11 March 2024,
        // giving 5.
        QTest::newRow("two-digit years") << "4/3/24"
                                         << "11/3/24" << QVariant(qint64(5));
        QTest::newRow("start not a date") << ""
                                          << "11/03/2024" << QVariant();
        // 31/02/2024 is not a calendar date, so the result holds no value instead of a count.
        QTest::newRow("end not a date") << "08/03/2024"
                                        << "31/02/2024" << QVariant();
    }

    void workingDaysBetweenOnText()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QVariant, workingDays);
        // Unlike the QDate overload, the text overload returns an optional. An empty optional must
        // match a row whose expected QVariant is invalid.
        const std::optional<qint64> result = contracts::workingDaysBetween(start, end);
        QCOMPARE(result.has_value(), workingDays.isValid());
        if (result)
            QCOMPARE(*result, workingDays.toLongLong());
    }
};

} // namespace contracts_cnpj_working_days

// Runs the class without a GUI application.
SERVENTA_TEST_GUILESS_MAIN(contracts_cnpj_working_days, CnpjAndWorkingDaysTest)
#include "tst_cnpj_and_working_days.moc"
