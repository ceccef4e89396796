/*
 * Checks how the contracts window figures its panels (sums, balance, days, measured share) from
 * the sheet's current contract and its addenda and measurements, and when it shows limit and
 * due-date alerts. Window tests seed a new ContractsWindowFixture's file through SQL, queue the
 * answers its boxes will get, open the window and then read labels, the boxes asked and the stored
 * fields. The panel helpers of ContractTotals and ContractListTotals are also called directly with
 * data-driven rows. The Brazilian locale is set once, so every expected text uses points for
 * thousands and a comma for cents.
 */
#include "ContractsWindowFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "contracts/ContractListTotals.h"
#include "contracts/ContractTotals.h"
#include "platform/database/DataControl.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tst_contract_totals {

using contracts::sumColumn;
using platform::db::DataControl;

namespace {

// Two contracts of one company with their addenda and measurements.
const QStringList twoContracts = {
    QStringLiteral("1, 'Alfa', 'C-1', 1000, '2026-01-10', 30, 'Recife', '2026', '', 0"),
    QStringLiteral("2, 'Alfa', 'C-2', 2000, '2026-02-10', 30, 'Natal', '2026', '', 0")};
// Per contract: C-1 has one addendum of 250 with 10 days and measured 5,50; C-2 has addenda 100
// and 0 with 20 and 5 days and measured 500.
const QStringList theirRecords = {
    QStringLiteral("INSERT INTO adt (nrcontr, empresa, nr, valor, pr) VALUES "
                   "('C-1', 'Alfa', '1', 250, 10), ('C-2', 'Alfa', '1', 100, 20), "
                   "('C-2', 'Alfa', '2', 0, 5)"),
    QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, valor) VALUES "
                   "('C-1', 'Alfa', '1', 5.5), ('C-2', 'Alfa', '1', 500)")};

} // namespace

class ContractTotalsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // A new fixture per test function, destroyed again in cleanup.
    void init() { fixture = std::make_unique<ContractsWindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void panelsFollowTheSheetsContract();
    void limitAlertShowsOncePerContract();
    void dueDateAlertsShowWithTheBanner();
    void aContractsOwnNewDateShowsItsAlertAtOnce();
    void balanceNeedsOneContractEverywhere();
    void sheetListsFollowWrittenContracts();
    void totalsFollowEverySavedRecord_data();
    void totalsFollowEverySavedRecord();
    void groupedAmountEditedKeyByKey_data();
    void groupedAmountEditedKeyByKey();
    void alertsShowAgainOnAnotherFile();

    void columnSums_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("allValid");
        // An empty column sums to 0 and still counts as all valid.
        QTest::newRow("no rows") << QVariantList{} << "0,00" << true;
        // In binary doubles 0.1 + 0.2 is not exactly 0.3; the panel must still read 1.244,50.
        QTest::newRow("cents add up exactly")
            << QVariantList{0.1, 0.2, 1244.2} << "1.244,50" << true;
        // Text that parses as a number adds in full and keeps the column valid.
        QTest::newRow("stored as text")
            << QVariantList{QStringLiteral("1000.5"), 244} << "1.244,50" << true;
        // Null, empty text and letters each add 0 but clear allValid while the sum goes on.
        QTest::newRow("a Null counts as 0")
            << QVariantList{1000.0, QVariant(), 244.5} << "1.244,50" << false;
        QTest::newRow("an empty text counts as 0")
            << QVariantList{QString(), 1244.5} << "1.244,50" << false;
        QTest::newRow("letters count as 0")
            << QVariantList{QStringLiteral("abc"), 2.5} << "2,50" << false;
        QTest::newRow("negative") << QVariantList{-1500.25} << "-1.500,25" << true;
        // The lists show 0,01 and 0,01: the total reads as their sum.
        QTest::newRow("each line to the cent, as shown")
            << QVariantList{0.005, 0.005} << "0,02" << true;
    }
    void columnSums()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, panel);
        QFETCH(bool, allValid);
        // sumColumn returns the total and whether every cell was a number; moneyPanelText turns
        // the total into the panel's text.
        const contracts::ColumnTotal total = sumColumn(values);
        QCOMPARE(contracts::moneyPanelText(total.value), panel);
        QCOMPARE(total.allValid, allValid);
    }

    // A list's total as its file stores the values: money kept as ten-thousandths, reals past
    // them, whole numbers, texts, NULLs, and the current row's pending edit over what was read.
    void listTotalsOfStoredValues_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QVariant>("edit");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("allValid");
        QTest::newRow("money") << "(0.1), (0.2), (1244.2)" << QVariant() << "1.244,50" << true;
        // 214748.3648 is 2147483648 ten-thousandths, one past the largest signed 32-bit value, and
        // 0.00005 lies below a ten-thousandth; the sum 214746.86485 reads 214.746,86.
        QTest::newRow("past ten-thousandths and 32 bits")
            << "(0.00005), (214748.3648), (-1.5)" << QVariant() << "214.746,86" << true;
        // Unlike sumColumn, an empty text read back from the file keeps the total valid here, as
        // does the NULL of the next row.
        QTest::newRow("whole numbers and text")
            << "(244), ('1000.5'), ('')" << QVariant() << "1.244,50" << true;
        QTest::newRow("an empty cell counts as 0")
            << "(1000), (NULL)" << QVariant() << "1.000,00" << true;
        QTest::newRow("letters count as 0") << "(2.5), ('abc')" << QVariant() << "2,50" << false;
        // The current row's edit replaces its read value: 300,25 in place of the 1000, plus 200,
        // gives 500,25.
        QTest::newRow("the edit counts, not the value read")
            << "(1000), (200)" << QVariant(300.25) << "500,25" << true;
        // The edit "x" counts as 0 and marks the total invalid, leaving 200,00 from the other row.
        QTest::newRow("an edit of letters")
            << "(1000), (200)" << QVariant(QStringLiteral("x")) << "200,00" << false;
    }
    void listTotalsOfStoredValues()
    {
        QFETCH(QString, values);
        QFETCH(QVariant, edit);
        QFETCH(QString, panel);
        QFETCH(bool, allValid);
        // QTemporaryDir removes the file when dir goes out of scope at the end of each row.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("valores.mdb"));
        // A CURRENCY column, so the values pass through the file's money type before DataControl
        // reads them.
        QVERIFY(runSql(path, {QStringLiteral("CREATE TABLE adt (valor CURRENCY)"),
                              QStringLiteral("INSERT INTO adt VALUES ") + values}));
        platform::db::Database file = platform::db::Database::open(path, {}, nullptr);
        DataControl rows;
        QVERIFY(rows.setDatabase(file));
        QVERIFY(rows.setTable(QStringLiteral("adt")));
        // The edit is set without update(), so it stays pending on the current row while the file
        // keeps what was stored.
        if (edit.isValid())
            rows.setValue(QStringLiteral("valor"), edit);
        // columnTotal takes the indexes of the rows to sum; here every row of the table.
        QList<int> all;
        for (int row = 0; row < rows.recordCount(); ++row)
            all.append(row);
        const contracts::ColumnTotal total =
            contracts::columnTotal(rows, QStringLiteral("valor"), all);
        QCOMPARE(contracts::moneyPanelText(total.value), panel);
        QCOMPARE(total.allValid, allValid);
    }

    // Days sum to 30 and show as a whole number, without cents.
    void daysAdded() { QCOMPARE(contracts::daysPanelText(sumColumn({10, 20, 0}).value), "30"); }

    void measuredShare_data()
    {
        QTest::addColumn<double>("measured");
        QTest::addColumn<double>("contractValue");
        QTest::addColumn<QString>("panel");
        QTest::newRow("a quarter") << 250.0 << 1000.0 << "25,00%";
        QTest::newRow("nothing measured") << 0.0 << 1000.0 << "0,00%";
        QTest::newRow("over the value") << 1500.0 << 1000.0 << "150,00%";
        // With no contract value there is no share to show: measuredSharePanelText gives an empty
        // optional, read here as an empty string.
        QTest::newRow("no contract value") << 250.0 << 0.0 << QString();
    }
    void measuredShare()
    {
        QFETCH(double, measured);
        QFETCH(double, contractValue);
        QFETCH(QString, panel);
        QCOMPARE(contracts::measuredSharePanelText(measured, contractValue).value_or(QString()),
                 panel);
    }

    void balance_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("addenda");
        QTest::addColumn<double>("measured");
        QTest::addColumn<QString>("panel");
        // The balance is value plus addenda minus measured: 1000 + 250 - 5,5 = 1.244,50.
        QTest::newRow("plain") << 1000.0 << 250.0 << 5.5 << "1.244,50";
        QTest::newRow("cents exact") << 0.3 << 0.0 << 0.1 << "0,20";
        QTest::newRow("overmeasured") << 1000.0 << 0.0 << 1200.0 << "-200,00";
        // Amounts keep ten-thousandths: the panel rounds the balance to the nearest cent.
        QTest::newRow("over half a cent") << 1000.0 << 0.0 << 0.9949 << "999,01";
        // 1000 - 0.9951 = 999.0049, under half a cent, so it reads 999,00, where 999.0051 above
        // reads 999,01.
        QTest::newRow("under half a cent") << 1000.0 << 0.0 << 0.9951 << "999,00";
        // -200.0049 reads -200,00, while the next row's 1000 + 0.0049 - 1200.0100 = -200.0051
        // reads -200,01.
        QTest::newRow("negative, under half a cent") << 1000.0 << 0.0 << 1200.0049 << "-200,00";
        QTest::newRow("negative, over half a cent") << 1000.0 << 0.0049 << 1200.0100 << "-200,01";
        // The panels show 0,01, 0,01 and 0,00.
        QTest::newRow("each figure as its panel shows it") << 0.005 << 0.005 << 0.004 << "0,02";
    }
    void balance()
    {
        QFETCH(double, value);
        QFETCH(double, addenda);
        QFETCH(double, measured);
        QFETCH(QString, panel);
        QCOMPARE(contracts::balancePanelText(value, addenda, measured), panel);
    }

  private:
    // Text of the QLabel with the given object name; the label must exist, as the result is
    // dereferenced.
    QString panel(const QString& name) const { return fixture->find<QLabel>(name)->text(); }

    std::unique_ptr<ContractsWindowFixture> fixture;
};

