/*
 * Tests the client and supplier register in two steps: first the rule functions of
 * contracts::entries called without any window, then the ClientRegisterWindow shown through the
 * suite on the contracts file of the fixture folder. init builds a suite with the shell windows
 * and the register window and pins the clock to noon of a fixed day. cleanup closes every window,
 * then requires every scripted answer to have been used. Helpers seed the Cadastro table with SQL,
 * find controls by object name in the loaded window, and read one column of all rows joined by
 * '|', so a whole table compares as one string.
 */
#include "ContractsWindowFixture.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "contracts/ClientRegisterWindow.h"
#include "contracts/RegisterRules.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "shell/WindowKinds.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace tst_register_window {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;
using platform::grid::DataGrid;
using namespace contracts::entries;

namespace {

// The clock is pinned to this day in init, so new entries carry todayText in C3.
const QDate today(2024, 3, 5);
const QString todayText = QStringLiteral("05/03/2024");
// Title every question of verifyQuestion must carry, leading blank included.
const QString questionTitle = QStringLiteral(" Quintara: Serventa");

// Indexes within grid section 0; name sorting and shownNames use nameColumn.
constexpr int codeColumn = 0;
constexpr int nameColumn = 1;

} // namespace

// The register of clients and suppliers on the default contracts file: its rules without the
// window, then the window driven as a user drives it.
class RegisterWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;

    QString contractsFile() const
    {
        return fixture->folder().path(QStringLiteral("Contratos/contratos.mdb"));
    }
    // Entries of (C1, C2, C3) as SQL values, in stored order.
    void addEntries(const QStringList& rows) const
    {
        // Row texts are spliced in as they stand, so string values must carry their own quotes and
        // NULL is written bare.
        QStringList inserts;
        for (const QString& row : rows)
            inserts.append(
                QStringLiteral("INSERT INTO Cadastro (C1, C2, C3) VALUES (%1)").arg(row));
        // QVERIFY here returns only from this helper; the failure is recorded, but the calling
        // test runs on.
        QVERIFY(runSql(contractsFile(), inserts));
    }
    contracts::ClientRegisterWindow* window() const
    {
        // Gives the register window only while it is loaded; the close tests expect loaded to give
        // nothing afterwards.
        return fixture->windows().loaded<contracts::ClientRegisterWindow>(shell::kinds::Register);
    }
    contracts::ClientRegisterWindow* open() const
    {
        // Gives nullptr both when no window was loaded and when it never became exposed, so
        // QVERIFY(open()) catches either case.
        fixture->windows().show(shell::kinds::Register);
        contracts::ClientRegisterWindow* shown = window();
        return shown && QTest::qWaitForWindowExposed(shown) ? shown : nullptr;
    }
    template <typename Widget> Widget* control(const QString& name) const
    {
        // Looks only inside the loaded window, so it must not be called before open succeeds.
        return window()->findChild<Widget*>(name);
    }
    QLineEdit* box(const QString& name) const { return control<QLineEdit>(name); }
    DataGrid* grid() const { return control<DataGrid>(QStringLiteral("TDBGrid1")); }
    platform::db::DataControl* entries() const
    {
        // The data control behind navigator Data1, used for its editing state and its current
        // position.
        return control<platform::db::DataNavigator>(QStringLiteral("Data1"))->control();
    }
    void click(const char* button) const
    {
        QTest::mouseClick(control<QPushButton>(QLatin1String(button)), Qt::LeftButton);
    }
    // One field of every entry in stored order, "null" for none.
    QString stored(const QString& field) const
    {
        // ifnull turns each NULL into "null" and rowid keeps insertion order. For rows dated
        // '01/02/2024' and NULL the result is "01/02/2024|null". On an empty table group_concat
        // gives NULL, which toString turns into an empty string.
        return querySingle(contractsFile(),
                           QStringLiteral("SELECT group_concat(ifnull(%1, 'null'), '|') FROM "
                                          "(SELECT %1 FROM Cadastro ORDER BY rowid)")
                               .arg(field))
            .toString();
    }
    QStringList shownNames() const
    {
        QStringList names;
        // Reads the name column row by row in the grid's display order, so the result shows the
        // current sort.
        for (int row = 0; row < grid()->rowCount(); ++row)
            names.append(grid()->cellText(row, nameColumn));
        return names;
    }
    // Enter answers the default button: OK (0) to make an entry, Cancel (1) to delete one.
    void verifyQuestion(const QString& text, int defaultButton) const
    {
        // Checks only the most recent prompt, so it must run right after the action that asks.
        const ScriptedPrompt::Record asked = fixture->prompt().last();
        QCOMPARE(asked.text, text);
        QCOMPARE(asked.title, questionTitle);
        QCOMPARE(asked.icon, PromptIcon::Question);
        QCOMPARE(asked.buttons, PromptButtons::OkCancel);
        // Index of the button Enter would choose.
        QCOMPARE(asked.defaultButton, defaultButton);
    }

  private slots:
    void init()
    {
        // Only the windows registered here can be shown by open.
        fixture = std::make_unique<SuiteFixture>([](shell::Suite& suite) {
            shell::registerShellWindows(suite);
            contracts::registerRegisterWindow(suite);
        });
        QVERIFY(fixture->isValid());
        // Every date the window takes from the suite clock is noon of today.
        fixture->suite().clock.now = [] { return QDateTime(today, QTime(12, 0)); };
    }
    void cleanup()
    {
        // Closing comes before the pending check, so answers used by prompts raised while closing
        // still count.
        fixture->windows().closeAll();
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
    }

    void newEntryHoldsOnlyTheDayAsText();
    void masksReadWhatWasTyped_data();
    void masksReadWhatWasTyped();
    void storedValuesFitTheMask_data();
    void storedValuesFitTheMask();

    void opensOnTheDefaultFile();
    void typingIntoMaskedBoxes_data();
    void typingIntoMaskedBoxes();
    void listsStoreWhatIsTyped_data();
    void listsStoreWhatIsTyped();
    void partialEntryIsMarkedWhenLeft();
    void storedValueTheMaskCannotShowStaysAsStored();
    void headerClicksAlternateWhicheverHeader();
    void refreshKeepsTheSort();
    void newEntry_data();
    void newEntry();
    void deleteEntry_data();
    void deleteEntry();
    void deleteOnEmptyTableAsksNothing();
    void closeWritesTheEdit();
    void aDateThatIsNoneIsRefusedAndKept();
    void fileWithoutTheTableOpensOnNothing();
};

