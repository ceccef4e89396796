#include "ContractsWindowFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "contracts/ContractsWindow.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/MousePointer.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace tst_contract_notes {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;
using platform::db::DataNavigator;
using platform::grid::DataGrid;

namespace {

constexpr int notesTab = 4;
constexpr int titleColumn = 0;

const QString newNoteText = QStringLiteral("Insira nesta tela seus novos dados.");
const QString questionTitle = QStringLiteral(" Quintara: Serventa");

// The shipped file's one note, then the notes a test adds, in stored order.
const QString shippedTitle = QStringLiteral("Anotações");

QString noteRtf(const QString& text)
{
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs18 %1\\par}")
        .arg(text);
}

} // namespace

// The "Te&xtos" tab: new, delete and save of the file's notes, the tab's two states, the
// note's number in its data control, and what the file holds after each command.
class ContractNotesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ContractsWindowFixture> fixture;

    template <typename Widget> Widget* control(const char* name) const
    {
        return fixture->find<Widget>(QLatin1String(name));
    }
    QPushButton* newButton() const { return control<QPushButton>("Command6"); }
    QPushButton* deleteButton() const { return control<QPushButton>("Command7"); }
    QPushButton* saveButton() const { return control<QPushButton>("Command9"); }
    DataNavigator* notesBar() const { return control<DataNavigator>("Data5"); }
    platform::db::DataControl* notes() const { return notesBar()->control(); }
    DataGrid* titles() const { return control<DataGrid>("TDBGrid3"); }
    QTextEdit* textBox() const { return control<QTextEdit>("RichTextBox1"); }

    // Opens the window on the shipped note and notes with these titles after it, each with
    // the text "Texto de " and its title, and shows the notes tab.
    void openWithNotes(const QStringList& titles)
    {
        QStringList inserts;
        for (const QString& title : titles)
            inserts.append(
                QStringLiteral("INSERT INTO Textos (titulos, textos) VALUES ('%1', '%2')")
                    .arg(title, noteRtf(QStringLiteral("Texto de ") + title)));
        QVERIFY(runSql(fixture->contractsFile(), inserts));
        QVERIFY(fixture->open());
        control<QTabWidget>("SSTab1")->setCurrentIndex(notesTab);
    }
    // The file refuses every write of this kind ("INSERT" or "UPDATE") to the notes.
    void refuseWrites(const char* kind)
    {
        QVERIFY(runSql(fixture->contractsFile(),
                       {QStringLiteral("CREATE TRIGGER refused BEFORE %1 ON Textos BEGIN "
                                       "SELECT RAISE(ABORT, 'nota recusada'); END")
                            .arg(QLatin1String(kind))}));
    }
    QString storedTitles() const
    {
        return querySingle(fixture->contractsFile(),
                           QStringLiteral("SELECT group_concat(ifnull(titulos, 'null'), '|') FROM "
                                          "(SELECT titulos FROM Textos ORDER BY rowid)"))
            .toString();
    }
    int storedNotes() const
    {
        return querySingle(fixture->contractsFile(), QStringLiteral("SELECT count(*) FROM Textos"))
            .toInt();
    }
    QString storedText(int position) const
    {
        return querySingle(fixture->contractsFile(),
                           QStringLiteral("SELECT textos FROM Textos ORDER BY rowid LIMIT 1 "
                                          "OFFSET %1")
                               .arg(position))
            .toString();
    }
    void verifyEditing(bool editing) const
    {
        QCOMPARE(saveButton()->isEnabled(), editing);
        QCOMPARE(newButton()->isEnabled(), !editing);
        QCOMPARE(deleteButton()->isEnabled(), !editing);
    }
    void verifyQuestion(const QString& text) const
    {
        const ScriptedPrompt::Record asked = fixture->prompt().last();
        QCOMPARE(asked.text, text);
        QCOMPARE(asked.title, questionTitle);
        QCOMPARE(asked.icon, PromptIcon::Question);
        QCOMPARE(asked.buttons, PromptButtons::OkCancel);
        QCOMPARE(asked.defaultButton, 1); // Enter answers Cancel
    }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  private slots:
    void init() { fixture = std::make_unique<ContractsWindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void opensBrowsingTheFirstNote();
    void newNoteIsStoredAtOnce_data();
    void newNoteIsStoredAtOnce();
    void lastNoteIsNeverDeleted();
    void deleteLeavesThePreviousNoteCurrent_data();
    void deleteLeavesThePreviousNoteCurrent();
    void typingEditsUntilSaved_data();
    void typingEditsUntilSaved();
    void refusedSaveKeepsTheEdit();
    void refusedNewNoteGoes();
    void contractMoveListsNotesByTitle();
    void contractMoveKeepsTheNoteShownAsItIs();
};

