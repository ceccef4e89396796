/*
 * Checks DisplayFormat, which turns a stored value into display or edit text according to a format
 * name or digit pattern, and entryValue, which turns typed text back into a stored value for a
 * ValueKind. Every expected string assumes the pt-BR default locale set in initTestCase: comma
 * decimals, dot grouping and the R$ symbol. Named formats and patterns go through the same display
 * call. Values that the format cannot apply to pass through as their own text.
 */
#include "TestMain.h"
#include "platform/locale/DisplayFormat.h"

#include <QDate>
#include <QTest>

namespace locale_display_format {

using namespace platform;

class DisplayFormatTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void showsValuesByFormat_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        // Standard groups thousands and keeps two decimals. Fixed and General Number, further
        // down, show no grouping.
        QTest::newRow("Standard") << QVariant(1500.5) << "Standard"
                                  << "1.500,50";
        QTest::newRow("grouped pattern") << QVariant(1234567.891) << "#,##0.00"
                                         << "1.234.567,89";
        QTest::newRow("whole grouped") << QVariant(-1500.0) << "#,###,##0"
                                       << "-1.500";
        QTest::newRow("percent") << QVariant(0.125) << "0.00%"
                                 << "12,50%";
        QTest::newRow("whole percent") << QVariant(0.5) << "0%"
                                       << "50%";
        QTest::newRow("Percent") << QVariant(1.0) << "Percent"
                                 << "100,00%";
        QTest::newRow("Currency") << QVariant(1500) << "Currency"
                                  << "R$ 1.500,00";
        QTest::newRow("Fixed") << QVariant(1500.456) << "Fixed"
                               << "1500,46";
        QTest::newRow("General Number") << QVariant(1234567.89) << "General Number"
                                        << "1234567,89";
        // 0.1 + 0.2 is not exactly 0.3 as a double, yet with no format the shown text is still
        // 0,3.
        QTest::newRow("no format") << QVariant(0.1 + 0.2) << ""
                                   << "0,3";
        QTest::newRow("whole number") << QVariant(qlonglong(42)) << ""
                                      << "42";
        // A stored year-month-day string is formatted as a date by a date pattern.
        QTest::newRow("stored date") << QVariant("2024-03-05") << "dd/mm/yyyy"
                                     << "05/03/2024";
        // The pattern uses mm twice. The expected text has the month 03 for the first mm and the
        // minute 30 for the one after hh.
        QTest::newRow("stored time kept") << QVariant("2024-03-05 14:30:00") << "dd/mm/yyyy hh:mm"
                                          << "05/03/2024 14:30";
        QTest::newRow("Short Date") << QVariant(QDate(2024, 12, 1)) << "Short Date"
                                    << "01/12/2024";
        // A value that does not fit the format's kind is shown unchanged rather than blanked.
        QTest::newRow("text in a number column") << QVariant("abc") << "Standard"
                                                 << "abc";
        QTest::newRow("text in a date column") << QVariant("amanhã") << "Short Date"
                                               << "amanhã";
        // A null value shows as empty text whatever the format.
        QTest::newRow("null") << QVariant() << "Standard"
                              << "";
    }
    void showsValuesByFormat()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(DisplayFormat(format).display(value), shown);
    }

    void readsWhatTheUserTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<ValueKind>("kind");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("grouped number") << "1.500,50" << ValueKind::Number << QVariant(1500.5);
        // Surrounding blanks and the currency symbol are dropped before the number is stored.
        QTest::newRow("currency") << " R$ 2.000,00 " << ValueKind::Number << QVariant(2000.0);
        // 12,5% is stored as the fraction 0.125, the inverse of the percent display rows.
        QTest::newRow("percent") << "12,5%" << ValueKind::Number << QVariant(0.125);
        // Unreadable input is stored as the typed string rather than dropped. Empty input becomes
        // a null value.
        QTest::newRow("not a number") << "abc" << ValueKind::Number << QVariant("abc");
        QTest::newRow("empty number") << "" << ValueKind::Number << QVariant();
        QTest::newRow("short date") << "5/3/24" << ValueKind::Date << QVariant(QDate(2024, 3, 5));
        QTest::newRow("not a date") << "31/02/2024" << ValueKind::Date << QVariant("31/02/2024");
        // The Text kind stores the input exactly as typed, blanks and comma included.
        QTest::newRow("text as typed") << " 1,5 " << ValueKind::Text << QVariant(" 1,5 ");
    }
    void readsWhatTheUserTyped()
    {
        QFETCH(QString, typed);
        QFETCH(ValueKind, kind);
        QFETCH(QVariant, stored);
        QCOMPARE(entryValue(typed, kind), stored);
    }

    void editTextHasNoGrouping()
    {
        // Edit text differs from display text: 1500.5 comes out without dot grouping and without
        // padding to two decimals.
        QCOMPARE(DisplayFormat("Standard").edit(1500.5), QString("1500,5"));
        QCOMPARE(DisplayFormat("dd/mm/yyyy").edit("2024-03-05"), QString("05/03/2024"));
        // kind maps a digit pattern to Number, a day/month/year pattern to Date and an empty
        // format to Text.
        QCOMPARE(DisplayFormat("#,##0.00").kind(), ValueKind::Number);
        QCOMPARE(DisplayFormat("dd/mm/yyyy").kind(), ValueKind::Date);
        QCOMPARE(DisplayFormat("").kind(), ValueKind::Text);
    }
};

} // namespace locale_display_format

SERVENTA_TEST_GUILESS_MAIN(locale_display_format, DisplayFormatTest)
#include "tst_display_format.moc"
