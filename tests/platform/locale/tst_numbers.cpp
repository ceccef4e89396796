/*
 * Checks the numeric helpers in platform: reading typed numbers and whole numbers, formatting by
 * pattern and for footers, two rounding modes, a rounded product, blank detection and reading
 * numbers the engine stored itself. Each helper has a _data slot that builds rows and a bare slot
 * that QTest runs per row. Each expectation assumes the pt-BR default locale set in initTestCase:
 * comma decimals, dot grouping and the R$ symbol. Optional results are checked for presence before
 * value, matching the tables' convention that an invalid QVariant means no number.
 */
#include "TestMain.h"
#include "platform/locale/Numbers.h"

#include <QDate>
#include <QLocale>
#include <QTest>

#include <cmath>

namespace locale_numbers {

// An invalid QVariant in the tables stands for "not a number".
class NumbersTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void readNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("plain") << "1500" << QVariant(1500.0);
        // Leading and trailing whitespace, tab included, is ignored.
        QTest::newRow("blanks around") << "  1.500,00\t" << QVariant(1500.0);
        QTest::newRow("currency") << "R$ 1.500,00" << QVariant(1500.0);
        QTest::newRow("currency without blank") << "R$1.500,00" << QVariant(1500.0);
        // The no-break space after the symbol is read like a plain blank.
        QTest::newRow("currency with no-break space") << "R$\u00a01.500,00" << QVariant(1500.0);
        // The minus may stand on either side of the currency symbol, but only once, as the rows
        // with two signs show.
        QTest::newRow("minus before currency") << "-R$ 1.500,00" << QVariant(-1500.0);
        QTest::newRow("minus after currency") << "R$ -1.500,00" << QVariant(-1500.0);
        QTest::newRow("minus") << "-1.500,5" << QVariant(-1500.5);
        QTest::newRow("plus") << "+2,25" << QVariant(2.25);
        QTest::newRow("dot groups thousands") << "1.500" << QVariant(1500.0);
        QTest::newRow("millions") << "1.500.000,25" << QVariant(1500000.25);
        // A missing integer part is allowed, so ,5 reads as 0.5.
        QTest::newRow("no whole digits") << ",5" << QVariant(0.5);
        QTest::newRow("zero") << "0" << QVariant(0.0);

