/*
 * Drives SheetSource, a table model over one sheet of an .xlsx workbook, through opening, cell
 * edits, new and cancelled records, appends and a failed reopen. Each step runs under
 * QAbstractItemModelTester, so a broken model contract fails the test. init writes a fresh
 * workbook before every test function, so edits saved by one test never reach the next. Results
 * are checked through the model and again by reopening the file, which shows what reached the
 * disk.
 */
#include "TestMain.h"
#include "platform/workbook/NewWorkbook.h"
#include "platform/workbook/SheetSource.h"
#include "platform/workbook/Workbook.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

namespace tst_sheet_source {

using platform::workbook::NewWorkbook;
using platform::workbook::SheetSource;
using platform::workbook::Workbook;

// Every change of the source (open, edit, new record, dropped record, appended records, a
// failed open) runs under the model tester, which fails the test on a broken model contract.
class SheetSourceTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void editsAddsAndAppendsKeepTheModelContract();
    void aNewRecordLeftEmptyGoesAway();
    void aMissingSheetLeavesTheSourceEmpty();

  private:
    QString writeWorkbook();
    QTemporaryDir folder;
    QString path;
};

void SheetSourceTest::initTestCase()
{
    // A Brazilian locale makes the comma the decimal separator, so the text "3,5" set below is
    // taken as the number 3.5.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Every later path is built inside this folder, so nothing can run if it failed to be created.
    QVERIFY(folder.isValid());
}

void SheetSourceTest::init()
{
    // Rewritten before each test function, so every test starts from the same two records.
    path = writeWorkbook();
}

QString SheetSourceTest::writeWorkbook()
{
    const QString written = folder.filePath(QStringLiteral("itens.xlsx"));
    NewWorkbook workbook;
    const int sheet = workbook.addSheet(QStringLiteral("Itens"));
    workbook.setCell(sheet, u"A1", QStringLiteral("Item"));
    workbook.setCell(sheet, u"B1", QStringLiteral("Quantidade"));
    workbook.setCell(sheet, u"A2", QStringLiteral("Concreto"));
    // B3 is left unset, so the second record ("Aço") starts with an empty quantity.
    workbook.setCell(sheet, u"B2", 12.5);
    workbook.setCell(sheet, u"A3", QStringLiteral("Aço"));
    QString error;
    // qFatal ends the whole run, because no test can proceed without the file.
    if (!workbook.save(written, &error))
        qFatal("%s", qPrintable(error));
    return written;
}

void SheetSourceTest::editsAddsAndAppendsKeepTheModelContract()
{
    SheetSource source;
    QAbstractItemModelTester tester(&source,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QString error;
    QVERIFY2(source.open(path, QString(), QStringLiteral("Itens"), &error), qPrintable(error));
    // Two records, not three: row 1 supplies the field names that come back as horizontal headers.
    QCOMPARE(source.rowCount(), 2);
    QCOMPARE(source.columnCount(), 2);
    QCOMPARE(source.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Quantidade"));

    // Record 1 is "Aço"; under the pt_BR locale the text "3,5" is stored as the double 3.5.
    QVERIFY(source.setData(source.index(1, 1), QStringLiteral("3,5")));
    QCOMPARE(source.data(source.index(1, 1)).toDouble(), 3.5);
    // writeRecord commits the edit, and the reopen at the end shows that it reached the file.
    QVERIFY(source.writeRecord());

    // addRecord returns the new record's index, here 2, right after the two existing records.
    QCOMPARE(source.addRecord(), 2);
    QVERIFY(source.setData(source.index(2, 0), QStringLiteral("Areia")));
    // Moving away keeps the new record because it now holds a value, so the count stays at 3.
    QVERIFY(source.moveFirst());
    QCOMPARE(source.rowCount(), 3);

    // Two rows are appended under the field "Item": "Brita", and one holding only a null value.
    // Only the first adds a row, so the count goes from 3 to 4, and the current record becomes the
    // appended one.
    QVERIFY2(source.appendRecords({QStringLiteral("Item")},
                                  {{QStringLiteral("Brita")}, {QVariant()}}, &error),
             qPrintable(error));
    QCOMPARE(source.rowCount(), 4);
    QCOMPARE(source.currentRecord(), 3);

    // Reopening rereads the file, so the values checked below show that the edit, the added record
    // and the append were all saved.
    QVERIFY(source.open(path, QString(), QStringLiteral("Itens"), &error));
    QCOMPARE(source.rowCount(), 4);
    QCOMPARE(source.valueAt(1, 1).toDouble(), 3.5);
    QCOMPARE(source.valueAt(2, 0).toString(), QStringLiteral("Areia"));
    QCOMPARE(source.valueAt(3, 0).toString(), QStringLiteral("Brita"));
}

void SheetSourceTest::aNewRecordLeftEmptyGoesAway()
{
    SheetSource source;
    QAbstractItemModelTester tester(&source,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QString error;
    QVERIFY(source.open(path, QString(), QStringLiteral("Itens"), &error));
    QCOMPARE(source.addRecord(), 2);
    // Leaving a new record that holds nothing drops it: the count goes back to 2 and the cursor
    // returns to record 0.
    QVERIFY(source.moveFirst());
    QCOMPARE(source.rowCount(), 2);
    QCOMPARE(source.currentRecord(), 0);

    QCOMPARE(source.addRecord(), 2);
    // cancelRecord drops the pending new record in the same way.
    source.cancelRecord();
    QCOMPARE(source.rowCount(), 2);
    // Reading the file with Workbook, outside the model, shows that neither discarded record was
    // written.
    QCOMPARE(
        Workbook::open(path, &error)->readSheet(QStringLiteral("Itens"), &error)->recordCount(), 2);
}

void SheetSourceTest::aMissingSheetLeavesTheSourceEmpty()
{
    SheetSource source;
    QAbstractItemModelTester tester(&source,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QString error;
    QVERIFY(source.open(path, QString(), QStringLiteral("Itens"), &error));
    // A failed open does not keep the sheet that was open before: the source ends closed, with no
    // rows, no columns and no current record.
    QVERIFY(!source.open(path, QString(), QStringLiteral("Plan9"), &error));
    QCOMPARE(error,
             QStringLiteral("A pasta de trabalho \"%1\" não tem a planilha \"Plan9\".").arg(path));
    QVERIFY(!source.isOpen());
    QCOMPARE(source.rowCount(), 0);
    QCOMPARE(source.columnCount(), 0);
    QCOMPARE(source.currentRecord(), -1);
}

} // namespace tst_sheet_source

SERVENTA_TEST_GUILESS_MAIN(tst_sheet_source, SheetSourceTest)
#include "tst_sheet_source.moc"
