/*
 * Drives the contracts window through its menu actions and buttons, then checks the boxes it
 * raised, its caption, its current tab and the file bound to its data controls. Each test gets a
 * fresh fixture holding three contracts. Answers are queued on the fixture's scripted prompt
 * before the command that needs them, and the recorded boxes are then compared in the order they
 * were asked. The private helpers find actions, data controls, the tab widget and the banner by
 * object name and dereference the result, so every name they are given must exist in the window.
 */
#include "ContractsWindowFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "contracts/ContractsWindow.h"
#include "platform/database/DataControl.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace tst_contract_window_commands {

using platform::PromptAnswer;
using platform::db::DataControl;

namespace {

// Each row is stored as one contract. Its due date is its start plus the term of 30 days, so with
// the sweep test's fixed today the three contracts fall 8, 18 and 28 days ahead, the numbers that
// test expects.
const QStringList threeContracts = {
    QStringLiteral("1, 'Alfa', 'C-1', 1000, '2026-01-10', 30, 'Recife', '2026', '', 0"),
    QStringLiteral("2, 'Beta', 'C-2', 2000, '2026-01-20', 30, 'Natal', '2026', '', 0"),
    QStringLiteral("3, 'Gama', 'C-3', 3000, '2026-01-30', 30, 'Olinda', '2026', '', 0")};

// Title expected on the box that refuses a file which is not a database.
const QString title = QStringLiteral(" Quintara: Serventa");

} // namespace

// The contracts window's file commands, reloads, sweeps and reports, driven from its menus and
// buttons.
class ContractWindowCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // The contracts are stored before any test opens the window; tests that need other data change
    // the file first and then call open.
    void init()
    {
        fixture = std::make_unique<ContractsWindowFixture>();
        QVERIFY(fixture->addContracts(threeContracts));
    }
    void cleanup() { fixture.reset(); }

    void newFileRebindsEveryTab();
    void refusedOpenKeepsTheFile();
    void refreshReturnsToTheSheet();
    void totalizeReturnsToTheKeptPage();
    void sheetSweepVisitsEveryContract();
    void tabSweepOfOneContractOnlyCompletes();
    void missingReportTemplateIsReported();
    void newLeavesTheFocusInTheFirstBox_data();
    void newLeavesTheFocusInTheFirstBox();

  private:
    // Fires the action directly, without opening its menu, so the command runs exactly as it would
    // from a click on the item.
    void trigger(const char* item)
    {
        fixture->window()->menuBar()->findChild<QAction*>(QLatin1String(item))->trigger();
    }
    DataControl& control(const char* name) const
    {
        return *fixture->find<DataControl>(QLatin1String(name));
    }
    QTabWidget& tabs() const { return *fixture->find<QTabWidget>(QStringLiteral("SSTab1")); }
    // The window's banner label, where each sweep writes its completion text padded with three
    // spaces on each side.
    QString banner() const { return fixture->find<QLabel>(QStringLiteral("lblcelula"))->text(); }

    std::unique_ptr<ContractsWindowFixture> fixture;
};

// Starts on the third tab. Ok answers the confirmation and the file dialog gets the new path; the
// command must ask in that order, propose the name in the contracts folder, create the file,
// retitle the window, return to the first tab and bind every data control to it.
void ContractWindowCommandsTest::newFileRebindsEveryTab()
{
    QVERIFY(fixture->open());
    tabs().setCurrentIndex(2);
    const QString newPath = fixture->programFile(QStringLiteral("Contratos/contratos1.mdb"));
    fixture->prompt().answer(PromptAnswer::Ok);
    fixture->prompt().answerFile(newPath);
    trigger("mnunovo");

    QCOMPARE(fixture->prompt().asked().at(0).text,
             QStringLiteral(" Criando novo arquivo de Vadrel. Continuar?"));
    QCOMPARE(fixture->prompt().asked().at(1).text, QStringLiteral("Criar novo arquivo Vadrel"));
    QCOMPARE(fixture->prompt().asked().at(1).folder,
             fixture->programFile(QStringLiteral("Contratos")));
    QCOMPARE(fixture->prompt().asked().at(1).proposed, QStringLiteral("contratos1.mdb"));
    QVERIFY(QFile::exists(newPath));
    QCOMPARE(fixture->window()->windowTitle(), QStringLiteral(" Vadrel: ") + newPath);
    QCOMPARE(tabs().currentIndex(), 0);
    // All eight data controls must be rebound, not only the ones shown on the current tab.
    for (const char* name :
         {"Data1", "Data2", "Data3", "Data4", "Data5", "Data6", "Data7", "Data8"})
        QCOMPARE(control(name).database().path(), newPath);
    // The sheet's count is compared with a direct query on the new file, so the test holds
    // whatever the new file starts with.
    QCOMPARE(control("Data6").recordCount(),
             querySingle(newPath, QStringLiteral("SELECT count(*) FROM contrato")).toInt());
}