void ContractTotalsTest::panelsFollowTheSheetsContract()
{
    QVERIFY(fixture->addContracts(twoContracts));
    QVERIFY(runSql(fixture->contractsFile(), theirRecords));
    QVERIFY(fixture->open());
    // SSPanel3 sums the value of every contract on the sheet: 1000 + 2000.
    QCOMPARE(panel("SSPanel3"), QStringLiteral("3.000,00"));
    // 1000 + 250 - 5,50, on both tabs.
    QCOMPARE(panel("SSPanel8"), QStringLiteral("1.244,50"));
    QCOMPARE(panel("SSPanel9"), QStringLiteral("1.244,50"));
    // Addenda, their days, measured, and the share 5,50 / 1000 = 0,55% of the contract value
    // alone, addenda left out.
    QCOMPARE(panel("SSPanel2"), QStringLiteral("250,00"));
    QCOMPARE(panel("SSPanel5"), QStringLiteral("10"));
    QCOMPARE(panel("SSPanel1"), QStringLiteral("5,50"));
    QCOMPARE(panel("SSPanel6"), QStringLiteral("0,55%"));
    // The tab lists open on every contract of the file.
    QCOMPARE(panel("SSPanel7"), QStringLiteral("3.000,00"));

    // Moving the sheet to C-2 refigures every panel: 2000 + 100 - 500 = 1.600,00, days 20 + 5 and
    // share 500 / 2000.
    QVERIFY(fixture->find<DataControl>(QStringLiteral("Data6"))->moveNext());
    QCOMPARE(panel("SSPanel8"), QStringLiteral("1.600,00"));
    QCOMPARE(panel("SSPanel9"), QStringLiteral("1.600,00"));
    QCOMPARE(panel("SSPanel2"), QStringLiteral("100,00"));
    QCOMPARE(panel("SSPanel5"), QStringLiteral("25"));
    QCOMPARE(panel("SSPanel1"), QStringLiteral("500,00"));
    QCOMPARE(panel("SSPanel6"), QStringLiteral("25,00%"));
    QCOMPARE(panel("SSPanel4"), QStringLiteral("2.000,00"));
    // After the move the tab list total, like SSPanel4, is C-2's value alone.
    QCOMPARE(panel("SSPanel7"), QStringLiteral("2.000,00"));
    // Neither the open nor the move raised a box.
    QVERIFY(fixture->prompt().asked().isEmpty());
}