void RegisterWindowTest::newEntryHoldsOnlyTheDayAsText()
{
    // A new entry's values are exactly one pair: C3 set to the day as text, not as a date value.
    const platform::db::FieldValues values = newEntryValues(today);
    QCOMPARE(values.size(), 1);
    QCOMPARE(values.first().first, QStringLiteral("C3"));
    QCOMPARE(values.first().second, QVariant(todayText));
}

void RegisterWindowTest::masksReadWhatWasTyped_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<MaskFill>("fill");
    QTest::addColumn<QString>("value");
    // Position of the first unfilled place, or the text's length when there is none: "013__-___"
    // gives 3 and "01310-100" gives 9.
    QTest::addColumn<int>("blank");
    QTest::newRow("postcode untouched")
        << postcodeMask << "_____-___" << MaskFill::Empty << "" << 0;
    QTest::newRow("postcode partial")
        << postcodeMask << "013__-___" << MaskFill::Partial << "013__-___" << 3;
    QTest::newRow("postcode whole")
        << postcodeMask << "01310-100" << MaskFill::Complete << "01310-100" << 9;
    QTest::newRow("telephone partial after the dash")
        << telephoneMask << "(011) 3456-78__" << MaskFill::Partial << "(011) 3456-78__" << 13;
    QTest::newRow("telephone whole")
        << telephoneMask << "(011) 3456-7890" << MaskFill::Complete << "(011) 3456-7890" << 15;
    // Text not in the mask's shape counts as partial, is read unchanged and has no blank, so 8,
    // its length.
    QTest::newRow("other shape") << postcodeMask << "01310100" << MaskFill::Partial << "01310100"
                                 << 8;
}