// A file holding plain text is picked in the open dialog; the refusal must leave the caption, the
// bound file and its three contracts as they were.
void ContractWindowCommandsTest::refusedOpenKeepsTheFile()
{
    QVERIFY(fixture->open());
    const QString notADatabase = fixture->programFile(QStringLiteral("Contratos/notas.mdb"));
    QFile text(notADatabase);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("isto não é um banco de dados");
    text.close();
    // Caption read before the command so it can be compared after the refusal.
    const QString caption = fixture->window()->windowTitle();
    fixture->prompt().answerFile(notADatabase);
    fixture->prompt().answer(PromptAnswer::Ok);
    trigger("mnuabrir");

    QCOMPARE(fixture->prompt().asked().at(0).text, QStringLiteral("Abrir arquivo do Vadrel"));
    QVERIFY(fixture->prompt().last().text.startsWith(QStringLiteral("O arquivo não foi aberto.")));
    QCOMPARE(fixture->prompt().last().title, title);
    QCOMPARE(fixture->window()->windowTitle(), caption);
    QCOMPARE(control("Data6").database().path(), fixture->contractsFile());
    QCOMPARE(control("Data6").recordCount(), 3);
}

void ContractWindowCommandsTest::refreshReturnsToTheSheet()
{
    QVERIFY(fixture->open());
    tabs().setCurrentIndex(2);
    // The fourth contract is written straight into the file while the window is open, so only the
    // refresh button's reload can bring the sheet's count to 4.
    QVERIFY(runSql(fixture->contractsFile(),
                   {QStringLiteral("INSERT INTO contrato (empresa, nrcontr) VALUES ('Delta', "
                                   "'C-4')")}));
    QTest::mouseClick(fixture->find<QPushButton>(QStringLiteral("Command1(1)")), Qt::LeftButton);

    QCOMPARE(tabs().currentIndex(), 1);
    QCOMPARE(fixture->window()->windowTitle(),
             QStringLiteral(" Vadrel: ") + fixture->contractsFile());
    QCOMPARE(control("Data6").recordCount(), 4);
    QVERIFY(fixture->prompt().asked().isEmpty());
}

void ContractWindowCommandsTest::totalizeReturnsToTheKeptPage()
{
    QVERIFY(fixture->open());
    tabs().setCurrentIndex(3);
    auto* totalize = fixture->find<QPushButton>(QStringLiteral("Command31"));
    QVERIFY(!totalize->isEnabled());
    totalize->setEnabled(true); // as a failed reposition leaves it
    // Leaving the sheet on its last contract makes the position 0 checked after the click
    // meaningful.
    QVERIFY(control("Data6").moveLast());
    totalize->click();

    // The kept page is the measurements tab; the button is disabled again and the sheet is back on
    // its first record.
    QCOMPARE(tabs().currentIndex(), 3);
    QVERIFY(!totalize->isEnabled());
    QCOMPARE(control("Data6").position(), 0);
    QCOMPARE(fixture->window()->windowTitle(),
             QStringLiteral(" Vadrel: ") + fixture->contractsFile());
}

// Each contract falls due within the firm's 30 warning days of the fixed today.
void ContractWindowCommandsTest::sheetSweepVisitsEveryContract()
{
    // Today is fixed before opening, because opening already raises one box; the sweep's boxes are
    // cleared from the record before the button is clicked.
    fixture->setToday(QDate(2026, 2, 1));
    for (int box = 0; box < 3; ++box)
        fixture->prompt().answer(PromptAnswer::Ok);
    QVERIFY(fixture->open());
    QCOMPARE(fixture->prompt().asked().size(), 1);
    // The sweep starts on the last contract: the expected list shows it reported first, then every
    // contract from the first, the last one included again.
    QVERIFY(control("Data6").moveLast());
    fixture->prompt().clear();

    // Four due-date boxes and the completion box.
    for (int box = 0; box < 5; ++box)
        fixture->prompt().answer(PromptAnswer::Ok);
    fixture->find<QPushButton>(QStringLiteral("Command29"))->click();

    QStringList shown;
    for (const ScriptedPrompt::Record& box : fixture->prompt().asked())
        shown.append(box.text);
    QCOMPARE(shown,
             (QStringList{QStringLiteral("Faltam 28 dias para a conclusão do contrato C-3 com a "
                                         "empresa Gama"),
                          QStringLiteral("Faltam 8 dias para a conclusão do contrato C-1 com a "
                                         "empresa Alfa"),
                          QStringLiteral("Faltam 18 dias para a conclusão do contrato C-2 com a "
                                         "empresa Beta"),
                          QStringLiteral("Faltam 28 dias para a conclusão do contrato C-3 com a "
                                         "empresa Gama"),
                          QStringLiteral("Varredura dos contratos concluída.")}));
    QCOMPARE(banner(), QStringLiteral("   Varredura dos contratos concluída.   "));
}