void ContractTotalsTest::limitAlertShowsOncePerContract()
{
    QVERIFY(fixture->addContracts(twoContracts));
    // Carta Convite with a 1500 limit and the other checks turned off leaves only the value limit
    // to alert: C-1's 1000 stays under it, C-2's 2000 goes over.
    QVERIFY(runSql(fixture->contractsFile(),
                   {QStringLiteral("UPDATE contrato SET tipo = 'Carta Convite'"),
                    QStringLiteral("UPDATE empresa SET cc = -1, cconvite = 1500, l1 = 0, "
                                   "tm = 0, cp = 0, check4 = 0, checkmed = 0")}));
    QVERIFY(fixture->open());
    // Opening on C-1 shows no box.
    QVERIFY(fixture->prompt().asked().isEmpty());

    fixture->prompt().answer(platform::PromptAnswer::Ok);
    QVERIFY(fixture->find<DataControl>(QStringLiteral("Data6"))->moveNext());
    // Exactly one box for the one queued Ok.
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QCOMPARE(fixture->prompt().last().text,
             QStringLiteral("O valor do contrato C-2 da empresa Alfa, supera o limite permitido "
                            "pela Lei 8666 para Carta Convite."));
}

// C-1 fell due on 2026-02-09 and its addendum's 10 days ended on 2026-02-19; C-2 falls due
// on 2026-03-12, inside the 30 warning days of the template's firm.
void ContractTotalsTest::dueDateAlertsShowWithTheBanner()
{
    QVERIFY(fixture->addContracts(twoContracts));
    QVERIFY(runSql(fixture->contractsFile(), theirRecords));
    // On 2026-02-20 C-1 is 11 days past 2026-02-09 and its addendum 1 day past 2026-02-19, so both
    // show on open, the contract's first.
    fixture->setToday(QDate(2026, 2, 20));
    fixture->prompt().answer(platform::PromptAnswer::Ok);
    fixture->prompt().answer(platform::PromptAnswer::Ok);
    QVERIFY(fixture->open());
    QCOMPARE(fixture->prompt().asked().size(), 2);
    QCOMPARE(fixture->prompt().asked().at(0).text,
             QStringLiteral("O Contrato C-1 com a empresa Alfa venceu há 11 dias"));
    QCOMPARE(fixture->prompt().asked().at(1).text,
             QStringLiteral("O Aditivo ao contrato C-1 com a empresa Alfa venceu há 1 dias"));
    // The banner repeats the last alert shown, with a closing period and three spaces on each
    // side.
    QCOMPARE(
        fixture->find<QLabel>(QStringLiteral("lblcelula"))->text(),
        QStringLiteral("   O Aditivo ao contrato C-1 com a empresa Alfa venceu há 1 dias.   "));

    fixture->prompt().answer(platform::PromptAnswer::Ok);
    QVERIFY(fixture->find<DataControl>(QStringLiteral("Data6"))->moveNext());
    // From 2026-02-20 to 2026-03-12 is 20 days.
    QCOMPARE(fixture->prompt().asked().size(), 3);
    QCOMPARE(fixture->prompt().last().text,
             QStringLiteral("Faltam 20 dias para a conclusão do contrato C-2 com a empresa Alfa"));
    QCOMPARE(fixture->find<QLabel>(QStringLiteral("lblcelula"))->text(),
             QStringLiteral("   Faltam 20 dias para a conclusão do contrato C-2 com a empresa "
                            "Alfa.   "));
}