void RegisterWindowTest::masksReadWhatWasTyped()
{
    QFETCH(QString, mask);
    QFETCH(QString, shown);
    QFETCH(MaskFill, fill);
    QFETCH(QString, value);
    QFETCH(int, blank);
    QCOMPARE(maskFill(mask, shown), fill);
    QCOMPARE(maskedValue(mask, shown), value);
    QCOMPARE(firstBlank(mask, shown), blank);
}

void RegisterWindowTest::storedValuesFitTheMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("fits");
    // Empty fits, as do the bare digits of every place: 11 for the telephone mask, with its
    // literals left out.
    QTest::newRow("nothing") << postcodeMask << "" << true;
    QTest::newRow("shaped") << postcodeMask << "01310-100" << true;
    QTest::newRow("partial with blanks") << postcodeMask << "013__-___" << true;
    QTest::newRow("digits of every place") << telephoneMask << "01134567890" << true;
    // Too few digits, words, or a different literal, such as "-" after the closing bracket, do not
    // fit.
    QTest::newRow("too few digits") << postcodeMask << "0131" << false;
    QTest::newRow("words") << postcodeMask << "CEP 01310" << false;
    QTest::newRow("other literal") << telephoneMask << "(011)-3456-7890" << false;
}

void RegisterWindowTest::storedValuesFitTheMask()
{
    QFETCH(QString, mask);
    QFETCH(QString, stored);
    QFETCH(bool, fits);
    QCOMPARE(fitsMask(mask, stored), fits);
}

void RegisterWindowTest::opensOnTheDefaultFile()
{
    addEntries({QStringLiteral("'7', 'Alfa Ltda', '01/02/2024'")});
    QVERIFY(open());
    QCOMPARE(window()->objectName(), QStringLiteral("Cadastro"));
    QCOMPARE(window()->windowTitle(), QStringLiteral("  Cadastro"));
    QCOMPARE(box(QStringLiteral("C1"))->text(), QStringLiteral("7"));
    QCOMPARE(box(QStringLiteral("C2"))->text(), QStringLiteral("Alfa Ltda"));
    // Text1 shows "1" before any header is clicked; headerClicksAlternateWhicheverHeader shows it
    // changing with the sort.
    QCOMPARE(box(QStringLiteral("Text1"))->text(), QStringLiteral("1"));
    // Grid column 18, the last of 19, is bound to C19.
    QCOMPARE(grid()->columnCount(), 19);
    QCOMPARE(grid()->column(8).caption, QStringLiteral("CNPJ / CGC"));
    QCOMPARE(grid()->column(18).dataField, QStringLiteral("C19"));
    const auto items = [this](const char* name) {
        QStringList offered;
        const QComboBox* list = control<QComboBox>(QLatin1String(name));
        for (int item = 0; item < list->count(); ++item)
            offered.append(list->itemText(item));
        return offered;
    };
    QCOMPARE(items("C13"), kinds());
    // The list in C7 has 27 items, and C17 offers the same items in the same order.
    QCOMPARE(items("C7").size(), 27);
    QCOMPARE(items("C17"), items("C7"));
    QVERIFY(control<QComboBox>(QStringLiteral("C7"))->isEditable());
    // Opening on a good file asks nothing.
    QVERIFY(fixture->prompt().asked().isEmpty());
}

