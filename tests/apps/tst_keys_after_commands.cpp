#include "CommandWatch.h"
#include "GridDriver.h"
#include "KeyCommands.h"
#include "ProgramsOnFiles.h"
#include "RandomInput.h"
#include "SmallRunFiles.h"
#include "StoredFiles.h"
#include "TestMain.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramStart.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <optional>

namespace tst_keys_after_commands {

using platform::grid::DataGrid;

namespace {

// What the user types after each command: a word, a space, a word, Tab to the next box, two
// words more and Enter. The space presses a button that has the focus; Tab reaches the next one.
const QString firstText = QStringLiteral("Ab Cd");
const QString secondText = QStringLiteral("Ef Gh");

void strike(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(widget, key, modifiers);
}

// The keys typed one at a time to the widget that has the focus as each comes; false when one
// found no widget with the focus.
bool typeKeys(ButtonWatch& buttons, const std::function<void()>& beforeEnter)
{
    const auto typeText = [](const QString& text) {
        for (const QChar key : text) {
            QWidget* focused = QApplication::focusWidget();
            if (!focused)
                return false;
            QTest::keyClick(focused, key.toLatin1());
        }
        return true;
    };
    if (!typeText(firstText) || !QApplication::focusWidget())
        return false;
    strike(QApplication::focusWidget(), Qt::Key_Tab);
    if (!typeText(secondText) || !QApplication::focusWidget())
        return false;
    beforeEnter();
    buttons.enterPressed();
    strike(QApplication::focusWidget(), Qt::Key_Return);
    return true;
}

// A box the user types into, where a space is a space.
bool isTypingBox(const QWidget* widget)
{
    if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus))
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly() && !qobject_cast<const QComboBox*>(widget->parentWidget()) &&
               !qobject_cast<const QAbstractSpinBox*>(widget->parentWidget());
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* list = qobject_cast<const QComboBox*>(widget))
        return list->isEditable();
    if (const auto* number = qobject_cast<const QAbstractSpinBox*>(widget))
        return !number->isReadOnly();
    return false;
}

// A grid with a cell that takes text; one of check boxes alone (a column chooser) is a list of
// check boxes, ticked by the space that is its use.
bool textCells(const QWidget* widget)
{
    const auto* grid = qobject_cast<const DataGrid*>(widget);
    if (!grid || grid->isReadOnly())
        return false;
    for (int column = 0; column < grid->columnCount(); ++column)
        if (grid->column(column).presentation != platform::grid::GridColumn::Presentation::CheckBox)
            return true;
    return false;
}

// A window whose controls are buttons alone (a message, the about window) answers keys as a
// desktop's dialog does: its buttons keep their focus; and so does one of check boxes alone.
bool takesTyping(const QWidget& window)
{
    for (const QWidget* widget : window.findChildren<QWidget*>())
        if (isTypingBox(widget) || textCells(widget))
            return true;
    return false;
}

// The faults one to a line in one message, longer than a failure's may be; none expected.
void report(const QStringList& faults)
{
    if (!faults.isEmpty())
        qInfo().noquote() << QStringLiteral("%1 faults:\n").arg(faults.size()) + faults.join(u'\n');
    QCOMPARE(faults.size(), 0);
}

bool holdsTypedText(const QString& value)
{
    return value.contains(firstText, Qt::CaseInsensitive) ||
           value.contains(secondText, Qt::CaseInsensitive);
}

// A message that names a text typed as refused: a number or date box left with letters in it.
bool refusesTypedText(const ScriptedPrompt::Record& box)
{
    return box.kind == ScriptedPrompt::Kind::Message &&
           box.buttons == platform::PromptButtons::Ok && holdsTypedText(box.text);
}

// The values of a row that changed, "field: before -> after".
QString changesOf(const QString& row, const StoredFiles::Values& before,
                  const StoredFiles::Values& after)
{
    QStringList changes;
    const QString prefix = row + u'/';
    for (auto value = after.lowerBound(prefix);
         value != after.cend() && value.key().startsWith(prefix); ++value) {
        const QString was = before.value(value.key(), QStringLiteral("(none)"));
        if (was != value.value())
            changes << QStringLiteral("%1: \"%2\" -> \"%3\"")
                           .arg(value.key().mid(prefix.size()), was.left(60),
                                value.value().left(60));
    }
    if (changes.isEmpty())
        return QStringLiteral("removed");
    return changes.join(QStringLiteral(", "));
}

