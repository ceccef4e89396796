/*
 * Table-driven check of workbookValueOf, which turns a field name and its stored register value
 * into an optional workbook cell value. Each row gives the field, the stored value, whether a
 * value is returned and the exact cell expected, type included.
 */
#include "TestMain.h"
#include "document_tools/TransferColumns.h"

#include <QDate>
#include <QTest>

namespace tst_transfer_values {

using document_tools::workbookValueOf;

// What a register value becomes in the export's workbook, worked out by hand: the first day a
// workbook cell holds as a date is 1 March 1900, the last 31 December 9999.
class TransferValuesTest : public QObject {
    Q_OBJECT

  private slots:
    void exportedValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QVariant>("cell");
        // The cleared date, as text with or without a time, or no date at all, yields a returned
        // but empty cell rather than no value.
        QTest::newRow("empty date") << "datadoc" << QVariant("1900-01-01") << true << QVariant();
        QTest::newRow("empty date with its time")
            << "datadoc" << QVariant("1900-01-01 00:00:00") << true << QVariant();
        QTest::newRow("no date") << "datadoc" << QVariant() << true << QVariant();
        // Dates before March 1900 come back as dd/MM/yyyy text, not as QDate; 1850-03-15 gives
        // "15/03/1850".
        QTest::newRow("second day of 1900")
            << "datadoc" << QVariant("1900-01-02") << true << QVariant("02/01/1900");
        QTest::newRow("last day before March 1900")
            << "datadoc" << QVariant("1900-02-28") << true << QVariant("28/02/1900");
        QTest::newRow("first day of March 1900")
            << "datadoc" << QVariant("1900-03-01") << true << QVariant(QDate(1900, 3, 1));
        QTest::newRow("1850") << "datadoc" << QVariant("1850-03-15") << true
                              << QVariant("15/03/1850");
        QTest::newRow("last day of 9999")
            << "datadoc" << QVariant("9999-12-31") << true << QVariant(QDate(9999, 12, 31));
        // The cleared-date rule belongs to date fields only: in titulodoc the same text passes
        // through unchanged.
        QTest::newRow("1900-01-01 outside a date field")
            << "titulodoc" << QVariant("1900-01-01") << true << QVariant("1900-01-01");
        // 32768 characters gives no value at all, while 32767 is returned whole.
        QTest::newRow("a text no cell holds")
            << "titulodoc" << QVariant(QString(32768, u'x')) << false << QVariant();
        QTest::newRow("the longest text a cell holds")
            << "titulodoc" << QVariant(QString(32767, u'x')) << true
            << QVariant(QString(32767, u'x'));
    }
    void exportedValues()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        QFETCH(bool, taken);
        QFETCH(QVariant, cell);
        const auto value = workbookValueOf(field, stored);
        QCOMPARE(value.has_value(), taken);
        // A refused value has nothing more to check, so the cell column is ignored.
        if (!taken)
            return;
        // Checked apart from the value so that a date returned as text, or text returned as a
        // date, fails even when both print alike.
        QCOMPARE(value->typeId(), cell.typeId());
        QCOMPARE(*value, cell);
    }
};

} // namespace tst_transfer_values

SERVENTA_TEST_GUILESS_MAIN(tst_transfer_values, TransferValuesTest)
#include "tst_transfer_values.moc"