// C-2, shown with its alert due in 20 days, is dated 40 days earlier, typed into its date box,
// and "Atualizar" writes it: its overdue alert shows at once, without moving away and back, and
// only once while its figures stay as they are.
void ContractTotalsTest::aContractsOwnNewDateShowsItsAlertAtOnce()
{
    QVERIFY(fixture->addContracts(twoContracts));
    const QDate today(2026, 2, 20);
    fixture->setToday(today);
    // Every message is answered Ok however many appear, so the number of boxes asked is what the
    // test measures.
    fixture->prompt().improvise(&ScriptedPrompt::okToEveryMessage);
    QVERIFY(fixture->open());
    QVERIFY(fixture->find<DataControl>(QStringLiteral("Data6"))->moveNext());
    QCOMPARE(fixture->prompt().last().text,
             QStringLiteral("Faltam 20 dias para a conclusão do contrato C-2 com a empresa Alfa"));
    auto* tabs = fixture->find<QTabWidget>(QStringLiteral("SSTab1"));
    // Switched by a click on the tab bar, as a user would, rather than through setCurrentIndex.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    // Boxes so far; the write must add exactly one.
    const qsizetype asked = fixture->prompt().asked().size();

    // 2026-02-10 less 40 days is 2026-01-01, typed in the day/month/year form the box shows.
    const QDate movedBack = QDate(2026, 2, 10).addDays(-40);
    retypeFocused(*fixture->find<QLineEdit>(QStringLiteral("Text12")),
                  movedBack.toString(QStringLiteral("dd/MM/yyyy")));
    auto* save = fixture->find<QPushButton>(QStringLiteral("Command27"));
    QVERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // C-2, the last contract stored, now holds the new date in ISO form.
    QCOMPARE(fixture->storedField(QStringLiteral("data")).last(), movedBack.toString(Qt::ISODate));
    // With 30 days from 2026-01-01 it fell due on 2026-01-31, so on 2026-02-20 it is 50 - 30 = 20
    // days overdue.
    const qint64 overdue = movedBack.daysTo(today) - 30;
    QCOMPARE(fixture->prompt().asked().size(), asked + 1);
    QCOMPARE(fixture->prompt().last().text,
             QStringLiteral("O Contrato C-2 com a empresa Alfa venceu há %1 dias").arg(overdue));

    // Written again unchanged: the alert has been seen.
    retypeFocused(*fixture->find<QLineEdit>(QStringLiteral("Text6")), QStringLiteral("Alfa"));
    // Retyping the same company makes a write with the figures unchanged, and no new alert
    // follows.
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(fixture->prompt().asked().size(), asked + 1);
}

void ContractTotalsTest::balanceNeedsOneContractEverywhere()
{
    QVERIFY(fixture->addContracts(twoContracts));
    QVERIFY(runSql(fixture->contractsFile(), theirRecords));
    QVERIFY(fixture->open());
    // The measurements list on the company's other contract: no balance mixes the two.
    QVERIFY(fixture->find<DataControl>(QStringLiteral("Data8"))->moveNext());
    // Data8 on C-2's measurement gives SSPanel1 500,00 while the sheet stays on C-1.
    QCOMPARE(panel("SSPanel1"), QStringLiteral("500,00"));
    // With the lists on different contracts both balance panels read a plain 0, without cents.
    QCOMPARE(panel("SSPanel8"), QStringLiteral("0"));
    QCOMPARE(panel("SSPanel9"), QStringLiteral("0"));
    // Back on C-1's measurement, the balance returns.
    QVERIFY(fixture->find<DataControl>(QStringLiteral("Data8"))->movePrevious());
    QCOMPARE(panel("SSPanel8"), QStringLiteral("1.244,50"));
}

