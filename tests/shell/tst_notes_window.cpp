/*
 * Tests the notes window (shell::NotesWindow) through a SuiteFixture that supplies a program
 * folder, a scripted prompt and a window registry. Each test seeds Table2 of the notes database
 * with shapeNotes and opens the window through the registry. It then drives the window by object
 * name with run() and checks both the widgets and the rows read back in rowid order. Prompt
 * answers must be queued before the step that raises a box. Cleanup stores a pending edit with
 * Command4 before closing every window, and fails if any queued answer was left unused.
 */
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "platform/grid/DataGrid.h"
#include "platform/richtext/Rtf.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/NotesWindow.h"
#include "shell/WindowKinds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

namespace tst_notes_window {

using platform::PromptAnswer;

namespace {

// Relative to the program folder; init resolves it into path.
const QString notesFile = QStringLiteral("Bancos_Dados/apontamentos.mdb");
const QString kind = shell::kinds::Notes;
// Set as the program title in init, so the warning boxes expected below carry it as their title;
// only the remove question has a title of its own.
const QString program = QStringLiteral(" Quintara: Serventa");
const QString updateFirst =
    QStringLiteral("Atualize a anotação antes de sair para não perder dados.");
const QString lastTwo =
    QStringLiteral(" Não é possível excluir as 2 últimas anotações deste banco de "
                   "dados. Se for o caso substitua os dados atuais.");
// Page text a freshly added note gets; rules checks it when the table ends with six rows.
const QString newNoteText =
    QStringLiteral("Insira nesta tela seus apontamentos e nomeie-os na caixa de texto abaixo.");

// Builds RTF from plain text through a QTextDocument, the form the Memo column holds, so
// storedPage can turn it back into plain text with plainTextOfRtf.
QString rtfOf(const QString& text)
{
    QTextDocument document;
    document.setPlainText(text);
    return platform::rtf::writeRtf(document);
}

// Types text key by key, accented letters included.
void type(QWidget* widget, const QString& text)
{
    // Each character goes as Key_unknown carrying the letter as its text, so letters such as "ã"
    // arrive although they have no key code of their own.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array, so a removed file compares equal before
    // and after in unusableFileIsReported.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString sqlText(const QString& text)
{
    // Makes an SQL string literal by doubling every single quote, e.g. it's becomes 'it''s',
    // because the RTF written into Memo may contain quotes.
    return QStringLiteral("'") + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QStringLiteral("'");
}

} // namespace

class NotesWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void showsTheFirstNote();
    // Each row seeds a number of notes, runs steps, queues answers, and lists the boxes, stored
    // names and final state expected.
    void rules_data();
    void rules();
    void pageEditIsStoredAsRichText();
    void pastedPageShowsWhatIsStored();
    void suiteExitStopsWhileEdited();
    void unusableFileIsReported_data();
    void unusableFileIsReported();

  private:
    void shapeNotes(int count);
    QWidget* showNotes();
    void run(QWidget* window, const QString& step);
    // Child of the loaded notes window with the given object name, or nullptr when no notes window
    // is loaded.
    template <typename T> T* control(const QString& name) const;
    QStringList storedNames() const;
    QString storedPage(int row) const;