// The rows `after` holds that `before` did not.
QSet<QString> addedRows(const StoredFiles::Values& before, const StoredFiles::Values& after)
{
    QSet<QString> rows;
    for (auto value = after.cbegin(); value != after.cend(); ++value)
        if (!before.contains(value.key()))
            rows.insert(rowOf(value.key()));
    return rows;
}

// The tables the typed text went into, "file|table".
QSet<QString> tablesTyped(const StoredFiles::Values& after, const QSet<QString>& rows)
{
    QSet<QString> tables;
    for (const QString& row : rows) {
        const QString prefix = row + u'/';
        for (auto value = after.lowerBound(prefix);
             value != after.cend() && value.key().startsWith(prefix); ++value)
            if (holdsTypedText(value.value()))
                tables.insert(row.left(row.lastIndexOf(u'/')));
    }
    return tables;
}

// What the typing did to the files besides the record it went into: a row that holds none of
// the typed text changed, or the text went into rows of two tables.
QStringList storedFaults(const StoredFiles::Values& before, const StoredFiles::Values& after,
                         const QSet<QString>& added)
{
    QStringList faults;
    const QSet<QString> rows = changedRows(before, after);
    const QSet<QString> typed = tablesTyped(after, rows);
    // A command that added a record leaves the keys in it.
    if (!added.isEmpty()) {
        QSet<QString> typedRows;
        for (const QString& row : rows)
            if (tablesTyped(after, {row}).size() > 0)
                typedRows.insert(row);
        // A row the file held before the command is no new record.
        const auto isNew = [&before, &added](const QString& row) {
            return added.contains(row) ||
                   std::none_of(before.keyBegin(), before.keyEnd(),
                                [&row](const QString& key) { return rowOf(key) == row; });
        };
        if (!typedRows.isEmpty() && std::none_of(typedRows.cbegin(), typedRows.cend(), isNew))
            faults << QStringLiteral("the command adds %1, the typing goes into %2")
                          .arg(QStringList(added.cbegin(), added.cend()).join(QStringLiteral(", ")),
                               QStringList(typedRows.cbegin(), typedRows.cend())
                                   .join(QStringLiteral(", ")));
    }
    for (const QString& row : rows) {
        if (typed.contains(row.left(row.lastIndexOf(u'/'))))
            continue;
        faults
            << QStringLiteral("the typing changes %1 (%2)").arg(row, changesOf(row, before, after));
    }
    // Two tables of one document: a record and its header (the sheet's rows and its notes); Tab
    // from one document's box to another's (a page and the model shown beside it) is the user's.
    QSet<QString> files;
    for (const QString& table : typed)
        files.insert(table.section(u'|', 0, 0));
    if (files.size() < typed.size())
        faults << QStringLiteral("the typing goes into %1")
                      .arg(QStringList(typed.cbegin(), typed.cend()).join(QStringLiteral(" and ")));
    return faults;
}

} // namespace

// Every window of both programs, opened on files that hold records (contracts whose alerts are
// due among them), and every command a user runs in it by keys, read from the window: each menu
// item, each Alt letter on each of its pages, each shortcut and Esc. Each command's questions
// are answered as Enter answers them, and again as Esc does; then "Ab Cd", Tab, "Ef Gh" and Enter
// are typed key by key where the focus is. The focus is in a box or a grid after the command,
// never on a button or a check box; the typing presses no button and ticks no check box, opens
// no box, and changes nothing stored but the record it goes into.
class KeysAfterCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void typingAfterEveryCommandGoesIntoABox_data() { addWindowRows(); }
    void typingAfterEveryCommandGoesIntoABox();
    void altLettersTypeNothing_data() { addWindowRows(); }
    void altLettersTypeNothing();
    void aRowTypedByTabFillsItsOwnCells_data() { addWindowRows(); }
    void aRowTypedByTabFillsItsOwnCells();

  private:
    template <typename Program> void eachCommand(Program& program, const QString& window);
    template <typename Program>
    QStringList oneRun(Program& program, const QString& window, const KeyCommand* command,
                       AnswerKey key, bool& asked, bool typing = true);
    template <typename Program>
    QStringList typedRun(Program& program, const QString& window, const KeyCommand* command,
                         AnswerKey key, bool& asked);
    template <typename Program> void eachAltLetter(Program& program, const QString& window);
    template <typename Program> void eachGrid(Program& program, const QString& window);
    template <typename Program> void inProgram(const QString& program, Program&& body);

    int windows = 0;
    int commands = 0;
    int typings = 0;
    int lettersPressed = 0;
    QSet<QString> untypedChanges; // the rows the last run without typing changed
    int rowsTyped = 0;
};