void ContractTotalsTest::sheetListsFollowWrittenContracts()
{
    QVERIFY(fixture->addContracts(twoContracts));
    QVERIFY(fixture->open());
    auto* sheet = fixture->find<DataControl>(QStringLiteral("Data6"));
    auto* choices = fixture->find<DataControl>(QStringLiteral("Data1"));
    // C-1's city changes from Recife to Olinda and is written.
    sheet->setValue(QStringLiteral("cidade"), QStringLiteral("Olinda"));
    QVERIFY(sheet->update());
    // After the sheet's write, Data1's first row already reads the new city.
    QCOMPARE(choices->valueAt(0, choices->fieldIndex(QStringLiteral("cidade"))).toString(),
             QStringLiteral("Olinda"));
    QVERIFY(sheet->deleteCurrent());
    // Deleting the current contract leaves Data1 with the one remaining contract.
    QCOMPARE(choices->recordCount(), 1);
}

void ContractTotalsTest::totalsFollowEverySavedRecord_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("valueBox");
    QTest::addColumn<QString>("saveButton");
    QTest::addColumn<QString>("totalPanel");
    QTest::addColumn<QString>("totalBox"); // the tab's own copy of the total, in the panel's form
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("balance");
    // C-1: 1000 + 250 added - 5,50 measured, before the write; 1.234,50 typed.
    QTest::newRow("addendum") << 2 << "Text49"
                              << "Command26"
                              << "SSPanel2"
                              << "Text61"
                              << "1.234,50"
                              << "2.229,00";
    // For the addendum row the typed 1234,5 replaces the 250, so 1000 + 1234,5 - 5,50 = 2.229,00;
    // here it replaces the 5,50 measured, so 1000 + 250 - 1234,5 = 15,50.
    QTest::newRow("measurement") << 3 << "Text41"
                                 << "Command25"
                                 << "SSPanel1"
                                 << "Text62"
                                 << "1.234,50"
                                 << "15,50";
}

void ContractTotalsTest::totalsFollowEverySavedRecord()
{
    QFETCH(int, tab);
    QFETCH(QString, valueBox);
    QFETCH(QString, saveButton);
    QFETCH(QString, totalPanel);
    QFETCH(QString, totalBox);
    QFETCH(QString, total);
    QFETCH(QString, balance);
    QVERIFY(fixture->addContracts(twoContracts));
    QVERIFY(runSql(fixture->contractsFile(), theirRecords));
    QVERIFY(fixture->open());
    fixture->find<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
    // The amount is typed with a comma for cents and no grouping points.
    ContractsWindowFixture::retype(*fixture->find<QLineEdit>(valueBox), QStringLiteral("1234,5"));
    QTest::mouseClick(fixture->find<QPushButton>(saveButton), Qt::LeftButton);
    QCOMPARE(panel(totalPanel), total);
    // The tab's own total box shows the same text as its panel.
    QCOMPARE(fixture->find<QLineEdit>(totalBox)->text(), total);
    QCOMPARE(panel("SSPanel8"), balance);
    QCOMPARE(panel("SSPanel9"), balance);
    QVERIFY(fixture->prompt().asked().isEmpty());
}

void ContractTotalsTest::groupedAmountEditedKeyByKey_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("valueBox");
    QTest::addColumn<QString>("saveButton");
    QTest::newRow("addendum") << 2 << "adt"
                              << "Text49"
                              << "Command26";
    QTest::newRow("measurement") << 3 << "med"
                                 << "Text41"
                                 << "Command25";
}

