/*
 * Checks that typed values reach the stored file, and that the row rules' warning appears exactly
 * once, for each of twelve ways of leaving an edit on the contracts window. Qt runs init before
 * every test function and every data row, so each run starts from a new fixture holding three
 * contracts with the sheet tab current; cleanup drops it. The data-driven test types into two
 * boxes and into a grid cell whose editor stays open, scripts one OK answer, leaves by the chosen
 * way and then reads stored fields and recorded prompts. A second test types into a cell of the
 * company side and closes by the close box.
 */
#include "ContractsWindowFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "contracts/ContractsWindow.h"
#include "platform/binding/DataNavigator.h"
#include "platform/grid/DataGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace tst_leaving_an_edit {

using platform::PromptAnswer;
using platform::grid::DataGrid;

namespace {

// Sides are section indexes for sectionTable, clickCell and clickHeader; each column index counts
// within its own side.
constexpr int companySide = 0;
constexpr int companyColumn = 1;
constexpr int addressColumn = 2;
constexpr int contractSide = 1;
// Column of the contract side that startTypingIntoCell types typedObject into.
constexpr int objectColumn = 10;
// Index of the SSTab1 page made current in init; the "tab change" row moves to the page after it.
constexpr int sheetTab = 1;

// A company name the row rules warn about (a blank after it) but store as typed.
const QString typedCompany = QStringLiteral("Construtora Beta ");
const QString typedObject = QStringLiteral("Reforma da escola");
// Only prompts whose text equals this exactly are counted, and the test expects one.
const QString trailingBlankWarning =
    QStringLiteral("Há um espaço indesejável após o nome da empresa. Corrija seu lançamento.");

} // namespace