    // Created in init and reset in cleanup, so each test function starts with its own folder,
    // prompt and registry; the three raw pointers below point into it and are valid only between
    // those two calls.
    std::unique_ptr<SuiteFixture> fixture;
    ProgramFolderFixture* folder = nullptr;
    ScriptedPrompt* prompt = nullptr;
    platform::WindowRegistry* windows = nullptr;
    QString path;
};

void NotesWindowTest::init()
{
    fixture = std::make_unique<SuiteFixture>();
    // A QVERIFY failure in init skips the test function, so nothing runs against a broken fixture.
    QVERIFY(fixture->isValid());
    folder = &fixture->folder();
    prompt = &fixture->prompt();
    windows = &fixture->windows();
    path = folder->path(notesFile);
    platform::setProgramTitle(program);
}

void NotesWindowTest::cleanup()
{
    // A window left holding an edit would refuse closeAll, so its update button Command4 is
    // clicked to store the edit first; the prompt is cleared before that click.
    if (auto* notes = qobject_cast<shell::NotesWindow*>(windows->loaded(kind));
        notes && notes->isEdited()) {
        prompt->clear();
        QTest::mouseClick(notes->findChild<QAbstractButton*>(QStringLiteral("Command4")),
                          Qt::LeftButton);
    }
    windows->closeAll();
    // Every answer a test queued must have been taken by a box; a leftover means an expected box
    // never appeared.
    QCOMPARE(prompt->pending(), 0);
    fixture.reset();
}

// The notes "Nota 1" .. "Nota n", each page holding "Página k".
void NotesWindowTest::shapeNotes(int count)
{
    // Deleting first makes the count exact, and inserting in order makes rowid order follow the
    // note number; shapeNotes(3) gives "Nota 1".."Nota 3" with pages "Página 1".."Página 3".
    QStringList statements{QStringLiteral("DELETE FROM Table2")};
    for (int note = 1; note <= count; ++note)
        statements.append(QStringLiteral("INSERT INTO Table2 (Item, Memo) VALUES ('Nota %1', %2)")
                              .arg(note)
                              .arg(sqlText(rtfOf(QStringLiteral("Página %1").arg(note)))));
    QVERIFY(runSql(path, statements));
}

QWidget* NotesWindowTest::showNotes()
{
    // loaded returns nullptr if showing failed.
    windows->show(kind);
    return windows->loaded(kind);
}

template <typename T> T* NotesWindowTest::control(const QString& name) const
{
    QWidget* window = windows->loaded(kind);
    // Callers dereference the result directly, so it is only used while the window is known to be
    // loaded.
    return window ? window->findChild<T*>(name) : nullptr;
}

QStringList NotesWindowTest::storedNames() const
{
    QStringList names;
    // A separate named connection leaves the default one alone; the inner scope destroys the
    // QSqlDatabase handle before removeDatabase, which Qt needs to drop the connection cleanly.
    const QString connection = QStringLiteral("notes-check");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        // If the file cannot be opened the list stays empty.
        if (database.open()) {
            // A NULL Item, such as the row of a new note not yet updated, is reported as "<null>".
            QSqlQuery query(QStringLiteral("SELECT Item FROM Table2 ORDER BY rowid"), database);
            while (query.next())
                names.append(query.value(0).isNull() ? QStringLiteral("<null>")
                                                     : query.value(0).toString());
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return names;
}

QString NotesWindowTest::storedPage(int row) const
{
    // row is zero-based in rowid order; the Memo is decoded from RTF so tests compare plain text.
    return platform::rtf::plainTextOfRtf(
        querySingle(
            path,
            QStringLiteral("SELECT Memo FROM Table2 ORDER BY rowid LIMIT 1 OFFSET %1").arg(row))
            .toString());
}

// Steps: a button by name ("Command7"), "goto:<row>" through the navigation bar, "name:<text>"
// typed into the name box after selecting it, "esc" and "down" pressed in the page, "closebox" for
// the window's own close box.
void NotesWindowTest::run(QWidget* window, const QString& step)
{
    // A failing QVERIFY2 here returns only from the lambda; the failure is still recorded with the
    // missing button's name.
    const auto click = [&](QWidget* parent, const QString& name) {
        auto* button = parent->findChild<QAbstractButton*>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    };
    // Looked up on every step and possibly nullptr; only the steps that use them dereference them.
    auto* name = window->findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* page = window->findChild<QTextEdit*>(QStringLiteral("RTBox1"));
    if (step.startsWith(QLatin1String("goto:"))) {
        auto* bar = window->findChild<QWidget*>(QStringLiteral("Data1"));
        // Rows count from zero: "goto:2" clicks First, then Next twice, landing on the third note.
        click(bar, QStringLiteral("First"));
        for (int row = step.mid(5).toInt(); row > 0; --row)
            click(bar, QStringLiteral("Next"));
    } else if (step.startsWith(QLatin1String("name:"))) {
        // Selecting first makes the typed text replace the name instead of adding to it.
        name->selectAll();
        type(name, step.mid(5));
    } else if (step == QLatin1String("esc")) {
        QTest::keyClick(page, Qt::Key_Escape);
    } else if (step == QLatin1String("down")) {
        QTest::keyClick(page, Qt::Key_Down);
    } else if (step == QLatin1String("closebox")) {
        // close() sends the same close event as the title bar's close box, so the window may
        // refuse it.
        window->close();
    } else {
        // Any other step is taken as the object name of a button in the window.
        click(window, step);
    }
}

void NotesWindowTest::showsTheFirstNote()
{
    shapeNotes(3);
    QWidget* notes = showNotes();
    QVERIFY(notes);
    // The title is a space followed by the database path in native form.
    QCOMPARE(notes->windowTitle(), QStringLiteral(" ") + QDir::toNativeSeparators(path));
    QCOMPARE(control<QLineEdit>(QStringLiteral("Text2"))->text(), QStringLiteral("Nota 1"));
    QCOMPARE(control<QTextEdit>(QStringLiteral("RTBox1"))->toPlainText(),
             QStringLiteral("Página 1"));
    // The caption numbers the current note from one.
    QCOMPARE(control<QLabel>(QStringLiteral("caption"))->text(), QStringLiteral("Texto 1"));
    auto* grid = control<platform::grid::DataGrid>(QStringLiteral("DBGrid1"));
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->cellText(2, 0), QStringLiteral("Nota 3"));
    QCOMPARE(grid->caption(), QStringLiteral("Apontamentos"));
    QCOMPARE(grid->column(0).caption, QStringLiteral("Item"));
    // The name box takes at most 80 characters; the "81st character" row of rules relies on this.
    QCOMPARE(control<QLineEdit>(QStringLiteral("Text2"))->maxLength(), 80);

    run(notes, QStringLiteral("goto:2"));
    QCOMPARE(control<QLineEdit>(QStringLiteral("Text2"))->text(), QStringLiteral("Nota 3"));
    QCOMPARE(control<QTextEdit>(QStringLiteral("RTBox1"))->toPlainText(),
             QStringLiteral("Página 3"));
    QCOMPARE(control<QLabel>(QStringLiteral("caption"))->text(), QStringLiteral("Texto 3"));
    // The page keeps 2830 twips of the width for the list; list and page keep 1750 and 1725
    // twips of the height for the strips.
    notes->resize(platform::twips(12000), platform::twips(8000));
    // Expected sizes are computed from the outer frame in twips. For example, a frame of 12120 by
    // 8400 twips gives a page of 9290 by 6675 twips and a list 6650 twips high.
    const QSize outer(platform::toTwips(notes->frameGeometry().width()),
                      platform::toTwips(notes->frameGeometry().height()));
    QCOMPARE(control<QWidget>(QStringLiteral("RTBox1"))->size(),
             QSize(platform::twips(outer.width() - 2830), platform::twips(outer.height() - 1725)));
    QCOMPARE(grid->height(), platform::twips(outer.height() - 1750));
    // The button strip sits below the page.
    QVERIFY(control<QWidget>(QStringLiteral("Command2"))->geometry().top() >
            control<QWidget>(QStringLiteral("RTBox1"))->geometry().bottom());
    // Showing and paging is no edit.
    QVERIFY(!static_cast<shell::NotesWindow*>(notes)->isEdited());
    // With no edit the window agrees to close and raises no box.
    QVERIFY(windows->close(kind));
    // Nothing was written: names and page are as seeded.
    QCOMPARE(storedNames(), QStringList({"Nota 1", "Nota 2", "Nota 3"}));
    QCOMPARE(storedPage(0), QStringLiteral("Página 1"));
    QVERIFY(prompt->asked().isEmpty());
}

void NotesWindowTest::rules_data()
{
    QTest::addColumn<int>("notes");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("answers"); // "ok" or "cancel", one per box
    QTest::addColumn<QStringList>("boxes");   // title|text of each box shown
    QTest::addColumn<QStringList>("stored");  // Item of every row, in stored order
    QTest::addColumn<QString>("name");        // the name box afterwards; empty: window closed
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("removeEnabled");

    // The remove question is the only box with its own title and the only one with Ok and Cancel;
    // %1 is the current note's name.
    const QString question = QStringLiteral(" Talvoran Zefira|Remover o texto: %1?");
    const QStringList three{"Nota 1", "Nota 2", "Nota 3"};

    // "goto:1" is the second note; after it is removed the window shows the note before it.
    QTest::newRow("remove the second of three")
        << 3 << QStringList{"goto:1", "Command8"} << QStringList{"ok"}
        << QStringList{question.arg("Nota 2")} << QStringList{"Nota 1", "Nota 3"} << "Nota 1"
        << false << true;
    QTest::newRow("remove cancelled")
        << 3 << QStringList{"goto:1", "Command8"} << QStringList{"cancel"}
        << QStringList{question.arg("Nota 2")} << three << "Nota 2" << false << true;
    // Removing the first note moves the window to the one that is now first.
    QTest::newRow("remove the first leaves the new first")
        << 3 << QStringList{"Command8"} << QStringList{"ok"} << QStringList{question.arg("Nota 1")}
        << QStringList{"Nota 2", "Nota 3"} << "Nota 2" << false << true;
    QTest::newRow("remove the last")
        << 3 << QStringList{"goto:2", "Command8"} << QStringList{"ok"}
        << QStringList{question.arg("Nota 3")} << QStringList{"Nota 1", "Nota 2"} << "Nota 2"
        << false << true;
    // With only two notes the remove is refused by an Ok-only warning, and Command8 stays disabled
    // afterwards.
    QTest::newRow("remove with two is refused")
        << 2 << QStringList{"goto:1", "Command8"} << QStringList{"ok"}
        << QStringList{program + "|" + lastTwo} << QStringList{"Nota 1", "Nota 2"} << "Nota 2"
        << false << false;
    // Storing an update enables Command8 again although the table still has two notes.
    QTest::newRow("an update enables remove again")
        << 2 << QStringList{"Command8", "name:Primeira", "Command4"} << QStringList{"ok"}
        << QStringList{program + "|" + lastTwo} << QStringList{"Primeira", "Nota 2"} << "Primeira"
        << false << true;
    // New adds a row with a NULL Item at once and proposes "Texto 6", its position, as the name;
    // the window counts as edited, so remove is disabled and nothing prompts.
    QTest::newRow("new proposes its position")
        << 5 << QStringList{"Command7"} << QStringList{} << QStringList{}
        << QStringList{"Nota 1", "Nota 2", "Nota 3", "Nota 4", "Nota 5", "<null>"} << "Texto 6"
        << true << false;
    QTest::newRow("new then update keeps the name")
        << 5 << QStringList{"Command7", "Command4"} << QStringList{} << QStringList{}
        << QStringList{"Nota 1", "Nota 2", "Nota 3", "Nota 4", "Nota 5", "Texto 6"} << "Texto 6"
        << false << true;
    // While edited, Command2 is disabled and its click does nothing; the close box is refused with
    // the update-first box, and the new row stays unnamed.
    QTest::newRow("close while edited is refused")
        << 5 << QStringList{"Command7", "Command2", "closebox"} << QStringList{"ok"}
        << QStringList{program + "|" + updateFirst}
        << QStringList{"Nota 1", "Nota 2", "Nota 3", "Nota 4", "Nota 5", "<null>"} << "Texto 6"
        << true << false;
    // The close is refused until Command4 stores the name; Command2 then closes the window, so the
    // expected name is empty.
    QTest::newRow("close after update")
        << 3 << QStringList{"name:Obra", "closebox", "Command4", "Command2"} << QStringList{"ok"}
        << QStringList{program + "|" + updateFirst} << QStringList{"Obra", "Nota 2", "Nota 3"} << ""
        << false << true;
    QTest::newRow("close box when saved") << 3 << QStringList{"goto:2", "closebox"} << QStringList{}
                                          << QStringList{} << three << "" << false << true;
    // Esc in the page counts as an edit; the window stays open after the update-first box.
    QTest::newRow("esc in the page never closes")
        << 3 << QStringList{"esc"} << QStringList{"ok"} << QStringList{program + "|" + updateFirst}
        << three << "Nota 1" << true << false;
    // An arrow key marks an edit too, so Command2 is disabled and its click raises no box.
    QTest::newRow("an arrow key in the page marks an edit")
        << 3 << QStringList{"down", "Command2"} << QStringList{} << QStringList{} << three
        << "Nota 1" << true << false;
    QTest::newRow("81st character is not taken")
        << 3 << QStringList{"name:" + QString(81, QLatin1Char('x')), "Command4"} << QStringList{}
        << QStringList{} << QStringList{QString(80, QLatin1Char('x')), "Nota 2", "Nota 3"}
        << QString(80, QLatin1Char('x')) << false << true;
}

void NotesWindowTest::rules()
{
    QFETCH(int, notes);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, stored);
    QFETCH(QString, name);
    QFETCH(bool, edited);
    QFETCH(bool, removeEnabled);
    shapeNotes(notes);
    // Answers are queued before the window is shown and are taken by the boxes in order.
    for (const QString& answer : answers)
        prompt->answer(answer == QLatin1String("ok") ? PromptAnswer::Ok : PromptAnswer::Cancel);