void RegisterWindowTest::typingIntoMaskedBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("kept");
    // Each row gives a box, the keys typed, the text then displayed and the value stored after
    // Command1.
    QTest::newRow("postcode") << "C8"
                              << "01310100"
                              << "01310-100"
                              << "01310-100";
    // Only the digits 1 and 2 of "ab1c2" are taken, filling the first two places.
    QTest::newRow("letters refused") << "C18"
                                     << "ab1c2"
                                     << "12___-___"
                                     << "12___-___";
    QTest::newRow("telephone") << "C10"
                               << "01134567890"
                               << "(011) 3456-7890"
                               << "(011) 3456-7890";
    // Two digits typed and then erased leave the blank mask on screen and NULL in the file.
    QTest::newRow("fax typed and wiped") << "C11"
                                         << "01\b\b"
                                         << "(___) ____-____"
                                         << "null";
}

// A click anywhere in an empty masked box starts the typing at its first place; the mask's own
// characters are skipped; the row keeps the text as shown.
void RegisterWindowTest::typingIntoMaskedBoxes()
{
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, kept);
    addEntries({QStringLiteral("'1', 'Alfa', NULL")});
    QVERIFY(open());
    QLineEdit* masked = box(name);
    // The click lands near the right edge, far from the first place, so the test shows typing
    // still starts at that first place.
    QTest::mouseClick(masked, Qt::LeftButton, {},
                      QPoint(masked->width() - 4, masked->height() / 2));
    for (const QChar key : keys) {
        // Backspace is sent as its key; every other character goes as the Latin-1 key of that
        // letter.
        if (key == QLatin1Char('\b'))
            QTest::keyClick(masked, Qt::Key_Backspace);
        else
            QTest::keyClick(masked, key.toLatin1());
    }
    QCOMPARE(masked->displayText(), shown);
    // After Command1 the file must hold kept, and the box must still show the same text.
    click("Command1");
    QCOMPARE(stored(name), kept);
    QCOMPARE(masked->displayText(), shown);
}

void RegisterWindowTest::listsStoreWhatIsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    // Each typed text is the start of an item of its list: "M" for C7, the first three letters of
    // the first kind for C13.
    QTest::newRow("U.F., the start of a state's code") << "C7"
                                                       << "M";
    QTest::newRow("Classificação, the start of a kind") << "C13" << kinds().first().left(3);
}

// An item of the list that begins with what is typed neither completes it nor takes its place
// on Enter: the field holds what was typed.
void RegisterWindowTest::listsStoreWhatIsTyped()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    addEntries({QStringLiteral("'1', 'Alfa', NULL")});
    QVERIFY(open());
    auto* list = control<QComboBox>(name);
    QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
    // A click on the combo's line edit gives focus to the combo itself, and the keys go to the
    // combo.
    QCOMPARE(QApplication::focusWidget(), list);
    for (const QChar key : typed)
        QTest::keyClicks(QApplication::focusWidget(), QString(key));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // After Enter the combo's text must still be the prefix, not the item it begins.
    QCOMPARE(list->currentText(), typed);
    click("Command1");
    QCOMPARE(stored(name), typed);
}

void RegisterWindowTest::partialEntryIsMarkedWhenLeft()
{
    addEntries({QStringLiteral("'1', 'Alfa', NULL")});
    QVERIFY(open());
    QLineEdit* postcode = box(QStringLiteral("C8"));
    const QColor usual = postcode->palette().color(QPalette::Text);
    postcode->setFocus();
    postcode->setCursorPosition(0);
    // Three of the postcode's places filled; leaving the box must turn its text red.
    QTest::keyClicks(postcode, QStringLiteral("013"));
    box(QStringLiteral("C9"))->setFocus();
    QCOMPARE(postcode->palette().color(QPalette::Text), QColor(Qt::red));

    postcode->setFocus();
    postcode->setCursorPosition(3);
    // Typing from place 3 fills the rest, and the usual colour returns on leaving.
    QTest::keyClicks(postcode, QStringLiteral("10100"));
    box(QStringLiteral("C9"))->setFocus();
    QCOMPARE(postcode->palette().color(QPalette::Text), usual);
    click("Command1");
    QCOMPARE(stored(QStringLiteral("C8")), QStringLiteral("01310-100"));
}