void KeysAfterCommandsTest::initTestCase()
{
    platform::installProgramStarter(
        [](const QString&, platform::StartWindowState) { return false; });
    platform::installDesktopOpener([](const QString&) { return false; });
}

void KeysAfterCommandsTest::cleanupTestCase()
{
    platform::installDesktopOpener({});
    platform::installProgramStarter({});
    qInfo("%d windows, %d commands run by keys, %d texts typed after them, %d Alt letters pressed "
          "in boxes, %d rows typed by Tab",
          windows, commands, typings, lettersPressed, rowsTyped);
}

// The window shown and active, the program started again where it had ended.
template <typename Program> QWidget* shownActive(Program& program, const QString& window)
{
    QWidget* shown = program.show(window);
    if (!shown)
        return nullptr;
    // A window closed by what its showing set off (a command an earlier key left due) goes.
    const QPointer<QWidget> top = shown->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    const bool active = QTest::qWaitFor([&top] { return !top || top->isActiveWindow(); });
    return active && top ? top.data() : nullptr;
}

// Every window the program has open closed as the user closes them, the questions answered as
// Enter answers them, and again with their first button where Enter kept a window open.
template <typename Program> void closeWindows(Program& program)
{
    program.prompt().improvise(
        [](const ScriptedPrompt::Record& asked) { return answeredBy(AnswerKey::Enter, asked); });
    program.end();
    settleCommand();
    // A window Enter kept, its value refused, goes with its edit: it opens afresh next time.
    program.prompt().improvise([](const ScriptedPrompt::Record& asked) {
        return asked.kind == ScriptedPrompt::Kind::Message
                   ? QVariant(int(platform::PromptAnswer::Yes))
                   : QVariant();
    });
    program.end();
    settleCommand();
}

template <typename Program>
QStringList KeysAfterCommandsTest::oneRun(Program& program, const QString& window,
                                          const KeyCommand* command, AnswerKey key, bool& asked,
                                          bool typing)
{
    asked = false;
    untypedChanges.clear();
    const QString at =
        QStringLiteral("%1, %2%3: ")
            .arg(window, command ? command->name() : QStringLiteral("as it opens"),
                 key == AnswerKey::Esc ? QStringLiteral(", answered by Esc") : QString());
    StoredFiles files(program.root());
    ScriptedPrompt& prompt = program.prompt();
    prompt.improvise([key](const ScriptedPrompt::Record& box) { return answeredBy(key, box); });
    const StoredFiles::Values opened = files.read();
    // A command may close its window.
    const QPointer<QWidget> shown = shownActive(program, window);
    if (!shown)
        return {at + QStringLiteral("never shows")};
    QStringList faults;
    const qsizetype before = prompt.asked().size();
    {
        ModalWatch modal;
        if (command) {
            if (!runKeyCommand(*shown, *command)) {
                closeWindows(program);
                return {};
            }
            ++commands;
        }
        settleCommand();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // The window under the print preview left is active again, as the window manager
        // makes it.
        if (!modal.shown().isEmpty() && shown && shown->isVisible()) {
            shown->activateWindow();
            if (!QTest::qWaitForWindowActive(shown))
                faults << at + QStringLiteral("its window never comes back");
        }
    }
    asked = prompt.asked().size() > before;
    QWidget* focused = QApplication::focusWidget();
    QWidget* active = focused ? focused->window() : QApplication::activeWindow();
    if (!active || !takesTyping(*active)) {
        closeWindows(program);
        return faults;
    }
    if (pressedBySpace(focused))
        faults << at + QStringLiteral("the focus sits on ") + describedWidget(focused);
    else if (!focused)
        faults << at + QStringLiteral("no widget has the focus");

    const StoredFiles::Values stored = files.read();
    const QSet<QString> added = addedRows(opened, stored);
    const qsizetype questions = prompt.asked().size();
    qsizetype typedQuestions = questions;
    prompt.improvise(
        [](const ScriptedPrompt::Record& box) { return answeredBy(AnswerKey::Esc, box); });
    {
        ModalWatch modal;
        ButtonWatch buttons;
        if (focused && typing) {
            ++typings;
            if (!typeKeys(buttons, [&] { typedQuestions = prompt.asked().size(); }))
                faults << at + QStringLiteral("a key went to no widget");
            settleCommand();
        }
        for (const QString& fault : buttons.faults())
            faults << at + fault;
        // Enter is the box's own, or the window's default button's: what it asks is theirs. A
        // box that refuses the text typed into it says so.
        for (qsizetype box = questions; box < typedQuestions; ++box)
            if (!refusesTypedText(prompt.asked().at(box)))
                faults << at + QStringLiteral("the typing opens \"%1\"")
                                   .arg(prompt.asked().at(box).text);
        for (const QString& dialog : modal.shown())
            faults << at + QStringLiteral("the typing shows ") + dialog;
    }
    closeWindows(program);
    const StoredFiles::Values closed = files.read();
    if (!typing)
        untypedChanges = changedRows(stored, closed);
    for (const QString& fault : storedFaults(stored, closed, added))
        faults << at + fault;
    return faults;
}