    // The QPointer becomes null once the window is deleted, which lets a closed window be told
    // from a hidden one.
    QPointer<QWidget> window = showNotes();
    QVERIFY(window);
    for (const QString& step : steps) {
        run(window, step);
        // Delivers pending deleteLater calls after each step, so a closed window is gone before
        // the next step and before the QPointer check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList shown;
    for (const auto& box : prompt->asked())
        shown.append(box.title + QLatin1Char('|') + box.text);
    QCOMPARE(shown, boxes);
    // The remove question offers Ok and Cancel; every other box offers Ok alone.
    for (const auto& box : prompt->asked())
        QCOMPARE(box.buttons, box.title == QLatin1String(" Talvoran Zefira")
                                  ? platform::PromptButtons::OkCancel
                                  : platform::PromptButtons::Ok);
    QCOMPARE(storedNames(), stored);
    // An empty expected name means the window must be closed and destroyed.
    if (name.isEmpty()) {
        QCOMPARE(windows->loaded(kind), nullptr);
        QVERIFY(!window);
        return;
    }
    auto* notesWindow = qobject_cast<shell::NotesWindow*>(windows->loaded(kind));
    QVERIFY(notesWindow);
    QCOMPARE(control<QLineEdit>(QStringLiteral("Text2"))->text(), name);
    QCOMPARE(notesWindow->isEdited(), edited);
    QCOMPARE(control<QWidget>(QStringLiteral("Command8"))->isEnabled(), removeEnabled);
    // New, close and the navigation bar are disabled exactly while an edit is held.
    for (const char* command : {"Command7", "Command2", "Data1"})
        QCOMPARE(control<QWidget>(QLatin1String(command))->isEnabled(), !edited);
    // An unsaved new note is stored as "<null>", not under its proposed name, so "Texto 6" is
    // looked up as the last row. In "new proposes its position" that is index 5, giving caption
    // "Texto 6"; "Nota 1" in "remove the second of three" is index 0, giving "Texto 1".
    const int current = stored.indexOf(name == QLatin1String("Texto 6") ? stored.last() : name);
    QCOMPARE(control<QLabel>(QStringLiteral("caption"))->text(),
             QStringLiteral("Texto %1").arg(current + 1));
    // Only the rows that add a note end with six stored rows; the sixth row's page must hold the
    // new-note text.
    if (stored.size() == 6)
        QCOMPARE(storedPage(5), newNoteText);
}

void NotesWindowTest::pageEditIsStoredAsRichText()
{
    shapeNotes(3);
    QWidget* window = showNotes();
    run(window, QStringLiteral("goto:1"));
    auto* page = control<QTextEdit>(QStringLiteral("RTBox1"));
    // The whole page of the second note is replaced, which must mark the window as edited before
    // Command4 stores it.
    page->selectAll();
    type(page, QStringLiteral("Ação na obra"));
    QVERIFY(static_cast<shell::NotesWindow*>(window)->isEdited());
    run(window, QStringLiteral("Command4"));

    const QString memo =
        querySingle(path, QStringLiteral("SELECT Memo FROM Table2 ORDER BY rowid LIMIT 1 OFFSET 1"))
            .toString();
    // The page is stored as RTF, not as plain text.
    QVERIFY(platform::rtf::isRtf(memo));
    QCOMPARE(platform::rtf::plainTextOfRtf(memo), QStringLiteral("Ação na obra"));
    // The first note is left untouched by the update of the second.
    QCOMPARE(storedPage(0), QStringLiteral("Página 1"));
    QCOMPARE(page->toPlainText(), QStringLiteral("Ação na obra"));

    // With the edit stored, Command2 closes the window without any box.
    run(window, QStringLiteral("Command2"));
    QCOMPARE(windows->loaded(kind), nullptr);
    QVERIFY(prompt->asked().isEmpty());
}

// A pasted table comes in as text and a picture or a struck-through run as what the page stores,
// so nothing shown is lost when the note is written.
void NotesWindowTest::pastedPageShowsWhatIsStored()
{
    shapeNotes(3);
    QWidget* window = showNotes();
    auto* page = control<QTextEdit>(QStringLiteral("RTBox1"));
    // The paste goes at the end of the first note's page, after "Página 1".
    page->moveCursor(QTextCursor::End);
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<table><tr><td>Cimento</td><td><s>12</s> sacos</td></tr></table>"
                                 "<p>foto <img src='foto.png' width=40 height=30></p>"));
    QApplication::clipboard()->setMimeData(data);
    QTest::keyClick(page, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(static_cast<shell::NotesWindow*>(window)->isEdited());

    // The table cells come in as text separated by a tab, the struck-through "12" keeps only its
    // text, and the picture leaves no text.
    QCOMPARE(page->toPlainText(), QStringLiteral("Página 1\nCimento\t12 sacos\n\nfoto "));
    // No child frames means the pasted table did not survive as a table.
    QVERIFY(page->document()->rootFrame()->childFrames().isEmpty());
    for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // No fragment may keep an image or a strike-through, since the page stores neither.
            QVERIFY(!fragment.fragment().charFormat().isImageFormat());
            QVERIFY(!fragment.fragment().charFormat().fontStrikeOut());
        }
    }
    run(window, QStringLiteral("Command4"));
    // What was shown is what gets stored.
    QCOMPARE(storedPage(0), page->toPlainText());
}

