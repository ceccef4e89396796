/*
 * Checks the date helpers in platform: readDate for typed short dates and stored year-month-day
 * text, formatShortDate for display, and fromStoredDate for the stored form alone. Each helper
 * gets a _data slot that builds a table of text and expected dates, and a matching slot that QTest
 * runs once per row. initTestCase sets the default locale before any row runs, so every row
 * assumes day-first order.
 */
#include "TestMain.h"
#include "platform/locale/Dates.h"

#include <QLocale>
#include <QTest>

namespace locale_dates {

class DatesTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before all other slots. Setting the process-wide default locale to pt-BR makes the
    // results independent of the machine's own locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void readDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // a null date: not a date

        QTest::newRow("short form") << "05/03/2024" << QDate(2024, 3, 5);
        QTest::newRow("hyphens") << "15-03-2004" << QDate(2004, 3, 15);
        QTest::newRow("dots") << "15.03.2004" << QDate(2004, 3, 15);
        QTest::newRow("single digits") << "5/3/2024" << QDate(2024, 3, 5);
        // A one-digit year is still read: 7 becomes 2007, which agrees with the two-digit cut
        // tested below.
        QTest::newRow("d/m/y") << "5/6/7" << QDate(2007, 6, 5);
        QTest::newRow("d/m/yy") << "5/6/07" << QDate(2007, 6, 5);
        QTest::newRow("d-m-yy") << "5-6-07" << QDate(2007, 6, 5);
        QTest::newRow("dd.mm.yy") << "05.06.07" << QDate(2007, 6, 5);
        QTest::newRow("two-digit year, this century") << "5/3/24" << QDate(2024, 3, 5);
        // This row and its neighbours pin the century cut: 00 to 29 land in the 2000s and 30 to 99
        // in the 1900s, so 29 gives 2029 and 30 gives 1930.
        QTest::newRow("two-digit year 29") << "31/12/29" << QDate(2029, 12, 31);
        QTest::newRow("two-digit year 30") << "1/1/30" << QDate(1930, 1, 1);
        QTest::newRow("two-digit year 99") << "05/03/99" << QDate(1999, 3, 5);
        QTest::newRow("two-digit year 00") << "1.1.00" << QDate(2000, 1, 1);
        QTest::newRow("leap day of a two-digit year") << "29/02/00" << QDate(2000, 2, 29);
        QTest::newRow("leap day of a leap year") << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("leap day of 2000") << "29-02-2000" << QDate(2000, 2, 29);
        QTest::newRow("blanks around") << " 05/03/2024 " << QDate(2024, 3, 5);
        // 1 January 1900 comes back as an ordinary valid date, not as a rejection.
        QTest::newRow("empty date") << "01/01/1900" << QDate(1900, 1, 1);
        // Text already in the stored form is accepted here too, and a trailing time is dropped. A
        // short-form date followed by a time is rejected further down.
        QTest::newRow("stored form") << "2024-03-05" << QDate(2024, 3, 5);
        QTest::newRow("stored form with a time") << "2024-03-05 14:30:00" << QDate(2024, 3, 5);
        QTest::newRow("stored empty date") << "1900-01-01" << QDate(1900, 1, 1);

        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("blank") << "   " << QDate();
        QTest::newRow("letters") << "hoje" << QDate();
        QTest::newRow("letters among digits") << "abc" << QDate();
        // Impossible days are rejected rather than rolled over into the next month.
        QTest::newRow("no such day") << "31/02/2024" << QDate();
        QTest::newRow("no 31st of April") << "31-04-2024" << QDate();
        QTest::newRow("leap day of a common year") << "29/02/2023" << QDate();
        // 1900 is divisible by 100 but not by 400, so it has no 29 February. 2000, read above,
        // does.
        QTest::newRow("leap day of 1900") << "29.02.1900" << QDate();
        // 01 maps to 2001, which is a common year.
        QTest::newRow("leap day of a common two-digit year") << "29/02/01" << QDate();
        QTest::newRow("day zero") << "00/03/2024" << QDate();
        QTest::newRow("no such month") << "12/13/2024" << QDate();
        // The month is always the second field, so 25 fails as a month; the fields are not
        // swapped.
        QTest::newRow("month first") << "03/25/2024" << QDate();
        // A date must use one separator kind throughout, and a blank is not accepted as a
        // separator.
        QTest::newRow("mixed separators") << "15-03/2004" << QDate();
        QTest::newRow("other separator") << "15 03 2004" << QDate();
        QTest::newRow("day and month only") << "15/03" << QDate();
        QTest::newRow("three-digit day") << "015/03/2004" << QDate();
        QTest::newRow("three-digit year") << "05/03/202" << QDate();
        QTest::newRow("five-digit year") << "05/03/20245" << QDate();
        QTest::newRow("with a time") << "05/03/2024 10:00" << QDate();
        // The stored form needs a two-digit month and day.
        QTest::newRow("unpadded stored form") << "2024-3-5" << QDate();
        QTest::newRow("stored form, no such day") << "2024-02-30" << QDate();
    }

    void readDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        const std::optional<QDate> date = platform::readDate(text);
        // Presence is checked against the expected date's validity first, so a row that is wrongly
        // accepted or rejected fails clearly before any value is compared.
        QCOMPARE(date.has_value(), expected.isValid());
        if (date)
            QCOMPARE(*date, expected);
    }

    void formatShortDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");

        QTest::newRow("day and month padded") << QDate(2024, 3, 5) << "05/03/2024";
        QTest::newRow("empty date") << QDate(1900, 1, 1) << "01/01/1900";
        // A null date formats as empty text.
        QTest::newRow("null date") << QDate() << "";
    }

    void formatShortDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(platform::formatShortDate(date), expected);
        // Round trip: each valid date's short text must read back to the same date. The null row
        // is skipped because empty text reads as no date.
        if (date.isValid())
            QCOMPARE(platform::readDate(expected), date);
    }

    void fromStoredDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // a null date: not a stored date

        QTest::newRow("date") << "2024-03-05" << QDate(2024, 3, 5);
        QTest::newRow("time dropped") << "2024-03-05 14:30:00" << QDate(2024, 3, 5);
        QTest::newRow("first day of 1900") << "1900-01-01" << QDate(1900, 1, 1);
        QTest::newRow("empty") << "" << QDate();
        // Unlike readDate, fromStoredDate does not accept the short typed form.
        QTest::newRow("short form") << "05/03/2024" << QDate();
        QTest::newRow("no such day") << "2024-02-30" << QDate();
        QTest::newRow("unpadded") << "2024-3-5" << QDate();
    }

    void fromStoredDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        const std::optional<QDate> date = platform::fromStoredDate(text);
        QCOMPARE(date.has_value(), expected.isValid());
        if (date)
            QCOMPARE(*date, expected);
    }
};

} // namespace locale_dates

SERVENTA_TEST_GUILESS_MAIN(locale_dates, DatesTest)
#include "tst_dates.moc"