void ContractNotesTest::opensBrowsingTheFirstNote()
{
    openWithNotes({QStringLiteral("Beta")});
    QCOMPARE(notesBar()->caption(), QStringLiteral("Nota: 1"));
    QCOMPARE(titles()->cellText(titleColumn), shippedTitle);
    QCOMPARE(textBox()->toPlainText(), newNoteText);
    verifyEditing(false);
    QVERIFY(fixture->prompt().asked().isEmpty());

    ContractsWindowFixture::clickCell(*titles(), 0, 1, titleColumn);
    QCOMPARE(notesBar()->caption(), QStringLiteral("Nota: 2"));
    QCOMPARE(textBox()->toPlainText(), QStringLiteral("Texto de Beta"));
    verifyEditing(false);
}

void ContractNotesTest::newNoteIsStoredAtOnce_data()
{
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<QString>("titles");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("editing");
    QTest::newRow("Ok") << PromptAnswer::Ok << QStringLiteral("Anotações|Beta|null")
                        << QStringLiteral("Nota: 3") << true;
    QTest::newRow("Cancel") << PromptAnswer::Cancel << QStringLiteral("Anotações|Beta")
                            << QStringLiteral("Nota: 1") << false;
}

// The new note is in the file before "&Atualizar" is pressed, with no title and its first text.
void ContractNotesTest::newNoteIsStoredAtOnce()
{
    QFETCH(PromptAnswer, answer);
    QFETCH(QString, titles);
    QFETCH(QString, caption);
    QFETCH(bool, editing);
    openWithNotes({QStringLiteral("Beta")});
    fixture->prompt().answer(answer);
    click(newButton());
    QCOMPARE(fixture->prompt().asked().size(), 1);
    verifyQuestion(QStringLiteral("Criar nova anotação?"));
    QCOMPARE(storedTitles(), titles);
    QCOMPARE(notesBar()->caption(), caption);
    verifyEditing(editing);
    QCOMPARE(platform::programPointer(), Qt::ArrowCursor);
    if (!editing)
        return;
    QVERIFY(!notes()->isEditing());
    QCOMPARE(notes()->position(), 2);
    QCOMPARE(textBox()->toPlainText(), newNoteText);
    QVERIFY(storedText(2).startsWith(QStringLiteral("{\\rtf1")));
    QVERIFY(storedText(2).contains(newNoteText));
}

void ContractNotesTest::lastNoteIsNeverDeleted()
{
    openWithNotes({});
    platform::setProgramPointer(Qt::WaitCursor);
    fixture->prompt().answer(PromptAnswer::Ok);
    click(deleteButton());
    QCOMPARE(fixture->prompt().asked().size(), 1);
    const ScriptedPrompt::Record refusal = fixture->prompt().last();
    QCOMPARE(refusal.text, QStringLiteral(" Não é possível excluir a última anotação deste banco "
                                          "de dados. Se for o caso substitua os dados atuais."));
    QCOMPARE(refusal.title, QString());
    QCOMPARE(refusal.buttons, PromptButtons::Ok);
    QCOMPARE(storedTitles(), shippedTitle);
    QCOMPARE(notesBar()->caption(), QStringLiteral("Nota: 1"));
    QCOMPARE(platform::programPointer(), Qt::ArrowCursor);
}

