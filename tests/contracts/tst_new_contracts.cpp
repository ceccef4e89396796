#include "ContractsWindowFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "contracts/ContractsWindow.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace tst_new_contracts {

using platform::PromptAnswer;

namespace {

constexpr int orderNumberColumn = 0;
const QString newContractQuestion = QStringLiteral(" Cadastrar nova Empresa / Contrato?");

} // namespace

// Contracts made one after another with "&Nova", each given a company and saved with
// "&Atualizar", as a user makes them.
class NewContractsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ContractsWindowFixture> fixture;

    template <typename Widget> Widget* control(const char* name) const
    {
        return fixture->find<Widget>(QLatin1String(name));
    }

  private slots:
    void init() { fixture = std::make_unique<ContractsWindowFixture>(); }
    void cleanup()
    {
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
    }
    void eachNewContractIsNumberedWhenItIsMade_data();
    void eachNewContractIsNumberedWhenItIsMade();
    void whatIsTypedAfterNovaFillsTheNewContract_data();
    void whatIsTypedAfterNovaFillsTheNewContract();
};

void NewContractsTest::eachNewContractIsNumberedWhenItIsMade_data()
{
    QTest::addColumn<QStringList>("contracts"); // in the file before
    QTest::addColumn<QStringList>("numbers");   // the order numbers the three new ones take
    QTest::newRow("an empty file") << QStringList() << QStringList{"1", "2", "3"};
    QTest::newRow("numbers with a gap")
        << QStringList{"2, 'Alfa', 'C-1', 10, '2024-03-05', 30, 'Mariana', '2024', '', 0",
                       "7, 'Beta', 'C-2', 20, '2024-04-01', 10, 'Ouro Preto', '2024', '', 0"}
        << QStringList{"8", "9", "10"};
}

// The number is one past the largest of the file, shown as the contract is made and stored with
// it: three contracts made in a row are numbered in the order they were made.
void NewContractsTest::eachNewContractIsNumberedWhenItIsMade()
{
    QFETCH(QStringList, contracts);
    QFETCH(QStringList, numbers);
    QVERIFY(fixture->addContracts(contracts));
    const QStringList before = fixture->storedField(QStringLiteral("nrordem"));
    QVERIFY(fixture->open());
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    auto& grid = *control<platform::grid::DataGrid>("TDBGrid1");
    // The question of each "&Nova", and the due-date alert of each new contract once
    // "Atualizar" has stored it, never while it is typed: a new contract ends today.
    for (int asked = 0; asked < 2 * numbers.size(); ++asked)
        fixture->prompt().answer(PromptAnswer::Ok);
    for (int made = 0; made < numbers.size(); ++made) {
        QTest::mouseClick(control<QPushButton>("Command13"), Qt::LeftButton);
        QCOMPARE(grid.cellText(orderNumberColumn), numbers[made]);
        const QString company = QStringLiteral("Obras %1").arg(made + 1);
        retypeFocused(*control<QLineEdit>("Text6"), company);
        QTest::mouseClick(control<QPushButton>("Command27"), Qt::LeftButton);
        QCOMPARE(fixture->storedField(QStringLiteral("empresa")).last(), company);
    }
    QCOMPARE(fixture->storedField(QStringLiteral("nrordem")), before + numbers);
    int questions = 0;
    for (const ScriptedPrompt::Record& asked : fixture->prompt().asked())
        questions += asked.text == newContractQuestion ? 1 : 0;
    QCOMPARE(questions, numbers.size());
    QCOMPARE(fixture->prompt().asked().size(), 2 * numbers.size());
}

void NewContractsTest::whatIsTypedAfterNovaFillsTheNewContract_data()
{
    QTest::addColumn<bool>("boxesTakeTheActivation");
    QTest::newRow("the window active throughout") << false;
    // As on a desktop: each message box is the active window while it is up, and the window
    // manager gives the activation back to the contracts window once the boxes have closed.
    QTest::newRow("the window activated again after the boxes") << true;
}

// "&Nova", the question and the due-date alert answered, then the company name, Tab and the
// address typed as a user types them: the window closed by its close box stores the contract
// with both, numbered one past the largest number of the file.
void NewContractsTest::whatIsTypedAfterNovaFillsTheNewContract()
{
    QFETCH(bool, boxesTakeTheActivation);
    QVERIFY(fixture->addContracts(
        {QStringLiteral("1, 'Alfa', 'C-1', 10, '2024-03-05', 30, 'Mariana', '2024', '', 0"),
         QStringLiteral("2, 'Beta', 'C-2', 20, '2024-04-01', 10, 'Ouro Preto', '2024', '', 0")}));
    auto* window = fixture->open();
    QVERIFY(window);
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    fixture->prompt().improvise([boxesTakeTheActivation](const ScriptedPrompt::Record&) {
        if (boxesTakeTheActivation)
            QApplication::setActiveWindow(nullptr);
        return QVariant(int(PromptAnswer::Ok));
    });
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(control<QPushButton>("Command13"), Qt::LeftButton);
    QApplication::setActiveWindow(window);
    typeIntoFocus(QStringLiteral("Delta Ltda"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeIntoFocus(QStringLiteral("Rua Um"));
    QVERIFY(window->close());

    QCOMPARE(fixture->storedField(QStringLiteral("empresa")),
             QStringList({"Alfa", "Beta", "Delta Ltda"}));
    QCOMPARE(fixture->storedField(QStringLiteral("ender")),
             QStringList({"null", "null", "Rua Um"}));
    QCOMPARE(fixture->storedField(QStringLiteral("nrordem")), QStringList({"1", "2", "3"}));
    QCOMPARE(fixture->prompt().asked().constFirst().text, newContractQuestion);
}

} // namespace tst_new_contracts

SERVENTA_TEST_WIDGETS_MAIN(tst_new_contracts, NewContractsTest)
#include "tst_new_contracts.moc"