// The suite's exit closes every window and stops at the notes while they hold an edit.
void NotesWindowTest::suiteExitStopsWhileEdited()
{
    shapeNotes(3);
    QWidget* window = showNotes();
    run(window, QStringLiteral("name:Pendente"));
    // Taken by the update-first box raised when closeAll reaches the edited notes window.
    prompt->answer(PromptAnswer::Ok);
    // closeAll reports false when a window refuses to close, and the notes window stays loaded.
    QVERIFY(!windows->closeAll());
    QCOMPARE(prompt->last().text, updateFirst);
    QCOMPARE(windows->loaded(kind), window);

    run(window, QStringLiteral("Command4"));
    // With the edit stored, closeAll succeeds without raising a box.
    QVERIFY(windows->closeAll());
    QCOMPARE(storedNames(), QStringList({"Pendente", "Nota 2", "Nota 3"}));
}

void NotesWindowTest::unusableFileIsReported_data()
{
    QTest::addColumn<QStringList>("statements"); // empty: the file is removed
    QTest::addColumn<bool>("locked");            // another program holds the file
    QTest::addColumn<QString>("message");        // %1: the file
    QTest::addColumn<bool>("newEnabled");
    // A missing file disables New.
    QTest::newRow("missing") << QStringList() << false << "O arquivo %1 não foi encontrado."
                             << false;
    // "SELECT 1" leaves the file intact; the lock is taken later, while the window opens.
    QTest::newRow("locked") << QStringList{"SELECT 1"} << true
                            << "O arquivo %1 está em uso por outro programa." << false;
    QTest::newRow("no table") << QStringList{"DROP TABLE Table2"} << false
                              << "O arquivo %1 não contém a tabela Table2." << false;
    // An empty table is the only case here in which New stays enabled.
    QTest::newRow("no notes") << QStringList{"DELETE FROM Table2"} << false
                              << "O arquivo %1 não contém apontamentos." << true;
}