// A record of R$ 1.234.567,80 shows grouped with its cents, as the grids show it; a digit taken
// out of the middle and the cents typed anew, key by key where the user left the points, store
// what the box then reads: 124567,5.
void ContractTotalsTest::groupedAmountEditedKeyByKey()
{
    QFETCH(int, tab);
    QFETCH(QString, table);
    QFETCH(QString, valueBox);
    QFETCH(QString, saveButton);
    QVERIFY(fixture->addContracts(twoContracts));
    QVERIFY(runSql(fixture->contractsFile(), theirRecords));
    // Only the given table's C-1 record gets the large value, so the box opens on a seven-digit
    // amount.
    const QString ofFirst = QStringLiteral(" %1 SET valor = 1234567.8 WHERE nrcontr = 'C-1'");
    QVERIFY(runSql(fixture->contractsFile(), {QStringLiteral("UPDATE") + ofFirst.arg(table)}));
    QVERIFY(fixture->open());
    fixture->find<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
    auto* box = fixture->find<QLineEdit>(valueBox);
    QCOMPARE(box->text(), QStringLiteral("1.234.567,80"));
    // A real click gives the box focus, and every key below goes to the focus widget.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), box);
    const auto press = [](Qt::Key key, int times) {
        for (int time = 0; time < times; ++time)
            QTest::keyClick(QApplication::focusWidget(), key);
    };
    press(Qt::Key_Home, 1);
    // Home then three steps right put the cursor after "1.2", so Delete removes the 3.
    press(Qt::Key_Right, 3);
    press(Qt::Key_Delete, 1); // the 3
    press(Qt::Key_End, 1);
    // Two backspaces from the end drop the "80", leaving "1.24.567," before the 5 is typed.
    press(Qt::Key_Backspace, 2);
    QTest::keyClick(QApplication::focusWidget(), '5');
    // The points stay where the user left them; the box does not regroup while it is being typed
    // in.
    QCOMPARE(box->text(), QStringLiteral("1.24.567,5"));
    QTest::mouseClick(fixture->find<QPushButton>(saveButton), Qt::LeftButton);
    // Saving skips the points and reads the comma as the decimal mark, so 124567,5 is stored.
    QCOMPARE(querySingle(fixture->contractsFile(),
                         QStringLiteral("SELECT valor FROM %1 WHERE nrcontr = 'C-1'").arg(table))
                 .toDouble(),
             124567.5);
    // After the write the box shows the stored amount regrouped with two decimals.
    QCOMPARE(box->text(), QStringLiteral("124.567,50"));
    QVERIFY(fixture->prompt().asked().isEmpty());
}

// The first contract of a file opened after another shows its alerts, even when it names the
// company and number of the contract last alerted.
void ContractTotalsTest::alertsShowAgainOnAnotherFile()
{
    QVERIFY(fixture->addContracts(twoContracts));
    QVERIFY(runSql(fixture->contractsFile(),
                   {QStringLiteral("UPDATE contrato SET tipo = 'Carta Convite'"),
                    QStringLiteral("UPDATE empresa SET cc = -1, cconvite = 500, l1 = 0, "
                                   "tm = 0, cp = 0, check4 = 0, checkmed = 0")}));
    // The copy is taken before the window opens, so it holds the same C-1 that breaks the same
    // limit.
    const QString copy = fixture->programFile(QStringLiteral("Contratos/copia.mdb"));
    QVERIFY(QFile::copy(fixture->contractsFile(), copy));
    const QString alert = QStringLiteral(
        "O valor do contrato C-1 da empresa Alfa, supera o limite permitido pela Lei 8666 para "
        "Carta Convite.");
    fixture->prompt().answer(platform::PromptAnswer::Ok);
    QVERIFY(fixture->open());
    // Opening the first file alerts C-1's 1000 over the 500 limit.
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QCOMPARE(fixture->prompt().last().text, alert);

    // The file-open action takes the queued file name, and the Ok then answers the alert on the
    // new file's first contract.
    fixture->prompt().answerFile(copy);
    fixture->prompt().answer(platform::PromptAnswer::Ok);
    fixture->find<QAction>(QStringLiteral("mnuabrir"))->trigger();
    QCOMPARE(fixture->find<DataControl>(QStringLiteral("Data6"))->database().path(), copy);
    // The file choice and the repeated alert add two records to the one from the first open.
    QCOMPARE(fixture->prompt().asked().size(), 3);
    QCOMPARE(fixture->prompt().last().text, alert);
}

} // namespace tst_contract_totals

SERVENTA_TEST_WIDGETS_MAIN(tst_contract_totals, ContractTotalsTest)
#include "tst_contract_totals.moc"