// A run whose rows changed after its typing is run without it, then with it again: what the
// command left to be written as its window closed (a sweep's filled-in fields) is the command's,
// not the typing's.
template <typename Program>
QStringList KeysAfterCommandsTest::typedRun(Program& program, const QString& window,
                                            const KeyCommand* command, AnswerKey key, bool& asked)
{
    QStringList faults = oneRun(program, window, command, key, asked);
    const QString changes = QStringLiteral("the typing changes ");
    if (std::none_of(faults.cbegin(), faults.cend(),
                     [&changes](const QString& fault) { return fault.contains(changes); }))
        return faults;
    bool untypedAsked = false;
    oneRun(program, window, command, key, untypedAsked, false);
    const QSet<QString> commandsOwn = untypedChanges;
    faults = oneRun(program, window, command, key, asked);
    untypedChanges = commandsOwn;
    faults.removeIf([this, &changes](const QString& fault) {
        return std::any_of(untypedChanges.cbegin(), untypedChanges.cend(), [&](const QString& row) {
            return fault.contains(changes + row + u' ');
        });
    });
    return faults;
}

template <typename Program>
void KeysAfterCommandsTest::eachCommand(Program& program, const QString& window)
{
    // The alerts the window shows as it opens are answered as Enter answers them.
    program.prompt().improvise(
        [](const ScriptedPrompt::Record& box) { return answeredBy(AnswerKey::Enter, box); });
    QWidget* shown = shownActive(program, window);
    QVERIFY2(shown, qPrintable(window));
    ++windows;
    const QList<KeyCommand> found = keyCommands(*shown);
    closeWindows(program);
    bool asked = false;
    QStringList faults = typedRun(program, window, nullptr, AnswerKey::Enter, asked);
    for (const KeyCommand& command : found) {
        faults << typedRun(program, window, &command, AnswerKey::Enter, asked);
        if (asked)
            faults << typedRun(program, window, &command, AnswerKey::Esc, asked);
    }
    report(faults);
}

template <typename Program>
void KeysAfterCommandsTest::inProgram(const QString& program, Program&& body)
{
    if (program == QLatin1String("suite")) {
        SuiteRun suite(smallSuiteFiles());
        QVERIFY(suite.isValid());
        body(suite);
    } else {
        DiaryRun diary(smallDiaryFiles());
        QVERIFY(diary.isValid());
        body(diary);
    }
}

void KeysAfterCommandsTest::typingAfterEveryCommandGoesIntoABox()
{
    QFETCH(QString, program);
    QFETCH(QString, window);
    inProgram(program, [&](auto& run) { eachCommand(run, window); });
}

// --- the Alt letters

