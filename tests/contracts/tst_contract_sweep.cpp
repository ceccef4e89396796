#include "ContractsWindowFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "contracts/ContractsWindow.h"
#include "platform/database/DataControl.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace tst_contract_sweep {

using platform::PromptAnswer;
using platform::db::DataControl;

namespace {

// Contracts whose alerts differ: a value over the modality's limit with addenda over its
// percentage, the same contract again in other case (its measurements already alerted),
// measurements that do not total, one overdue without addenda, measurements over the value
// found across accented capitals, one without a number (its grid row takes defaults) and one
// without alerts.
const QStringList contractRows = {
    QStringLiteral("1, 'Alfa', 'C-1', 100000, '2026-01-10', 30, 'Recife', '2026', '', 0"),
    QStringLiteral("2, 'alfa', 'c-1', 100000, '2026-01-10', 30, 'Recife', '2026', '', 0"),
    QStringLiteral("3, 'Gama', 'C-3', 3000, '2026-01-30', 30, 'Olinda', '2026', '', 0"),
    QStringLiteral("4, 'Delta', 'D-4', 4000, '2025-01-01', 30, 'Olinda', '2025', '', 0"),
    QStringLiteral("5, 'Épsilon', 'E-5', 1000, '2026-01-25', 30, 'Caruaru', '2026', '', 0"),
    QStringLiteral("6, 'Beta', '', 5000, '2026-01-20', 30, 'Natal', '2026', '', 0"),
    QStringLiteral("7, 'Zeta', 'Z-7', 2000, '2026-06-01', 300, 'Natal', '2026', '', 0")};

const QStringList recordRows = {
    QStringLiteral("UPDATE contrato SET tipo = 'Carta Convite' WHERE nrordem <= 2"),
    QStringLiteral("UPDATE empresa SET cc = -1, cconvite = 80000, l1 = 25, checkmed = -1"),
    QStringLiteral("INSERT INTO adt (nrcontr, empresa, nr, data, valor, pr) VALUES "
                   "('C-1', 'Alfa', '1', '2026-01-15', 30000, 10)"),
    QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, data, valor) VALUES "
                   "('c-1', 'ALFA', '1', '2026-01-20', 70000), "
                   "('C-1', 'alfa', '2', '2026-01-25', 40000), "
                   "('C-3', 'Gama', '1', '2026-01-28', 'abc'), "
                   "('e-5', 'ÉPSILON', '1', '2026-01-28', 2000)")};

} // namespace

// The contracts window's "Varrer Geral" over the contract sheet and the totals it shows after a
// write: what every move of the sheet shows, each contract's alerts in the order a move to it
// shows them.
class ContractSweepTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init();
    void cleanup() { fixture.reset(); }

    void sweepShowsEveryContractsAlertsInOrder();
    void moveAfterWriteShowsNewTotals_data();
    void moveAfterWriteShowsNewTotals();

  private:
    DataControl& control(const char* name) const
    {
        return *fixture->find<DataControl>(QLatin1String(name));
    }
    QString text(const char* name) const
    {
        return fixture->find<QLabel>(QLatin1String(name))->text();
    }
    // Opens the window with every box it shows answered, and forgets them.
    void openAnswered();
    void answerEveryBox()
    {
        for (int box = 0; box < 40; ++box)
            fixture->prompt().answer(PromptAnswer::Ok);
    }

    std::unique_ptr<ContractsWindowFixture> fixture;
};

void ContractSweepTest::init()
{
    fixture = std::make_unique<ContractsWindowFixture>();
    fixture->setToday(QDate(2026, 2, 1));
    QVERIFY(runSql(fixture->contractsFile(), {QStringLiteral("DELETE FROM contrato")}));
    QVERIFY(fixture->addContracts(contractRows));
    QVERIFY(runSql(fixture->contractsFile(), recordRows));
}

void ContractSweepTest::openAnswered()
{
    answerEveryBox();
    QVERIFY(fixture->open());
    fixture->prompt().clear();
}