        QTest::newRow("empty") << "" << QVariant();
        QTest::newRow("blanks") << "   " << QVariant();
        QTest::newRow("letters") << "abc" << QVariant();
        QTest::newRow("digits and letters") << "12a" << QVariant();
        // Only one decimal comma is allowed.
        QTest::newRow("two decimal commas") << "1,2,3" << QVariant();
        // A lone dot followed by other than exactly three digits is a decimal point.
        QTest::newRow("dot as decimal point") << "1234.5" << QVariant(1234.5);
        // Two digits after the dot make it a decimal point, so the value is 1.5, not 150.
        QTest::newRow("dot before two digits") << "1.50" << QVariant(1.5);
        QTest::newRow("dot before four digits") << "12.3456" << QVariant(12.3456);
        QTest::newRow("dot at the end") << "1234." << QVariant(1234.0);
        QTest::newRow("dot with sign") << "-0.75" << QVariant(-0.75);
        QTest::newRow("dot with currency") << "R$ 1234.5" << QVariant(1234.5);
        QTest::newRow("dot before three digits groups") << "1.234" << QVariant(1234.0);
        QTest::newRow("comma as decimal point") << "1234,5" << QVariant(1234.5);
        QTest::newRow("grouped with decimals") << "1.234,50" << QVariant(1234.5);
        QTest::newRow("grouped with currency") << "R$ 1.234,50" << QVariant(1234.5);
        // With two dots both must be group separators, and a last group of one digit breaks that.
        QTest::newRow("two dots, last group short") << "1.234.5" << QVariant();
        // The English layout, with a comma before a dot, is rejected rather than reinterpreted.
        QTest::newRow("comma before dot") << "1,234.5" << QVariant();
        QTest::newRow("blank inside") << "1 500" << QVariant();
        QTest::newRow("exponent") << "1e5" << QVariant();
        QTest::newRow("infinity") << "inf" << QVariant();
        QTest::newRow("currency alone") << "R$" << QVariant();
        QTest::newRow("sign alone") << "-" << QVariant();
        QTest::newRow("two signs") << "--1" << QVariant();
        QTest::newRow("sign on both sides of currency") << "-R$ -1" << QVariant();
        // The currency symbol is accepted only in front of the number.
        QTest::newRow("currency behind") << "1.500,00 R$" << QVariant();
        QTest::newRow("accounting parentheses") << "(1.500,00)" << QVariant();
    }

    void readNumber()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        const std::optional<double> value = platform::readNumber(text);
        // A present value must come with a valid expected QVariant and the other way round. Only
        // then are the values compared.
        QCOMPARE(value.has_value(), expected.isValid());
        if (value)
            QCOMPARE(*value, expected.toDouble());
    }

    void readNumberTakesTheLocalesOwnCurrencyText()
    {
        // The input is whatever QLocale itself produces for a negative amount. That keeps the
        // reader in step with the locale's own sign and spacing layout, not only with the
        // hand-written rows.
        QCOMPARE(platform::readNumber(QLocale().toCurrencyString(-1500.5)), -1500.5);
    }

    void isBlank_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("blank");
        QTest::newRow("null") << QVariant() << true;
        QTest::newRow("empty text") << QVariant(QString()) << true;
        // Whitespace-only text counts as blank. Zero, whether a number or text, does not.
        QTest::newRow("blanks") << QVariant(QStringLiteral(" \t ")) << true;
        QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << false;
        QTest::newRow("zero") << QVariant(0) << false;
        QTest::newRow("zero as text") << QVariant(QStringLiteral("0")) << false;
    }

    void isBlank()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, blank);
        QCOMPARE(platform::isBlank(value), blank);
    }

    void readWholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("plain") << "30" << QVariant(30);
        QTest::newRow("grouped") << "1.500" << QVariant(1500);
        QTest::newRow("negative") << "-7" << QVariant(-7);
        // A zero fraction still makes a whole number: 1,00 gives 1, while 1,5 is rejected.
        QTest::newRow("zero decimals") << "1,00" << QVariant(1);
        QTest::newRow("fraction") << "1,5" << QVariant();
        // Three billion is above the largest int, 2147483647, so it is rejected instead of
        // wrapping.
        QTest::newRow("beyond int") << "3.000.000.000" << QVariant();
        QTest::newRow("not a number") << "trinta" << QVariant();
        QTest::newRow("empty") << "" << QVariant();
    }

    void readWholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        const std::optional<int> value = platform::readWholeNumber(text);
        QCOMPARE(value.has_value(), expected.isValid());
        if (value)
            QCOMPARE(*value, expected.toInt());
    }

    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");

        QTest::newRow("two decimals") << 1234.5 << "#,##0.00"
                                      << "1.234,50";
        QTest::newRow("two decimals, zero") << 0.0 << "#,##0.00"
                                            << "0,00";
        QTest::newRow("two decimals, negative") << -1234567.891 << "#,##0.00"
                                                << "-1.234.567,89";
        // 2.675 is stored as a double slightly below 2.675, so rounding that double would give
        // 2,67. The expected 2,68 shows that rounding works on the decimal digits.
        QTest::newRow("half rounds up on the decimal digits") << 2.675 << "#,##0.00"
                                                              << "2,68";
        // 999.995 rounds to 1000.00, and the carry adds a digit and a new thousands group.
        QTest::newRow("rounding carries into a new group") << 999.995 << "#,##0.00"
                                                           << "1.000,00";
        // -0.004 rounds to zero and shows without a minus sign.
        QTest::newRow("negative that shows as zero") << -0.004 << "#,##0.00"
                                                     << "0,00";
        QTest::newRow("fifteen digits") << 1e15 << "#,##0.00"
                                        << "1.000.000.000.000.000,00";
        // The pattern has no decimals, so 1234567.5 rounds to 1234568 and is grouped by threes.
        QTest::newRow("whole grouped") << 1234567.5 << "#,###,##0"
                                       << "1.234.568";
        QTest::newRow("whole grouped, zero") << 0.0 << "#,###,##0"
                                             << "0";
        QTest::newRow("percent") << 0.1234 << "0.00%"
                                 << "12,34%";
        QTest::newRow("percent, whole") << 1.0 << "0.00%"
                                        << "100,00%";
        // Scaling -1e307 by 100 for the percent gives -1e309, beyond the largest double (about
        // 1.8e308). The expected text still writes it in full as -1 followed by 309 zeros, not as
        // an overflow.
        QTest::newRow("percent past the largest number")
            << -1e307 << "0.00%" << QStringLiteral("-1%1,00%").arg(QString(309, u'0'));
        QTest::newRow("money") << 1500.0 << "R$ #,###.00"
                               << "R$ 1.500,00";
        QTest::newRow("money, millions") << 1234567.891 << "R$ #,###.00"
                                         << "R$ 1.234.567,89";
        // # marks an optional digit, so zero shows no whole part, only the forced ,00. For
        // negatives the minus goes before the symbol.
        QTest::newRow("money, zero shows no whole digit") << 0.0 << "R$ #,###.00"
                                                          << "R$ ,00";
        QTest::newRow("money below one") << 0.5 << "R$ #,###.00"
                                         << "R$ ,50";
        QTest::newRow("money, negative") << -1500.0 << "R$ #,###.00"
                                         << "-R$ 1.500,00";
        // The 0 pattern rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3, unlike
        // roundHalfEven below.
        QTest::newRow("whole") << 2.5 << "0"
                               << "3";
        QTest::newRow("whole, negative half") << -2.5 << "0"
                                              << "-3";
        QTest::newRow("whole, no grouping") << 1234567.0 << "0"
                                            << "1234567";
        // 0.0# always keeps one decimal and keeps a second only when it is not zero.
        QTest::newRow("optional decimal dropped") << 1.5 << "0.0#"
                                                  << "1,5";
        QTest::newRow("optional decimal kept") << 1.25 << "0.0#"
                                               << "1,25";
        // 123456789012344.5 is exactly representable with 16 significant digits and rounds up at
        // its exact half. The next row's value, one binary step lower, rounds down, so the half is
        // judged exactly.
        QTest::newRow("exactly half past the fifteenth digit rounds up") << 123456789012344.5 << "0"
                                                                         << "123456789012345";
        QTest::newRow("just below half past the fifteenth digit")
            << std::nextafter(123456789012344.5, 0.0) << "0"
            << "123456789012344";
    }

    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(platform::formatNumber(value, pattern), expected);
    }

    void formatFooter_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        // Footer text uses at most 15 significant digits, with no exponent form and no grouping.
        QTest::newRow("millions without exponent") << 1234567.89 << "1234567,89";
        QTest::newRow("whole") << 1234567.0 << "1234567";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative fraction") << -0.5 << "-0,5";
        // As a double, 0.1 + 0.2 is 0.30000000000000004. Cutting to 15 digits gives 0,3.
        QTest::newRow("binary noise cut at 15 digits") << 0.1 + 0.2 << "0,3";
        // The three amounts sum to a double just off 990, and the 15-digit cut hides the
        // difference.
        QTest::newRow("sum of money") << 269.34 + 558.49 + 162.17 << "990";
        QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
        // Large values are written out in full instead of in exponent form.
        QTest::newRow("beyond fifteen digits") << 1e20 << "100000000000000000000";
        QTest::newRow("a third") << 1.0 / 3 << "0,333333333333333";
        QTest::newRow("small") << 0.00012 << "0,00012";
        // This value is exact with 16 significant digits. Its half at the sixteenth digit rounds
        // up, giving ...263.
        QTest::newRow("exactly half past the fifteenth digit")
            << 112589990684262.5 << "112589990684263";
        // 0.1 + 0.7 is just under 0.8 as a double. At 15 digits it rounds to 0.800000000000000,
        // and the trailing zeros are dropped.
        QTest::newRow("sixteen digits, below half past the fifteenth") << 0.1 + 0.7 << "0,8";
        // The double just below 10 is 9.999999999999998. At 15 digits the nines carry into a new
        // leading digit, giving 10.
        QTest::newRow("fifteen nines carried into a new digit")
            << std::nextafter(10.0, 0.0) << "10";
        // denorm_min is about 4.94065645841247e-324. Without exponent form that is a comma, 323
        // zeros and then the 15 significant digits.
        QTest::newRow("least number")
            << std::numeric_limits<double>::denorm_min()
            << QStringLiteral("0,") + QString(323, u'0') + QStringLiteral("494065645841247");
    }

    void formatFooter()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(platform::formatFooter(value), expected);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");

        // Exact halves go to the even neighbour: 0.5 goes to 0, 1.5 and 2.5 go to 2, and negatives
        // behave likewise. Values off the half round normally.
        QTest::newRow("half to even zero") << 0.5 << 0.0;
        QTest::newRow("half to even two") << 1.5 << 2.0;
        QTest::newRow("half down to even") << 2.5 << 2.0;
        QTest::newRow("negative half") << -1.5 << -2.0;
        QTest::newRow("negative half to even") << -2.5 << -2.0;
        QTest::newRow("below half") << 2.4999 << 2.0;
        QTest::newRow("above half") << 2.5001 << 3.0;
        // 80000.5 goes to the even 80000, which checks that halves stay exact at larger
        // magnitudes.
        QTest::newRow("large amount") << 80000.5 << 80000.0;
        QTest::newRow("whole") << 7.0 << 7.0;
    }

    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(platform::roundHalfEven(value), expected);
    }

    void roundToDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        // The double for 2.5 + 2.499 carries binary noise. Rounding to three decimals must give
        // back exactly 4.999.
        QTest::newRow("a sum's binary noise") << 2.5 + 2.499 << 3 << 4.999;
        QTest::newRow("tenths summed") << 0.1 + 0.2 << 3 << 0.3;
        // The double for 2.675 is just below 2.675, yet it rounds to 2.68 because the half is
        // judged on the decimal as written. The negative row shows halves go away from zero,
        // unlike roundHalfEven.
        QTest::newRow("a half as written") << 2.675 << 2 << 2.68;
        QTest::newRow("a half of a quantity") << 1.2345 << 3 << 1.235;
        QTest::newRow("negative half away from zero") << -1.2345 << 3 << -1.235;
        QTest::newRow("money kept to four") << 556.14225 << 4 << 556.1423;
        QTest::newRow("below a half") << 0.0004 << 3 << 0.0;
        // -0.0004 rounds to zero, and the sign-bit check below requires plain 0.0, not -0.0.
        QTest::newRow("negative to nothing") << -0.0004 << 3 << 0.0;
        QTest::newRow("carried into the whole") << 9.9996 << 3 << 10.0;
        QTest::newRow("large amount") << 99999999.99 << 2 << 99999999.99;
        QTest::newRow("whole") << 7.0 << 3 << 7.0;
    }

    void roundToDecimals()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        const double rounded = platform::roundToDecimals(value, decimals);
        QCOMPARE(rounded, expected);
        // QCOMPARE treats 0.0 and -0.0 as equal. Checking the sign bit whenever the expected value
        // is not negative catches a negative zero.
        QVERIFY(!std::signbit(rounded) || expected < 0);
    }

    // Worked out on the decimals as written: each exact product, rounded by hand.
    void roundedProduct_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        // In binary, 0.285 times 100 is just under 28.5, yet the expected result is 28.5, the
        // exact decimal product.
        QTest::newRow("a half the binary product misses") << 0.285 << 100.0 << 2 << 28.5;
        // 0.0114 × 2.5 is exactly 0.0285, a half cent, which rounds away from zero to 0.03. With a
        // negative operand it rounds to -0.03.
        QTest::newRow("a half cent up") << 0.0114 << 2.5 << 2 << 0.03;
        QTest::newRow("a half cent of a negative down") << -0.0114 << 2.5 << 2 << -0.03;
        QTest::newRow("both negative") << -0.0114 << -2.5 << 2 << 0.03;
        // 33.3333 × 0.15 is 4.999995, which rounds at the cent to 5.00.
        QTest::newRow("just under a half cent") << 33.3333 << 0.15 << 2 << 5.0;
        // The exact product has more significant digits than a double holds, and the expected
        // cents come from the full decimal product.
        QTest::newRow("digits past the double's") << 95.4467 << 12345678.125 << 2 << 1178354236.29;
        QTest::newRow("a quantity of many decimals") << 123456789.123456 << 0.0001 << 2 << 12345.68;
        QTest::newRow("tenths") << 0.1 << 0.2 << 2 << 0.02;
        QTest::newRow("a product of a sum's noise") << 0.1 + 0.2 << 0.05 << 3 << 0.015;
        // The product 1e-40 rounds to plain zero, not to a negative or tiny value.
        QTest::newRow("far below a cent") << 1e-20 << 1e-20 << 2 << 0.0;
        QTest::newRow("a zero") << 0.0 << 95.4467 << 2 << 0.0;
        QTest::newRow("to four") << 1.15 << 1.15 << 4 << 1.3225;
    }

    void roundedProduct()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        const double rounded = platform::roundedProduct(a, b, decimals);
        // Exact == is used because QCOMPARE on doubles allows a small relative difference. The
        // failure message prints 17 significant digits, so the exact double is visible.
        QVERIFY2(rounded == expected, qPrintable(QString::number(rounded, 'g', 17)));
        QVERIFY(!std::signbit(rounded) || expected < 0);
    }

    // The engine's own writing, never the user's: "1.500,00" is no stored number.
    void storedNumber_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("real") << QVariant(12.5) << QVariant(12.5);
        QTest::newRow("integer") << QVariant(qint64(-7)) << QVariant(-7.0);
        // Engine text uses a dot as the decimal point and may carry surrounding blanks.
        QTest::newRow("engine's text") << QVariant(QStringLiteral(" 12.5 ")) << QVariant(12.5);
        QTest::newRow("user's text") << QVariant(QStringLiteral("1.500,00")) << QVariant();
        QTest::newRow("empty text") << QVariant(QString()) << QVariant();
        QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << QVariant();
        // A null QVariant of type Double holds no number and is rejected even though its type is
        // numeric.
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::Double)) << QVariant();
        // Non-finite values are rejected, whether given as a double or as text.
        QTest::newRow("infinity") << QVariant(INFINITY) << QVariant();
        QTest::newRow("infinity as text") << QVariant(QStringLiteral("inf")) << QVariant();
        // A date value is rejected.
        QTest::newRow("date") << QVariant(QDate(2026, 1, 2)) << QVariant();
    }

    void storedNumber()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        const std::optional<double> number = platform::storedNumber(value);
        QCOMPARE(number.has_value(), expected.isValid());
        if (number)
            QCOMPARE(*number, expected.toDouble());
    }
};

} // namespace locale_numbers

SERVENTA_TEST_GUILESS_MAIN(locale_numbers, NumbersTest)
#include "tst_numbers.moc"