namespace {

QString textOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(box))
        return text->toPlainText();
    if (const auto* text = qobject_cast<const QTextEdit*>(box))
        return text->toPlainText();
    if (const auto* list = qobject_cast<const QComboBox*>(box))
        return list->currentText();
    if (const auto* number = qobject_cast<const QAbstractSpinBox*>(box))
        return number->text();
    return {};
}

// The boxes of the window outside its grids, by given name, as it shows now.
QStringList typingBoxes(QWidget& window)
{
    QStringList names;
    for (QWidget* box : window.findChildren<QWidget*>()) {
        bool inGrid = false;
        for (QWidget* part = box->parentWidget(); part && !inGrid; part = part->parentWidget())
            inGrid = qobject_cast<DataGrid*>(part);
        if (!inGrid && !box->objectName().isEmpty() && isTypingBox(box) &&
            !names.contains(box->objectName()))
            names << box->objectName();
    }
    return names;
}

} // namespace

template <typename Program>
void KeysAfterCommandsTest::eachAltLetter(Program& program, const QString& window)
{
    // The alerts the window shows as it opens are answered as Enter answers them.
    program.prompt().improvise(
        [](const ScriptedPrompt::Record& box) { return answeredBy(AnswerKey::Enter, box); });
    QWidget* shown = shownActive(program, window);
    QVERIFY2(shown, qPrintable(window));
    const QStringList boxes = typingBoxes(*shown);
    const QList<QKeySequence> letters = altLetters(*shown);
    program.prompt().improvise(
        [](const ScriptedPrompt::Record& box) { return answeredBy(AnswerKey::Esc, box); });
    QStringList faults;
    for (const QString& name : boxes) {
        for (const QKeySequence& letter : letters) {
            shown = shownActive(program, window);
            if (!shown)
                break;
            QPointer<QWidget> box;
            for (QWidget* found : shown->findChildren<QWidget*>(name))
                if (isTypingBox(found))
                    box = found;
            if (!box)
                break;
            box->setFocus(Qt::OtherFocusReason);
            if (QApplication::focusWidget() != box)
                continue;
            const QString before = textOf(box);
            {
                ModalWatch modal;
                QTest::keySequence(box, letter);
                settleCommand();
                if (QWidget* popup = QApplication::activePopupWidget())
                    QTest::keyClick(popup, Qt::Key_Escape);
                settleCommand();
            }
            ++lettersPressed;
            const QString typed = QKeySequence(letter[0].key()).toString().toLower();
            if (box && textOf(box) != before &&
                textOf(box).toLower().count(typed) > before.toLower().count(typed))
                faults << QStringLiteral("%1, %2 in %3: \"%4\" becomes \"%5\"")
                              .arg(window, letter.toString(), name, before.left(40),
                                   textOf(box).left(40));
        }
    }
    closeWindows(program);
    report(faults);
}

void KeysAfterCommandsTest::altLettersTypeNothing()
{
    QFETCH(QString, program);
    QFETCH(QString, window);
    inProgram(program, [&](auto& run) { eachAltLetter(run, window); });
}

// --- rows typed by Tab

namespace {

// What a user types into a column: a text of its own, a figure, a date; nothing in a check box.
QString valueFor(const DataGrid& grid, const GridCell& cell, int index)
{
    using platform::grid::GridColumn;
    const GridColumn& column = grid.column(cell.column);
    if (column.presentation == GridColumn::Presentation::CheckBox ||
        grid.isColumnLocked(cell.column, cell.section))
        return {};
    if (column.holds == GridColumn::Holds::Date)
        return QStringLiteral("%1/03/2024").arg(index % 28 + 1, 2, 10, QLatin1Char('0'));
    if (column.holds != GridColumn::Holds::Anything || !column.numberFormat.isEmpty())
        return QString::number(index + 1) + QStringLiteral("7");
    return QStringLiteral("Tx%1q").arg(index + 1);
}

} // namespace