// With a single contract left, the addendum sweep on the third tab must raise only its completion
// box and leave the addendum list at one record.
void ContractWindowCommandsTest::tabSweepOfOneContractOnlyCompletes()
{
    QVERIFY(runSql(fixture->contractsFile(),
                   {QStringLiteral("DELETE FROM contrato WHERE nrordem > 1")}));
    QVERIFY(fixture->open());
    tabs().setCurrentIndex(2);
    QCOMPARE(control("Data7").recordCount(), 1);
    fixture->prompt().answer(PromptAnswer::Ok);
    fixture->find<QPushButton>(QStringLiteral("Command28"))->click();
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QCOMPARE(fixture->prompt().last().text, QStringLiteral("Varredura dos Aditivos concluída."));
    QCOMPARE(banner(), QStringLiteral("   Varredura dos Aditivos concluída.   "));
    QCOMPARE(control("Data7").recordCount(), 1);
}

// With the report template removed, the all-contracts report must raise exactly one box, and that
// box must name the missing path.
void ContractWindowCommandsTest::missingReportTemplateIsReported()
{
    const QString templatePath =
        fixture->programFile(QStringLiteral("PlanilhasServenta/Contratos.rpt"));
    QVERIFY(QFile::remove(templatePath));
    QVERIFY(fixture->open());
    fixture->prompt().answer(PromptAnswer::Ok);
    trigger("mnutodoscont");
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QVERIFY2(fixture->prompt().last().text.contains(templatePath),
             qPrintable(fixture->prompt().last().text));
}

// Each row gives the Alt letter of a tab, the object name of its first box, and the table and
// field where the typed digits must end up.
void ContractWindowCommandsTest::newLeavesTheFocusInTheFirstBox_data()
{
    QTest::addColumn<int>("tabLetter");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::newRow("Cadastro") << int(Qt::Key_C) << "Text6"
                              << "contrato"
                              << "empresa";
    QTest::newRow("Aditamentos") << int(Qt::Key_S) << "Text51"
                                 << "adt"
                                 << "nr";
    QTest::newRow("Medições") << int(Qt::Key_M) << "Text39"
                              << "med"
                              << "nr";
}

// A tab chosen by its letter, "Nova" by its own, then digits typed one at a time: they go into
// the first box the user fills of the new record (the company of a contract, whose order number
// is proposed) and are stored with it when the window closes.
void ContractWindowCommandsTest::newLeavesTheFocusInTheFirstBox()
{
    QFETCH(int, tabLetter);
    QFETCH(QString, box);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QVERIFY(fixture->open());
    QWidget* window = reinterpret_cast<QWidget*>(fixture->window());
    // The window must be the active one, so key clicks sent to the focused widget reach its Alt
    // shortcuts.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tabLetter), Qt::AltModifier);
    // The question, and the alert of a new contract with no term.
    fixture->prompt().improvise(ScriptedPrompt::okToEveryMessage);

    // The button's letter clicks it as the button shows its press, a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    // Polls until the focus lands, since the press takes effect only after its delay.
    QTRY_COMPARE(QApplication::focusWidget(), fixture->find<QWidget>(box));
    for (const char digit : {'7', '7'})
        QTest::keyClick(QApplication::focusWidget(), digit);
    // Closing stores the new record; the query then reads the row with the highest rowid, the one
    // just added.
    QVERIFY(window->close());

    QCOMPARE(querySingle(
                 fixture->contractsFile(),
                 QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid DESC LIMIT 1").arg(field, table))
                 .toString(),
             QStringLiteral("77"));
}

} // namespace tst_contract_window_commands

SERVENTA_TEST_WIDGETS_MAIN(tst_contract_window_commands, ContractWindowCommandsTest)
#include "tst_contract_window_commands.moc"