void ContractNotesTest::deleteLeavesThePreviousNoteCurrent_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<QString>("titlesLeft");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("caption");
    QTest::newRow("middle") << 1 << PromptAnswer::Ok << QStringLiteral("Anotações|Gama")
                            << shippedTitle << QStringLiteral("Nota: 1");
    QTest::newRow("last") << 2 << PromptAnswer::Ok << QStringLiteral("Anotações|Beta")
                          << QStringLiteral("Beta") << QStringLiteral("Nota: 2");
    // No note comes before the first: the new first note is current.
    QTest::newRow("first") << 0 << PromptAnswer::Ok << QStringLiteral("Beta|Gama")
                           << QStringLiteral("Beta") << QStringLiteral("Nota: 1");
    QTest::newRow("Cancel") << 1 << PromptAnswer::Cancel << QStringLiteral("Anotações|Beta|Gama")
                            << QStringLiteral("Beta") << QStringLiteral("Nota: 2");
}

void ContractNotesTest::deleteLeavesThePreviousNoteCurrent()
{
    QFETCH(int, deleted);
    QFETCH(PromptAnswer, answer);
    QFETCH(QString, titlesLeft);
    QFETCH(QString, current);
    QFETCH(QString, caption);
    openWithNotes({QStringLiteral("Beta"), QStringLiteral("Gama")});
    ContractsWindowFixture::clickCell(*titles(), 0, deleted, titleColumn);
    fixture->prompt().answer(answer);
    click(deleteButton());
    QCOMPARE(fixture->prompt().asked().size(), 1);
    verifyQuestion(QStringLiteral("Remover o texto?"));
    QCOMPARE(storedTitles(), titlesLeft);
    QCOMPARE(titles()->cellText(titleColumn), current);
    QCOMPARE(notesBar()->caption(), caption);
    const QString shownText =
        current == shippedTitle ? newNoteText : QStringLiteral("Texto de ") + current;
    QCOMPARE(textBox()->toPlainText(), shownText);
    verifyEditing(false);
    QCOMPARE(platform::programPointer(), Qt::ArrowCursor);
}

void ContractNotesTest::typingEditsUntilSaved_data()
{
    QTest::addColumn<bool>("inTitle");
    QTest::newRow("text") << false;
    QTest::newRow("title") << true;
}

// Typing starts the editing state; a move to another note writes the typed note and keeps the
// state; "&Atualizar" ends it.
void ContractNotesTest::typingEditsUntilSaved()
{
    QFETCH(bool, inTitle);
    openWithNotes({QStringLiteral("Beta")});
    if (inTitle) {
        ContractsWindowFixture::startTypingIntoCell(*titles(), 0, 0, titleColumn,
                                                    QStringLiteral("Compras"));
    } else {
        textBox()->setFocus();
        QTest::keyClicks(textBox(), QStringLiteral("Obra "));
    }
    verifyEditing(true);

    click(notesBar()->findChild<QToolButton*>(QStringLiteral("Next")));
    QCOMPARE(notesBar()->caption(), QStringLiteral("Nota: 2"));
    verifyEditing(true);
    if (inTitle)
        QCOMPARE(storedTitles(), QStringLiteral("Compras|Beta"));
    else
        QVERIFY(storedText(0).contains(QStringLiteral("Obra ") + newNoteText));

    textBox()->setFocus();
    QTest::keyClicks(textBox(), QStringLiteral("nova "));
    click(saveButton());
    verifyEditing(false);
    QVERIFY(storedText(1).contains(QStringLiteral("nova Texto de Beta")));
    QVERIFY(fixture->prompt().asked().isEmpty());
}

// The file refuses the note: the window says so, and the edit and "&Atualizar" stay for
// another try, which writes it once the file takes it.
void ContractNotesTest::refusedSaveKeepsTheEdit()
{
    refuseWrites("UPDATE");
    openWithNotes({});
    textBox()->setFocus();
    QTest::keyClicks(textBox(), QStringLiteral("Obra "));
    fixture->prompt().answer(PromptAnswer::Ok);
    click(saveButton());
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QVERIFY(
        fixture->prompt().last().text.startsWith(QStringLiteral("O registro não foi gravado:")));
    verifyEditing(true);
    QVERIFY(notes()->isEditing());
    QVERIFY(textBox()->toPlainText().startsWith(QStringLiteral("Obra ")));

    QVERIFY(runSql(fixture->contractsFile(), {QStringLiteral("DROP TRIGGER refused")}));
    click(saveButton());
    verifyEditing(false);
    QVERIFY(storedText(0).contains(QStringLiteral("Obra ") + newNoteText));
}