void NotesWindowTest::unusableFileIsReported()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, locked);
    QFETCH(QString, message);
    QFETCH(bool, newEnabled);
    // An empty statement list removes the file instead of changing it.
    if (statements.isEmpty())
        QVERIFY(QFile::remove(path));
    else
        QVERIFY(runSql(path, statements));
    // Snapshot proving that opening and closing the window writes nothing to the file; it is empty
    // when the file was removed.
    const QByteArray before = bytesOf(path);
    // One Ok for the single warning box expected.
    prompt->answer(PromptAnswer::Ok);

    const QString lockName = QStringLiteral("notes-lock");
    QWidget* window = nullptr;
    {
        QSqlDatabase lock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockName);
        if (locked) {
            lock.setDatabaseName(path);
            QVERIFY(lock.open());
            QVERIFY(QSqlQuery(QStringLiteral("BEGIN EXCLUSIVE"), lock).isActive());
        }
        window = showNotes();
        // The rollback ends the exclusive transaction, releasing the file before the connection
        // closes.
        if (locked)
            lock.rollback();
        lock.close();
    }
    QSqlDatabase::removeDatabase(lockName);

    // Exactly one box is raised, whatever is wrong with the file.
    QCOMPARE(prompt->asked().size(), 1);
    // %1 is replaced by the path in native form.
    QCOMPARE(prompt->last().text, message.arg(QDir::toNativeSeparators(path)));
    QCOMPARE(prompt->last().title, program);
    QCOMPARE(prompt->last().icon, platform::PromptIcon::Exclamation);
    QVERIFY(window);
    QCOMPARE(control<QWidget>(QStringLiteral("Command7"))->isEnabled(), newEnabled);
    // Keys in an unusable window mark nothing, so it still closes.
    type(control<QLineEdit>(QStringLiteral("Text2")), QStringLiteral("abc"));
    // Keys typed in the unusable window marked nothing, so Command2 closes it without a box.
    run(window, QStringLiteral("Command2"));
    QCOMPARE(windows->loaded(kind), nullptr);
    // A removed file is not created again by the window.
    QCOMPARE(QFile::exists(path), !statements.isEmpty());
    // The file's bytes are unchanged by opening and closing the window.
    QCOMPARE(bytesOf(path), before);
    QCOMPARE(prompt->asked().size(), 1);
}

} // namespace tst_notes_window

SERVENTA_TEST_WIDGETS_MAIN(tst_notes_window, NotesWindowTest)
#include "tst_notes_window.moc"