void RegisterWindowTest::storedValueTheMaskCannotShowStaysAsStored()
{
    addEntries({QStringLiteral("'1', 'Alfa', NULL"), QStringLiteral("'2', 'Beta', NULL")});
    // A value outside the postcode's shape, written behind the window's back.
    QVERIFY(runSql(contractsFile(),
                   {QStringLiteral("UPDATE Cadastro SET C8 = 'CEP 01310' WHERE C1 = '1'")}));
    QVERIFY(open());
    QLineEdit* postcode = box(QStringLiteral("C8"));
    // The box shows the stored text raw, since the mask cannot show it.
    QCOMPARE(postcode->text(), QStringLiteral("CEP 01310"));

    ContractsWindowFixture::clickCell(*grid(), 0, 1, codeColumn);
    // Moving to Beta, whose C8 is NULL, shows the blank mask there.
    QCOMPARE(postcode->displayText(), QStringLiteral("_____-___"));
    click("Command1");
    // Command1 leaves the first entry as stored and Beta's C8 as NULL.
    QCOMPARE(stored(QStringLiteral("C8")), QStringLiteral("CEP 01310|null"));
}

// One sort state for the whole grid: descending first, then the other way at every click.
void RegisterWindowTest::headerClicksAlternateWhicheverHeader()
{
    // Codes 2, 3 and 1 are stored out of order, and the name "álvaro" starts with an accented
    // lowercase letter, so each sort shows a different order.
    addEntries({QStringLiteral("'2', 'Bruno', NULL"), QStringLiteral("'3', 'álvaro', NULL"),
                QStringLiteral("'1', 'Carla', NULL")});
    QVERIFY(open());
    QLineEdit* state = box(QStringLiteral("Text1"));

    ContractsWindowFixture::clickHeader(*grid(), 0, nameColumn);
    // First click: name descending. "álvaro" comes last, so in ascending order it sorts first. The
    // state box reads 2, and the boxes show the first row shown.
    QCOMPARE(shownNames(), QStringList({"Carla", "Bruno", "álvaro"}));
    QCOMPARE(state->text(), QStringLiteral("2"));
    QCOMPARE(box(QStringLiteral("C2"))->text(), QStringLiteral("Carla"));

    ContractsWindowFixture::clickHeader(*grid(), 0, codeColumn);
    // A click on another header does not start it descending: by code ascending, 1 Carla, 2 Bruno
    // and 3 álvaro give the same names.
    QCOMPARE(shownNames(), QStringList({"Carla", "Bruno", "álvaro"}));
    QCOMPARE(state->text(), QStringLiteral("1"));

    ContractsWindowFixture::clickHeader(*grid(), 0, codeColumn);
    // The next click on code reverses it: 3, 2, 1.
    QCOMPARE(shownNames(), QStringList({"álvaro", "Bruno", "Carla"}));
    QVERIFY(fixture->prompt().asked().isEmpty());
}

void RegisterWindowTest::refreshKeepsTheSort()
{
    addEntries({QStringLiteral("'1', 'Alfa', NULL"), QStringLiteral("'2', 'Beta', NULL")});
    QVERIFY(open());
    ContractsWindowFixture::clickHeader(*grid(), 0, nameColumn);
    // A row with only a name is added behind the window's back; Command1 reads it back in, still
    // sorted by name descending.
    QVERIFY(runSql(contractsFile(), {QStringLiteral("INSERT INTO Cadastro (C2) VALUES ('Gama')")}));
    click("Command1");
    QCOMPARE(shownNames(), QStringList({"Gama", "Beta", "Alfa"}));
}