// What the sheet's moves from contract to contract showed, box by box, before the sweep worked
// the contracts between its first and last move out from the rows.
void ContractSweepTest::sweepShowsEveryContractsAlertsInOrder()
{
    openAnswered();
    answerEveryBox();
    QVERIFY(control("Data6").moveTo(2));
    // Gama's measurement that is no number was said on the way, once for the open file.
    const auto saidOnTheWay = [this] {
        int said = 0;
        for (const ScriptedPrompt::Record& box : fixture->prompt().asked())
            said += box.text.startsWith(QStringLiteral("Ocorreu um erro durante o processamento"));
        return said;
    };
    QCOMPARE(saidOnTheWay(), 1);
    fixture->prompt().clear();

    answerEveryBox();
    fixture->find<QPushButton>(QStringLiteral("Command29"))->click();

    QStringList shown;
    for (const ScriptedPrompt::Record& box : fixture->prompt().asked()) {
        QCOMPARE(box.title, QString());
        QCOMPARE(box.icon, platform::PromptIcon::None);
        shown.append(box.text);
    }
    const QStringList expected = {
        QStringLiteral("Faltam 28 dias para a conclusão do contrato C-3 com a empresa Gama"),
        QStringLiteral("As medições da Empresa Alfa, Contrato nº C-1 ultrapassaram o  valor do "
                       "contrato."),
        QStringLiteral("O valor do contrato C-1 da empresa Alfa, supera o limite permitido pela "
                       "Lei 8666 para Carta Convite."),
        QStringLiteral("O somatório dos aditivos da empresa Alfa contrato nº C-1 supera os 25% "
                       "permitidos pela Lei 8666 para Carta Convite."),
        QStringLiteral("Faltam 8 dias para a conclusão do contrato C-1 com a empresa Alfa"),
        QStringLiteral("O valor do contrato c-1 da empresa alfa, supera o limite permitido pela "
                       "Lei 8666 para Carta Convite."),
        QStringLiteral("O somatório dos aditivos da empresa alfa contrato nº c-1 supera os 25% "
                       "permitidos pela Lei 8666 para Carta Convite."),
        QStringLiteral("Faltam 8 dias para a conclusão do contrato c-1 com a empresa alfa"),
        QStringLiteral("Faltam 28 dias para a conclusão do contrato C-3 com a empresa Gama"),
        QStringLiteral("O Contrato D-4 com a empresa Delta venceu há 366 dias"),
        QStringLiteral("As medições da Empresa Épsilon, Contrato nº E-5 ultrapassaram o  valor do "
                       "contrato."),
        QStringLiteral("Faltam 23 dias para a conclusão do contrato E-5 com a empresa Épsilon"),
        QStringLiteral("Faltam 18 dias para a conclusão do contrato a... com a empresa Beta"),
        QStringLiteral("Varredura dos contratos concluída.")};
    QCOMPARE(shown, expected);
    QCOMPARE(saidOnTheWay(), 0);
    QCOMPARE(text("lblcelula"), QStringLiteral("   Varredura dos contratos concluída.   "));
    // The lists stand on the last contract, as after a move to it.
    QCOMPARE(control("Data6").position(), 6);
    QCOMPARE(control("Data8").value(QStringLiteral("empresa")).toString(), QStringLiteral("Zeta"));
    QCOMPARE(control("Data2").recordCount(), 0);
    QCOMPARE(control("Data7").recordCount(), 1);
    // The defaults the grid gave the contract without a number were written.
    QCOMPARE(fixture->storedField(QStringLiteral("nrcontr")).at(5), QStringLiteral("a..."));
}

// A write changes a list's total: the panels show the new one, also after a move.
void ContractSweepTest::moveAfterWriteShowsNewTotals_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("written");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("balance");

    // Alfa's value 100.000 with addenda 30.000 and measurements 110.000; the sheet totals
    // 215.000.
    QTest::newRow("contract value") << "Data6"
                                    << "valor" << 150000.0 << "SSPanel3"
                                    << "265.000,00"
                                    << "70.000,00";
    QTest::newRow("addendum value") << "Data3"
                                    << "valor" << 45000.5 << "SSPanel2"
                                    << "45.000,50"
                                    << "35.000,50";
    QTest::newRow("addendum days") << "Data3"
                                   << "pr" << 25.0 << "SSPanel5"
                                   << "25"
                                   << "20.000,00";
    QTest::newRow("measurement value") << "Data2"
                                       << "valor" << 10000.25 << "SSPanel1"
                                       << "50.000,25"
                                       << "79.999,75";
}

void ContractSweepTest::moveAfterWriteShowsNewTotals()
{
    QFETCH(QString, list);
    QFETCH(QString, field);
    QFETCH(double, written);
    QFETCH(QString, panel);
    QFETCH(QString, total);
    QFETCH(QString, balance);
    openAnswered();
    answerEveryBox();
    DataControl& rows = control(qPrintable(list));
    QVERIFY(rows.moveFirst());
    rows.setValue(field, written);
    QVERIFY(rows.update());

    // To the same contract in other case and back.
    DataControl& sheet = control("Data6");
    QVERIFY(sheet.moveTo(1));
    QVERIFY(sheet.moveTo(0));
    QCOMPARE(text(qPrintable(panel)), total);
    QCOMPARE(text("SSPanel9"), balance);
    QCOMPARE(text("SSPanel8"), balance);
}

} // namespace tst_contract_sweep

SERVENTA_TEST_WIDGETS_MAIN(tst_contract_sweep, ContractSweepTest)
#include "tst_contract_sweep.moc"