template <typename Program>
void KeysAfterCommandsTest::eachGrid(Program& program, const QString& window)
{
    // The alerts the window shows as it opens are answered as Enter answers them.
    program.prompt().improvise(
        [](const ScriptedPrompt::Record& box) { return answeredBy(AnswerKey::Enter, box); });
    QWidget* shown = shownActive(program, window);
    QVERIFY2(shown, qPrintable(window));
    QStringList grids;
    for (DataGrid* grid : shown->findChildren<DataGrid*>())
        if (grid->isVisible() && !grid->isReadOnly() && !grid->objectName().isEmpty())
            grids << grid->objectName();
    closeWindows(program);
    QStringList faults;
    for (const QString& name : std::as_const(grids)) {
        StoredFiles files(program.root());
        program.prompt().improvise(
            [](const ScriptedPrompt::Record& box) { return answeredBy(AnswerKey::Esc, box); });
        const StoredFiles::Values before = files.read();
        shown = shownActive(program, window);
        QVERIFY(shown);
        auto* grid = shown->findChild<DataGrid*>(name);
        QVERIFY(grid);
        const QPointer<DataGrid> gridAlive(grid); // a key may close its window
        QList<GridCell> cells = GridDriver::walkedCells(*grid);
        // A click on a check box cell ticks it: the row starts at its first cell that takes text.
        while (!cells.isEmpty() && valueFor(*grid, cells.first(), 0).isEmpty())
            cells.removeFirst();
        if (cells.isEmpty())
            continue;
        const int line = grid->allowAddNew() ? grid->rowCount() : std::max(0, grid->rowCount() - 1);
        GridDriver::clickCell(*grid, cells.first().section, line, cells.first().column);
        QStringList typed;
        {
            ModalWatch modal;
            ButtonWatch buttons;
            for (int index = 0; index < cells.size() && gridAlive; ++index) {
                const QString value = valueFor(*grid, cells[index], index);
                for (const QChar key : value)
                    if (QWidget* focused = QApplication::focusWidget())
                        QTest::keyClick(focused, key.toLatin1());
                if (value.startsWith(QLatin1String("Tx")))
                    typed << value;
                if (QWidget* focused = QApplication::focusWidget())
                    strike(focused, Qt::Key_Tab);
                QWidget* reached = QApplication::focusWidget();
                if (index + 1 < cells.size() &&
                    (!reached || !gridAlive || !grid->isAncestorOf(reached))) {
                    faults << QStringLiteral("%1 %2: Tab after cell %3 of %4 goes to %5")
                                  .arg(window, name)
                                  .arg(index + 1)
                                  .arg(cells.size())
                                  .arg(describedWidget(reached));
                    break;
                }
            }
            settleCommand();
            for (const QString& fault : buttons.faults())
                faults << QStringLiteral("%1 %2: %3").arg(window, name, fault);
        }
        ++rowsTyped;
        closeWindows(program);
        const StoredFiles::Values after = files.read();
        QSet<QString> tables;
        QHash<QString, QString> fieldOf;
        for (auto value = after.cbegin(); value != after.cend(); ++value) {
            for (const QString& text : std::as_const(typed)) {
                if (!value.value().contains(text))
                    continue;
                const QString key = value.key();
                const QString table = rowOf(key).left(rowOf(key).lastIndexOf(u'/'));
                const QString field = table + u'/' + key.section(u'/', -1);
                tables.insert(table);
                if (fieldOf.contains(text) && fieldOf.value(text) != field)
                    faults << QStringLiteral("%1 %2: \"%3\" stored in %4 and %5")
                                  .arg(window, name, text, fieldOf.value(text), field);
                fieldOf.insert(text, field);
                for (const QString& other : std::as_const(typed))
                    if (other != text && value.value().contains(other))
                        faults << QStringLiteral("%1 %2: %3 holds \"%4\"")
                                      .arg(window, name, key, value.value().left(80));
            }
        }
        for (const QString& row : changedRows(before, after))
            if (!tables.contains(row.left(row.lastIndexOf(u'/'))))
                faults << QStringLiteral("%1 %2: the row typed by Tab changes %3 (%4)")
                              .arg(window, name, row, changesOf(row, before, after));
    }
    report(faults);
}

void KeysAfterCommandsTest::aRowTypedByTabFillsItsOwnCells()
{
    QFETCH(QString, program);
    QFETCH(QString, window);
    inProgram(program, [&](auto& run) { eachGrid(run, window); });
}

} // namespace tst_keys_after_commands

SERVENTA_TEST_WIDGETS_MAIN(tst_keys_after_commands, KeysAfterCommandsTest)
#include "tst_keys_after_commands.moc"