void RegisterWindowTest::newEntry_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<QString>("dates");
    const QStringList two = {QStringLiteral("'1', 'Alfa', '01/02/2024'"),
                             QStringLiteral("'2', 'Beta', NULL")};
    // Cancel writes nothing; the dates stay as seeded.
    QTest::newRow("cancelled") << two << false << PromptAnswer::Cancel << "01/02/2024|null";
    QTest::newRow("empty table") << QStringList() << false << PromptAnswer::Ok << todayText;
    QTest::newRow("after the last")
        << two << false << PromptAnswer::Ok << "01/02/2024|null|" + todayText;
    // Sorted by name descending, the new entry's empty name puts it elsewhere than last.
    QTest::newRow("sorted") << two << true << PromptAnswer::Ok << "01/02/2024|null|" + todayText;
}

// The new entry is written at once with the day's date and nothing else, and is the entry the
// boxes show, wherever the order of the grid puts it.
void RegisterWindowTest::newEntry()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, sorted);
    QFETCH(PromptAnswer, answer);
    QFETCH(QString, dates);
    addEntries(rows);
    QVERIFY(open());
    if (sorted)
        ContractsWindowFixture::clickHeader(*grid(), 0, nameColumn);
    // The answer is scripted before the click so the question finds it waiting.
    fixture->prompt().answer(answer);
    click("Command7");
    QCOMPARE(fixture->prompt().asked().size(), 1);
    // Default button 0 means Enter makes the entry.
    verifyQuestion(QStringLiteral(" Criar nova anotação?"), 0);
    QCOMPARE(stored(QStringLiteral("C3")), dates);
    if (answer == PromptAnswer::Cancel)
        return;
    // The entry holds no name: its C2 is NULL.
    QCOMPARE(stored(QStringLiteral("C2")).split(QLatin1Char('|')).last(), QStringLiteral("null"));
    QVERIFY(!entries()->isEditing());
    QCOMPARE(box(QStringLiteral("C3"))->text(), todayText);
    QCOMPARE(box(QStringLiteral("C2"))->text(), QString());
    QCOMPARE(grid()->rowCount(), rows.size() + 1);
    // The grid's current row must be the data control's position wherever the sort put the new
    // row, and the boxes show that entry, not one being edited.
    QCOMPARE(grid()->currentRow(), entries()->position());
    QCOMPARE(grid()->cellText(2), todayText);
}

void RegisterWindowTest::deleteEntry_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("current");
    // Cancel keeps all three names and Beta stays current. Deleting the middle row shows the next
    // entry, deleting the last shows the one before.
    QTest::newRow("cancelled") << 1 << PromptAnswer::Cancel << "Alfa|Beta|Gama"
                               << "Beta";
    QTest::newRow("middle: the next") << 1 << PromptAnswer::Ok << "Alfa|Gama"
                                      << "Gama";
    QTest::newRow("last: the previous") << 2 << PromptAnswer::Ok << "Alfa|Beta"
                                        << "Beta";
}

void RegisterWindowTest::deleteEntry()
{
    QFETCH(int, row);
    QFETCH(PromptAnswer, answer);
    QFETCH(QString, names);
    QFETCH(QString, current);
    addEntries({QStringLiteral("'1', 'Alfa', NULL"), QStringLiteral("'2', 'Beta', NULL"),
                QStringLiteral("'3', 'Gama', NULL")});
    QVERIFY(open());
    ContractsWindowFixture::clickCell(*grid(), 0, row, codeColumn);
    fixture->prompt().answer(answer);
    click("Command4");
    // Default button 1 means Enter cancels a deletion.
    verifyQuestion(QStringLiteral(" Excluir a anotação?"), 1);
    QCOMPARE(stored(QStringLiteral("C2")), names);
    QCOMPARE(box(QStringLiteral("C2"))->text(), current);
}

void RegisterWindowTest::deleteOnEmptyTableAsksNothing()
{
    QVERIFY(open());
    // With no entry there is nothing to delete: no question, and the table stays empty.
    click("Command4");
    QVERIFY(fixture->prompt().asked().isEmpty());
    QCOMPARE(stored(QStringLiteral("C2")), QString());
}