// However the user leaves a contract being edited, what was typed into a cell of the sheet
// (its editor still open) and into boxes of its detail page is in the file afterwards, and the row
// rules ran on it once: the warning about the blank after the company, the placeholder for the
// emptied contract number.
class LeavingAnEditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ContractsWindowFixture> fixture;

    // Returns what the fixture's find gives for the object name; callers dereference it without a
    // null check.
    template <typename Widget> Widget* control(const char* name) const
    {
        return fixture->find<Widget>(QLatin1String(name));
    }
    QLineEdit* openEditor() const
    {
        // The cell editor of the contract side lives under that table's viewport.
        QTableView* table = ContractsWindowFixture::sectionTable(*grid(), contractSide);
        for (QLineEdit* editor : table->viewport()->findChildren<QLineEdit*>()) {
            // Only a visible editor counts; this is the one startTypingIntoCell left open. With
            // none visible the result is nullptr, which the QVERIFY after the call reports.
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }
    DataGrid* grid() const { return control<DataGrid>("TDBGrid1"); }

  private slots:
    void init()
    {
        fixture = std::make_unique<ContractsWindowFixture>();
        // Each string is one contract's ten column values as SQL literals; the tests read row 0,
        // the contract with order number 1.
        QVERIFY(fixture->addContracts(
            {QStringLiteral("1, 'Alfa', 'C1', 100, '2024-01-10', 30, 'Recife', '2024', '', 0"),
             QStringLiteral("2, 'Beta', 'C2', 200, '2024-02-10', 30, 'Natal', '2024', '', 0"),
             QStringLiteral("3, 'Gama', 'C3', 300, '2024-03-10', 30, 'Olinda', '2024', '', 0")}));
        QVERIFY(fixture->open());
        // Done before every test so the grid and its cells are on screen when clicked.
        control<QTabWidget>("SSTab1")->setCurrentIndex(sheetTab);
    }

    void cleanup() { fixture.reset(); }

    void typedValuesAreStoredAndTheRulesRunOnce_data()
    {
        QTest::addColumn<QString>("how");
        // Each row name is also its value, compared as text against the branches of the test. A
        // name matching no branch would leave the edit by no action at all.
        for (const char* how :
             {"close box", "Sair", "exit of the suite", "navigator", "arrow key", "filter",
              "selection", "header sort", "&Nova", "&Deletar", "tab change", "Calcular"})
            QTest::newRow(how) << QString::fromUtf8(how);
    }

    void typedValuesAreStoredAndTheRulesRunOnce()
    {
        QFETCH(QString, how);
        // Standing on the cell first, so the sheet's cell defaults have run.
        ContractsWindowFixture::clickCell(*grid(), contractSide, 0, objectColumn);
        // The company typed with its trailing blank is the value expected in "empresa" and the
        // cause of the one warning.
        ContractsWindowFixture::retype(*control<QLineEdit>("Text6"), typedCompany);
        // Emptying Text14 is what makes the stored "nrcontr" the placeholder compared at the end.
        ContractsWindowFixture::retype(*control<QLineEdit>("Text14"), QString());
        // The editor is left open so that every way of leaving must commit the pending cell text
        // itself.
        ContractsWindowFixture::startTypingIntoCell(*grid(), contractSide, 0, objectColumn,
                                                    typedObject);
        QLineEdit* editor = openEditor();
        QVERIFY(editor);
        fixture->prompt().clear();
        // One OK for the one warning. The final pending() check of 0 then requires the warning to
        // be shown.
        fixture->prompt().answer(PromptAnswer::Ok); // the warning

        if (how == QLatin1String("close box")) {
            QVERIFY(fixture->window()->close());
        } else if (how == QLatin1String("Sair")) {
            fixture->window()->menuBar()->findChild<QAction*>(QStringLiteral("mnusair"))->trigger();
        } else if (how == QLatin1String("exit of the suite")) {
            QVERIFY(fixture->windows().closeAll());
        } else if (how == QLatin1String("navigator")) {
            QTest::mouseClick(
                control<platform::db::DataNavigator>("Data6")->findChild<QAbstractButton*>(
                    QStringLiteral("Next")),
                Qt::LeftButton);
        } else if (how == QLatin1String("arrow key")) {
            QTest::keyClick(editor, Qt::Key_Down);
        } else if (how == QLatin1String("filter")) {
            ContractsWindowFixture::retype(*control<QLineEdit>("Text45"), QStringLiteral("*"));
            QTest::mouseClick(control<QPushButton>("Command15"), Qt::LeftButton);
        } else if (how == QLatin1String("selection")) {
            auto* kinds = control<QComboBox>("Combo3");
            kinds->setCurrentIndex(kinds->findText(QStringLiteral("Não selecionadas")));
            // setCurrentIndex emits only currentIndexChanged, so activated, the signal of a user's
            // choice, is emitted by hand.
            emit kinds->activated(kinds->currentIndex());
        } else if (how == QLatin1String("header sort")) {
            ContractsWindowFixture::clickHeader(*grid(), companySide, companyColumn);
        } else if (how == QLatin1String("&Nova")) {
            // "&Nova" asks a question beyond the warning; this Yes answers it so pending() can
            // still reach 0.
            fixture->prompt().answer(PromptAnswer::Yes);
            QTest::mouseClick(control<QPushButton>("Command13"), Qt::LeftButton);
        } else if (how == QLatin1String("&Deletar")) {
            // The No given to the "&Deletar" question keeps contract 1 in the file for the checks
            // below.
            fixture->prompt().answer(PromptAnswer::No);
            QTest::mouseClick(control<QPushButton>("Command14"), Qt::LeftButton);
        } else if (how == QLatin1String("tab change")) {
            control<QTabWidget>("SSTab1")->setCurrentIndex(sheetTab + 1);
        } else if (how == QLatin1String("Calcular")) {
            QTest::mouseClick(control<QPushButton>("SSCommand8"), Qt::LeftButton);
        }
        // Lets work posted to the event loop by the chosen action finish before the file is read.
        QCoreApplication::processEvents();

        // value(0) yields an empty string on an empty list, so a missing row fails the comparison
        // instead of crashing.
        QCOMPARE(fixture->storedField(QStringLiteral("empresa")).value(0), typedCompany);
        QCOMPARE(fixture->storedField(QStringLiteral("objeto")).value(0), typedObject);
        QCOMPARE(fixture->storedField(QStringLiteral("nrcontr")).value(0),
                 QStringLiteral("lançar..."));
        QStringList warnings;
        // Only prompts with the warning's exact text are collected, so other questions raised on
        // the way out are ignored. A count of 2 would mean the rules ran twice.
        for (const ScriptedPrompt::Record& box : fixture->prompt().asked()) {
            if (box.text == trailingBlankWarning)
                warnings.append(box.text);
        }
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(fixture->prompt().pending(), 0);
    }

    void typingIntoACellIsStoredOnClose_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("enter");
        // Each row gives a company-side column, the stored field it maps to and whether Enter
        // commits before the close.
        QTest::newRow("list of values, Enter") << companyColumn << "empresa" << true;
        QTest::newRow("list of values, editor open") << companyColumn << "empresa" << false;
        QTest::newRow("text, Enter") << addressColumn << "ender" << true;
        QTest::newRow("text, editor open") << addressColumn << "ender" << false;
    }

    // The user clicks a cell of the current contract, types, perhaps confirms with Enter, and
    // closes the window by its close box: the file holds what was typed.
    void typingIntoACellIsStoredOnClose()
    {
        QFETCH(int, column);
        QFETCH(QString, field);
        QFETCH(bool, enter);
        const QString typed = QStringLiteral("Delta");
        ContractsWindowFixture::clickCell(*grid(), companySide, 0, column);
        // Types into whichever widget the click left focused, as a user would, not into a widget
        // found by name.
        typeIntoFocus(typed);
        if (enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(fixture->window()->close());
        QCOMPARE(fixture->storedField(field).value(0), typed);
        QCOMPARE(fixture->prompt().pending(), 0);
    }
};

} // namespace tst_leaving_an_edit

// The .moc include below is needed because a Q_OBJECT class is declared in this .cpp file.
SERVENTA_TEST_WIDGETS_MAIN(tst_leaving_an_edit, LeavingAnEditTest)
#include "tst_leaving_an_edit.moc"