// A new note the file refuses goes again after the window said so; the note before it is
// current and nothing waits to be written.
void ContractNotesTest::refusedNewNoteGoes()
{
    refuseWrites("INSERT");
    openWithNotes({});
    fixture->prompt().answer(PromptAnswer::Ok);
    fixture->prompt().answer(PromptAnswer::Ok);
    click(newButton());
    QCOMPARE(fixture->prompt().asked().size(), 2);
    QVERIFY(
        fixture->prompt().last().text.startsWith(QStringLiteral("O registro não foi gravado:")));
    QCOMPARE(storedNotes(), 1);
    QCOMPARE(notes()->recordCount(), 1);
    QVERIFY(!notes()->isEditing());
    QCOMPARE(notesBar()->caption(), QStringLiteral("Nota: 1"));
    QCOMPARE(textBox()->toPlainText(), newNoteText);
    verifyEditing(false);
    QCOMPARE(platform::programPointer(), Qt::ArrowCursor);
}

// Stored order while no contract became current; title order, case and accents aside, after
// every move on the contract sheet.
void ContractNotesTest::contractMoveListsNotesByTitle()
{
    const auto shownTitles = [this] {
        QStringList shown;
        for (int row = 0; row < notes()->recordCount(); ++row)
            shown.append(notes()->valueAt(row, notes()->fieldIndex("titulos")).toString());
        return shown;
    };
    openWithNotes({QStringLiteral("Zeta"), QStringLiteral("alfa"), QStringLiteral("Beta")});
    QCOMPARE(shownTitles(), (QStringList{shippedTitle, "Zeta", "alfa", "Beta"}));

    QVERIFY(fixture->addContracts(
        {QStringLiteral("1, 'Alfa', 'C-1', 10, '2024-03-05', 30, NULL, NULL, '', 0"),
         QStringLiteral("2, 'Beta', 'C-2', 20, '2024-03-05', 30, NULL, NULL, '', 0")}));
    auto* sheet = control<platform::db::DataControl>("Data6");
    QVERIFY(sheet->refresh());
    QCOMPARE(shownTitles(), (QStringList{"alfa", shippedTitle, "Beta", "Zeta"}));
    QCOMPARE(titles()->cellText(titleColumn), QStringLiteral("alfa"));
    QVERIFY(sheet->moveNext());
    QCOMPARE(shownTitles(), (QStringList{"alfa", shippedTitle, "Beta", "Zeta"}));
    QVERIFY(fixture->prompt().asked().isEmpty());
}

// A move on the sheet reads the notes again: the note shown, the same row holding the same text,
// keeps its document, which is not built anew from the rich text at every move.
void ContractNotesTest::contractMoveKeepsTheNoteShownAsItIs()
{
    QVERIFY(fixture->addContracts(
        {QStringLiteral("1, 'Alfa', 'C-1', 10, '2024-03-05', 30, 'Mariana', '2024', '', 0"),
         QStringLiteral("2, 'Beta', 'C-2', 20, '2024-03-05', 30, 'Mariana', '2024', '', 0")}));
    openWithNotes({QStringLiteral("Beta")});
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);
    ContractsWindowFixture::clickCell(*control<DataGrid>("TDBGrid1"), 0, 0, 1);
    const QSignalSpy rebuilt(textBox()->document(), &QTextDocument::contentsChanged);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(control<platform::db::DataControl>("Data6")->position(), 1);
    QCOMPARE(rebuilt.count(), 0);
    control<QTabWidget>("SSTab1")->setCurrentIndex(notesTab);
    QCOMPARE(titles()->cellText(titleColumn), shippedTitle);
    QCOMPARE(textBox()->toPlainText(), newNoteText);
}

} // namespace tst_contract_notes

SERVENTA_TEST_WIDGETS_MAIN(tst_contract_notes, ContractNotesTest)
#include "tst_contract_notes.moc"