void RegisterWindowTest::closeWritesTheEdit()
{
    addEntries({QStringLiteral("'1', 'Alfa', NULL")});
    QVERIFY(open());
    ContractsWindowFixture::retype(*box(QStringLiteral("C2")), QStringLiteral("Alfa Ltda"));
    auto* notes = control<QPlainTextEdit>(QStringLiteral("C19"));
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("linha"));
    // Command6 closes the window, which must first write both the name box and the notes.
    click("Command6");
    QVERIFY(!fixture->windows().loaded(shell::kinds::Register));
    QCOMPARE(stored(QStringLiteral("C2")), QStringLiteral("Alfa Ltda"));
    QCOMPARE(stored(QStringLiteral("C19")), QStringLiteral("linha"));
}

// The entry's date is kept as text, and a text that names no date is refused as the user leaves
// its box, the box named as the window shows it, the text kept selected to be put right; put
// right, it is written as typed.
void RegisterWindowTest::aDateThatIsNoneIsRefusedAndKept()
{
    addEntries({QStringLiteral("'1', 'Alfa', '01/02/2024'")});
    QVERIFY(open());
    // Focus moves only in the active window, and the refusal runs as focus leaves the date box.
    QApplication::setActiveWindow(window());
    QVERIFY(QTest::qWaitForWindowActive(window()));
    QLineEdit* date = box(QStringLiteral("C3"));
    QTest::mouseClick(date, Qt::LeftButton);
    // Ctrl+A selects the stored date so the typed letters replace it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    for (const QChar key : QStringLiteral("ontem"))
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    fixture->prompt().answer(PromptAnswer::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QCOMPARE(fixture->prompt().last().text,
             QStringLiteral("O campo Data aceita apenas datas, não \"ontem\"."));
    QCOMPARE(fixture->prompt().last().icon, PromptIcon::Exclamation);
    // After the refusal focus stays in the date box, the bad text selected, and the file still
    // holds the seeded date.
    QCOMPARE(QApplication::focusWidget(), date);
    QCOMPARE(date->selectedText(), QStringLiteral("ontem"));
    QCOMPARE(stored(QStringLiteral("C3")), QStringLiteral("01/02/2024"));

    // The typed date replaces the selected text, and the Tab that follows asks nothing more.
    for (const QChar key : QStringLiteral("05/03/2024"))
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(fixture->prompt().asked().size(), 1);
    click("Command6");
    QVERIFY(!fixture->windows().loaded(shell::kinds::Register));
    QCOMPARE(stored(QStringLiteral("C3")), QStringLiteral("05/03/2024"));
}

void RegisterWindowTest::fileWithoutTheTableOpensOnNothing()
{
    QVERIFY(runSql(contractsFile(), {QStringLiteral("DROP TABLE Cadastro")}));
    // One OK for the report raised while the window opens on a file without Cadastro.
    fixture->prompt().answer(PromptAnswer::Ok);
    QVERIFY(open());
    const ScriptedPrompt::Record report = fixture->prompt().last();
    QVERIFY2(
        report.text.startsWith(QStringLiteral("O arquivo de contratos não pôde ser aberto:\r\n")),
        qPrintable(report.text));
    QCOMPARE(report.icon, PromptIcon::Exclamation);
    click("Command7");
    click("Command4");
    ContractsWindowFixture::clickHeader(*grid(), 0, nameColumn);
    // New, delete and a header click on the empty window ask nothing; the only prompt is the
    // report.
    QCOMPARE(fixture->prompt().asked().size(), 1);
}

} // namespace tst_register_window

// Declaring a Q_OBJECT class in this .cpp file makes the .moc include below necessary.
SERVENTA_TEST_WIDGETS_MAIN(tst_register_window, RegisterWindowTest)
#include "tst_register_window.moc"
