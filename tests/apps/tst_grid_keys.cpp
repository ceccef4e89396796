#include "DiaryFixture.h"
#include "GridDriver.h"
#include "SheetSamples.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "apps/serventa/SuiteWindows.h"
#include "documents/DocumentsHome.h"
#include "platform/grid/DataGrid.h"
#include "platform/longtext/LongParagraphs.h"
#include "shell/WindowKinds.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <optional>

namespace tst_grid_keys {

using platform::grid::DataGrid;
using namespace shell::kinds;

namespace {

// A cell as the user finds it: its line, the section showing it and its column.
struct Cell {
    int row = -1;
    int section = -1;
    int column = -1;
    bool operator==(const Cell&) const = default;
};

QString named(const std::optional<Cell>& cell)
{
    if (!cell)
        return QStringLiteral("outside the grid");
    return QStringLiteral("line %1, section %2, column %3")
        .arg(cell->row)
        .arg(cell->section)
        .arg(cell->column);
}

QString keyName(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Tab:
        return QStringLiteral("Tab");
    case Qt::Key_Backtab:
        return QStringLiteral("Shift+Tab");
    case Qt::Key_Left:
        return QStringLiteral("Left");
    case Qt::Key_Right:
        return QStringLiteral("Right");
    case Qt::Key_Up:
        return QStringLiteral("Up");
    case Qt::Key_Down:
        return QStringLiteral("Down");
    default:
        return QStringLiteral("Enter");
    }
}

// How the cell is before the key: no editor open on it, one that typing the cell's text anew
// opened, or one F2 opened on its text.
enum class Editor { None, Typed, F2 };

QString editorName(Editor editor)
{
    return editor == Editor::Typed ? QStringLiteral(" in the editor typing opened")
           : editor == Editor::F2  ? QStringLiteral(" in the editor F2 opened")
                                   : QString();
}

bool isArrow(Qt::Key key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// An open editor keeps the keys it has a use for: a box of several lines the arrows and Enter,
// which breaks its line; an editor F2 opened on the cell's text Left and Right, for its cursor.
bool keepsEditor(Qt::Key key, Editor editor, bool severalLines)
{
    if (editor == Editor::None)
        return false;
    if (severalLines)
        return isArrow(key) || key == Qt::Key_Return;
    return editor == Editor::F2 && (key == Qt::Key_Left || key == Qt::Key_Right);
}

// What the user types after each key: a text with a space, which would press a button or tick a
// check box that had the focus.
const QString typed = QStringLiteral("a b");

// The cells of a line as they are shown: section after section, of those shown that can be
// entered, each in the order its headings show its columns.
QList<Cell> shownCells(DataGrid& grid, int row)
{
    QList<Cell> cells;
    for (int section = 0; section < grid.sectionCount(); ++section) {
        if (grid.sectionWeight(section) <= 0 || !grid.isSectionFocusAllowed(section))
            continue;
        const QHeaderView* headings = GridDriver::sectionTable(grid, section)->horizontalHeader();
        for (int visual = 0; visual < headings->count(); ++visual) {
            const int column = headings->logicalIndex(visual);
            if (!headings->isSectionHidden(column))
                cells.append({row, section, column});
        }
    }
    return cells;
}

// The current cell of the section whose rows, or an editor over them, hold the focus; none when
// the focus is outside the grid.
std::optional<Cell> focusedCell(DataGrid& grid)
{
    const QWidget* focused = QApplication::focusWidget();
    for (int section = 0; focused && section < grid.sectionCount(); ++section) {
        const QTableView* table = GridDriver::shownTable(grid, section);
        if (focused == table || table->isAncestorOf(focused))
            return Cell{grid.currentRow(), section, grid.currentColumn()};
    }
    return std::nullopt;
}

// Where a user expects the key to take the current cell: Enter keeps it; Right and Left go to
// the next and the previous cell its section shows, and stay on its last and first; Up and Down
// go to the line above and below, the new-row line included, and stay on the first and last
// line; an editor that keeps the arrow keeps the cell. Tab and Shift+Tab walk the cells, line
// after line, in every grid, and stop at the grid's first and last cell.
std::optional<Cell> expectedAfter(DataGrid& grid, const Cell& from, Qt::Key key, bool keptByEditor,
                                  int lines)
{
    if (key == Qt::Key_Return || keptByEditor)
        return from;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const int row = from.row + (key == Qt::Key_Down ? 1 : -1);
        return row >= 0 && row < lines ? Cell{row, from.section, from.column} : from;
    }
    const QList<Cell> line = shownCells(grid, from.row);
    if (key == Qt::Key_Right || key == Qt::Key_Left) {
        const qsizetype next = line.indexOf(from) + (key == Qt::Key_Right ? 1 : -1);
        return next >= 0 && next < line.size() && line.at(next).section == from.section
                   ? line.at(next)
                   : from;
    }
    const int step = key == Qt::Key_Tab ? 1 : -1;
    const qsizetype next = line.indexOf(from) + step;
    if (next >= 0 && next < line.size())
        return line.at(next);
    const int row = from.row + step;
    if (row < 0 || row >= lines)
        return from;
    const QList<Cell> other = shownCells(grid, row);
    return step > 0 ? other.first() : other.last();
}

void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key,
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
}

// Key by key, each to the widget that has the focus as it comes; a letter the test keyboard
// lacks (an accented one) comes as the text of a key of its own.
void type(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    }
}

bool isTextColumn(const DataGrid& grid, int column)
{
    const platform::grid::GridColumn& shown = grid.column(column);
    return shown.numberFormat.isEmpty() && !shown.memo &&
           shown.presentation == platform::grid::GridColumn::Presentation::Text;
}

// A box the user types into, where a space is a space: never a button or a check box.
bool isTypingBox(const QWidget* widget)
{
    const auto* list = qobject_cast<const QComboBox*>(widget);
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || (list && list->isEditable());
}

// Whether the grid's window holds, outside the grid, a box the user can type into now: shown,
// enabled, reached by Tab and not read-only.
bool typingBoxOutside(const DataGrid& grid)
{
    const QWidget* window = grid.window();
    for (const QWidget* box : window->findChildren<QWidget*>()) {
        if (box->window() != window || grid.isAncestorOf(box) || !isTypingBox(box) ||
            !box->isVisible() || !box->isEnabled() || !(box->focusPolicy() & Qt::TabFocus))
            continue;
        const auto* line = qobject_cast<const QLineEdit*>(box);
        const auto* plain = qobject_cast<const QPlainTextEdit*>(box);
        const auto* rich = qobject_cast<const QTextEdit*>(box);
        const auto* number = qobject_cast<const QAbstractSpinBox*>(box);
        if ((line && line->isReadOnly()) || (plain && plain->isReadOnly()) ||
            (rich && rich->isReadOnly()) || (number && number->isReadOnly()))
            continue;
        return true;
    }
    return false;
}

QString textOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(box))
        return platform::text::plainText(*text->document());
    if (const auto* text = qobject_cast<const QTextEdit*>(box))
        return text->toPlainText();
    if (const auto* list = qobject_cast<const QComboBox*>(box))
        return list->currentText();
    return qobject_cast<const QAbstractSpinBox*>(box)->text();
}

QString described(const QWidget* widget)
{
    return widget ? QStringLiteral("%1 %2").arg(QLatin1String(widget->metaObject()->className()),
                                                widget->objectName())
                  : QStringLiteral("nothing");
}

// The cell editor open over the rows: a line, a list's line, or a box of several lines.
QWidget* openEditorBox(QTableView* rows)
{
    for (QWidget* box : rows->viewport()->findChildren<QWidget*>()) {
        if (box->isVisible() &&
            (qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box)))
            return box;
    }
    return nullptr;
}

// F2 opens an editor on the cell, which Esc closes again unchanged.
bool takesTyping(QTableView* table)
{
    press(Qt::Key_F2);
    if (!GridDriver::openEditor(table))
        return false;
    press(Qt::Key_Escape);
    return true;
}

// The text with a space and Enter typed where a key led: into a text cell of a stored line that
// takes typing, or into the box outside the grid that has the focus. A window without a file
// binds its boxes to no line, and says so to what is typed into them: its boxes take nothing.
QStringList typingFaults(DataGrid& grid, const std::optional<Cell>& reached, const QString& at)
{
    if (!reached) {
        QWidget* box = QApplication::focusWidget();
        if (!isTypingBox(box))
            return {at + QStringLiteral("the focus goes to ") + described(box)};
        if (grid.rowCount() == 0)
            return {};
        type(typed);
        press(Qt::Key_Return);
        if (!textOf(box).contains(typed))
            return {at + QStringLiteral("\"%1\" typed into %2 shows \"%3\"")
                             .arg(typed, described(box), textOf(box))};
        return {};
    }
    QTableView* rowsReached = GridDriver::sectionTable(grid, reached->section);
    if (GridDriver::openEditor(rowsReached))
        return {at + QStringLiteral("an editor is open on the cell reached")};
    if (grid.isAddNewRow(reached->row) || !isTextColumn(grid, reached->column) ||
        !takesTyping(rowsReached))
        return {};
    type(typed);
    press(Qt::Key_Return);
    const QString shown = GridDriver::shownText(rowsReached, reached->row, reached->column);
    if (shown != typed)
        return {
            at +
            QStringLiteral("\"%1\" typed into the cell reached shows \"%2\"").arg(typed, shown)};
    return {};
}

// The text with a space and Enter typed into the editor still open after an arrow, its cursor
// at `cursor` in the cell's text: a text cell of a stored line takes it there; any other cell's
// editor is left with Esc.
QStringList editorTypingFaults(DataGrid& grid, const Cell& cell, const QString& before,
                               qsizetype cursor, const QString& at)
{
    QTableView* rows = GridDriver::sectionTable(grid, cell.section);
    if (!openEditorBox(rows))
        return {at + QStringLiteral("the editor closed")};
    if (grid.isAddNewRow(cell.row) || !isTextColumn(grid, cell.column)) {
        press(Qt::Key_Escape);
        return {};
    }
    type(typed);
    press(Qt::Key_Return);
    const QString shown = GridDriver::shownText(rows, cell.row, cell.column);
    if (shown != QString(before).insert(cursor, typed))
        return {at + QStringLiteral("\"%1\" typed at %2 of \"%3\" shows \"%4\"")
                         .arg(typed)
                         .arg(cursor)
                         .arg(before, shown)};
    return {};
}

// Opens the editor on the cell as `editor` says: F2 on its text, or the text F2 shows typed
// anew (a letter typed and taken back where the cell is empty), so that the cell keeps its
// value; none when the cell takes no editor (a check box, a locked or read-only cell).
const QWidget* openEditorOn(QTableView* rows, Editor editor)
{
    press(Qt::Key_F2);
    const QWidget* opened = openEditorBox(rows);
    if (!opened || editor == Editor::F2)
        return opened;
    const QString text = textOf(opened);
    press(Qt::Key_Escape);
    if (text.isEmpty()) {
        type(QStringLiteral("x"));
        press(Qt::Key_Backspace);
    } else {
        type(text);
    }
    return openEditorBox(rows);
}

// What a key does wrong in one grid from one cell, an editor open on it or not: the cell it
// reaches against the one expected, a line it adds, a question it asks, an editor it leaves
// open; then what a text with a space and Enter typed after it do wrong: a text cell of a stored
// line reached takes it whole in place of its text, a box reached outside the grid takes it, and
// nothing else changes or asks.
QStringList keyFaults(DataGrid& grid, const Cell& start, Editor editor, Qt::Key key,
                      const ScriptedPrompt& prompt, const QString& name)
{
    const QString at = QStringLiteral("%1, %2 from %3%4: ")
                           .arg(name, keyName(key), named(start), editorName(editor));
    GridDriver::clickCell(grid, start.section, start.row, start.column);
    if (focusedCell(grid) != start)
        return {at + QStringLiteral("a click reaches ") + named(focusedCell(grid))};
    QTableView* table = GridDriver::sectionTable(grid, start.section);
    const QString before = GridDriver::shownText(table, start.row, start.column);
    const QWidget* box = editor == Editor::None ? nullptr : openEditorOn(table, editor);
    if (editor != Editor::None && !box)
        return {};
    const bool kept = keepsEditor(key, editor, qobject_cast<const QPlainTextEdit*>(box));
    const int lines = grid.rowCount() + (grid.allowAddNew() ? 1 : 0);
    const int rows = grid.rowCount();
    const qsizetype asked = prompt.asked().size();

    press(key);

    QStringList faults;
    const std::optional<Cell> expected = expectedAfter(grid, start, key, kept, lines);
    const std::optional<Cell> reached = focusedCell(grid);
    if (reached != expected)
        faults << at + QStringLiteral("reaches %1, not %2").arg(named(reached), named(expected));
    if (GridDriver::shownText(table, start.row, start.column) != before)
        faults << at + QStringLiteral("the cell shows \"%1\", not \"%2\"")
                           .arg(GridDriver::shownText(table, start.row, start.column), before);
    if (reached == expected && kept)
        faults << editorTypingFaults(
            grid, *reached, before,
            key == Qt::Key_Left && !before.isEmpty() ? before.size() - 1 : before.size(), at);
    else if (reached == expected)
        faults << typingFaults(grid, reached, at);
    if (grid.rowCount() != rows)
        faults << at + QStringLiteral("%1 lines, not %2").arg(grid.rowCount()).arg(rows);
    for (qsizetype box = asked; box < prompt.asked().size(); ++box)
        faults << at + QStringLiteral("asks \"%1\"").arg(prompt.asked().at(box).text);
    return faults;
}

// The keys tried from a cell. Without an editor Right stands for the arrows, which the rows
// move by as they always did; in an editor each arrow either leaves it or stays in it.
QList<Qt::Key> keysFrom(Editor editor)
{
    QList<Qt::Key> keys{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Right};
    if (editor != Editor::None)
        keys << Qt::Key_Left << Qt::Key_Up << Qt::Key_Down;
    return keys;
}

// What typing may set off in a window besides the box it goes into: a button pressed (a
// toolbar's included) or a check box ticked or unticked. Enter pressing the window's default
// button is what Enter is for.
class ButtonWatch {
  public:
    explicit ButtonWatch(QWidget& window)
    {
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (button->isCheckable())
                checked.append({button, button->isChecked()});
            QObject::connect(button, &QAbstractButton::pressed, &context, [this, button] {
                const auto* push = qobject_cast<const QPushButton*>(button);
                if (!push || !push->isDefault())
                    pressed << described(button);
            });
        }
    }

    QStringList faults(const QString& at) const
    {
        QStringList found;
        for (const QString& button : pressed)
            found << at + QStringLiteral("presses ") + button;
        for (const auto& [box, was] : checked)
            if (box && box->isChecked() != was)
                found << at + QStringLiteral("changes ") + described(box);
        return found;
    }

  private:
    QObject context;
    QStringList pressed;
    QList<QPair<QPointer<QAbstractButton>, bool>> checked;
};

// The text users met pressing a button: a space inside it.
const QString typedAfterLeaving = QStringLiteral("Ab Cd");

// Ctrl+Tab and Ctrl+Shift+Tab from a cell leave the grid, whatever its Tab does, for a box that
// takes typing where the window has one; the text then typed one key at a time goes into that
// box, and presses, ticks or asks nothing, nor adds or takes away a line; nor does Enter press
// or tick anything.
QStringList leavingFaults(DataGrid& grid, const Cell& start, const ScriptedPrompt& prompt,
                          const QString& name)
{
    QStringList faults;
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        const QString at =
            QStringLiteral("%1, Ctrl+%2Tab from %3: ")
                .arg(name, modifiers & Qt::ShiftModifier ? QStringLiteral("Shift+") : QString(),
                     named(start));
        GridDriver::clickCell(grid, start.section, start.row, start.column);
        const int rows = grid.rowCount();
        const qsizetype asked = prompt.asked().size();
        const ButtonWatch buttons(*grid.window());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        const std::optional<Cell> reached = focusedCell(grid);
        QWidget* box = QApplication::focusWidget();
        // Without a box to type into, the key goes on in the window's Tab order, where no
        // button takes the focus: in a window of a grid and buttons it stays on the grid.
        if (!typingBoxOutside(grid))
            continue;
        if (reached) {
            faults << at + QStringLiteral("reaches ") + named(reached);
            continue;
        }
        if (!isTypingBox(box)) {
            faults << at + QStringLiteral("the focus goes to ") + described(box);
            continue;
        }
        // A window without a file binds its boxes to no line: they take nothing.
        if (grid.rowCount() == 0)
            continue;
        type(typedAfterLeaving);
        if (!textOf(box).contains(typedAfterLeaving))
            faults << at + QStringLiteral("\"%1\" typed into %2 shows \"%3\"")
                               .arg(typedAfterLeaving, described(box), textOf(box));
        if (grid.rowCount() != rows)
            faults << at + QStringLiteral("%1 lines, not %2").arg(grid.rowCount()).arg(rows);
        for (qsizetype question = asked; question < prompt.asked().size(); ++question)
            faults << at + QStringLiteral("asks \"%1\"").arg(prompt.asked().at(question).text);
        // Enter is the box's own: a search box searches, and says when it finds nothing.
        press(Qt::Key_Return);
        faults << buttons.faults(at);
    }
    return faults;
}

// Every key from every kind of cell of the grid: the middle of its first line, the end of its
// first section there, the end of its last line and of its new-row line. The grid's name goes
// into `walked` when it has any of them.
QStringList gridFaults(DataGrid& grid, const ScriptedPrompt& prompt, const QString& name,
                       QStringList& walked)
{
    QList<Cell> starts;
    const auto add = [&starts](const Cell& cell) {
        if (!starts.contains(cell))
            starts << cell;
    };
    if (grid.rowCount() > 0) {
        const QList<Cell> first = shownCells(grid, 0);
        if (first.isEmpty())
            return {};
        add(first.at(first.size() / 2));
        const qsizetype inSection =
            std::count_if(first.cbegin(), first.cend(), [&first](const Cell& cell) {
                return cell.section == first.first().section;
            });
        add(first.at(inSection - 1));
        add(shownCells(grid, grid.rowCount() - 1).last());
    }
    if (grid.allowAddNew() && !shownCells(grid, grid.rowCount()).isEmpty())
        add(shownCells(grid, grid.rowCount()).last());
    if (!starts.isEmpty())
        walked << name;
    QStringList faults;
    for (const Editor editor : {Editor::None, Editor::Typed, Editor::F2})
        for (const Qt::Key key : keysFrom(editor))
            for (const Cell& start : std::as_const(starts))
                faults << keyFaults(grid, start, editor, key, prompt, name);
    for (const Cell& start : std::as_const(starts))
        faults << leavingFaults(grid, start, prompt, name);
    return faults;
}

// The grids a window shows, on each of its pages in turn as a user clicks it.
QStringList windowFaults(QWidget& window, const ScriptedPrompt& prompt, const QString& kind,
                         QStringList& walked)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return {kind + QStringLiteral(": never active")};
    QStringList faults;
    const auto shownGrids = [&] {
        for (DataGrid* grid : window.findChildren<DataGrid*>())
            if (grid->isVisible())
                faults << gridFaults(*grid, prompt, kind + u' ' + grid->objectName(), walked);
    };
    shownGrids();
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        for (int page = 0; page < pages->count(); ++page) {
            if (!pages->isVisible() || !pages->isTabEnabled(page) || page == pages->currentIndex())
                continue;
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                              pages->tabBar()->tabRect(page).center());
            shownGrids();
        }
    }
    return faults;
}

// Every window of the registry, each as it first shows.
QStringList registryFaults(platform::WindowRegistry& windows, const ScriptedPrompt& prompt,
                           QStringList& walked)
{
    QStringList faults;
    for (const QString& kind : windows.kinds()) {
        windows.show(kind);
        if (QWidget* window = windows.loaded(kind))
            faults << windowFaults(*window, prompt, kind, walked);
        windows.closeAll();
    }
    return faults;
}

// A box a key raises is a fault the walk names; it is answered as refused.
QVariant refused(const ScriptedPrompt::Record&)
{
    return int(platform::PromptAnswer::Cancel);
}

// The faults, none expected, after the grids that had to be walked were.
void report(const QStringList& faults, const QStringList& walked, const QStringList& grids)
{
    for (const QString& grid : grids)
        QVERIFY2(walked.contains(grid), qPrintable(grid + u':' + walked.join(u',')));
    for (const QString& fault : faults)
        qInfo().noquote() << fault;
    QCOMPARE(faults.size(), 0);
}

// Each box answered as Enter answers it: with its default button.
QVariant enterAnswer(const ScriptedPrompt::Record& asked)
{
    using platform::PromptAnswer;
    using platform::PromptButtons;
    const bool first = asked.defaultButton == 0;
    switch (asked.buttons) {
    case PromptButtons::OkCancel:
        return int(first ? PromptAnswer::Ok : PromptAnswer::Cancel);
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel:
        return int(first ? PromptAnswer::Yes : PromptAnswer::No);
    default:
        return int(PromptAnswer::Ok);
    }
}

// The page of the window's tabs with the caption, clicked.
bool clickPage(QWidget& window, const QString& caption)
{
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        for (int page = 0; page < pages->count(); ++page) {
            if (pages->tabText(page) != caption)
                continue;
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                              pages->tabBar()->tabRect(page).center());
            return pages->currentIndex() == page;
        }
    }
    return false;
}

// The command's button, or its toolbar button, clicked; the menu item of that name triggered
// where it has no button.
bool pressCommand(QWidget& window, const QString& name)
{
    if (auto* button = window.findChild<QAbstractButton*>(name)) {
        if (!button->isVisible() || !button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    auto* item = window.findChild<QAction*>(name);
    if (!item || !item->isEnabled())
        return false;
    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
        if (QWidget* button = bar->widgetForAction(item); button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    item->trigger();
    return true;
}

// How the first cell is entered.
enum class Entry { Click, F2, DoubleClick };

// A register's two documents, two contracts, and an activity sheet's title with the planned
// and the realized line of its service.
const QStringList documentLines = {
    QStringLiteral("INSERT INTO Docs (setor, grupo, codigo, titulodoc) VALUES "
                   "('Obras', 'Civil', 'A-1', 'Planta baixa'), "
                   "('Obras', 'Civil', 'A-2', 'Corte AA')")};
const QStringList twoContracts = {
    QStringLiteral("DELETE FROM contrato"),
    QStringLiteral("INSERT INTO contrato (nrordem, empresa, ender, cidade, nrcontr, valor, data, "
                   "prazo, ano) VALUES (1, 'Alfa', 'Rua Velha', 'Mariana', 'CT-1', 100, "
                   "'2024-01-02', 30, '2024')"),
    QStringLiteral("INSERT INTO contrato (nrordem, empresa, ender, cidade, nrcontr, valor, data, "
                   "prazo, ano) VALUES (2, 'Gama', 'Rua Nova', 'Sabará', 'CT-2', 200, "
                   "'2024-02-01', 60, '2024')")};
const QStringList activityLines = {
    QStringLiteral("DELETE FROM med"),
    QStringLiteral("INSERT INTO med (Item, \"Serviços\", Un) VALUES ('01', 'Fundações', '_'), "
                   "('01.01', 'Forma', 'P'), ('01.01', 'Forma', 'R')")};

} // namespace

class GridKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void suiteGridsWalkAsWithoutAnEditor();
    void diaryGridsWalkAsWithoutAnEditor();
    void gridsOnAFileWalkAsWithoutAnEditor_data();
    void gridsOnAFileWalkAsWithoutAnEditor();
    void typedValuesLandInTheirFields_data();
    void typedValuesLandInTheirFields();
    void aNewFilesLinesAreTypedCellByCellWithTheArrows_data();
    void aNewFilesLinesAreTypedCellByCellWithTheArrows();
    void typingGoesOnAfterAnotherWindowWasActive_data();
    void typingGoesOnAfterAnotherWindowWasActive();
    void enterKeepsWhatAQuestionWouldDelete_data();
    void enterKeepsWhatAQuestionWouldDelete();
    void typingOnPastTheGridPressesNoButton_data();
    void typingOnPastTheGridPressesNoButton();

  private:
    QString fileFrom(const QString& from, const QString& to, const QStringList& statements);
    QWidget* openOn(const QString& kind, const QString& path);
    QWidget* newFileOn(const QString& kind, const QString& path);

    std::unique_ptr<SuiteFixture> fixture;
};

void GridKeysTest::init()
{
    fixture = std::make_unique<SuiteFixture>(serventa::registerSuiteWindows);
    QVERIFY(fixture->isValid());
    // Long before any contract's due date: no alert shows.
    fixture->suite().clock.now = [] { return QDateTime(QDate(2000, 1, 1), QTime(12, 0)); };
    fixture->prompt().improvise(refused);
}

void GridKeysTest::cleanup()
{
    fixture->windows().closeAll();
    fixture.reset();
}

// A copy of a shipped template (none: the file the window opens on), shaped by the statements;
// empty when it could not be made.
QString GridKeysTest::fileFrom(const QString& from, const QString& to,
                               const QStringList& statements)
{
    const QString path = fixture->folder().path(to);
    if ((!from.isEmpty() && !QFile::copy(fixture->folder().path(from), path)) ||
        !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) ||
        (!statements.isEmpty() && !runSql(path, statements)))
        return {};
    return path;
}

// The window of the kind on the file, opened with its own command ("Gerenciar" after "Abrir"
// on the documents' home page); the contracts window and the register open on their own file.
QWidget* GridKeysTest::openOn(const QString& kind, const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    if (kind == Contracts || kind == Register) {
        fixture->windows().show(kind);
    } else if (kind == DocumentsSheet) {
        fixture->prompt().answerFile(path);
        fixture->windows().show(DocumentsHome);
        auto* home = fixture->windows().loaded<documents::DocumentsHome>(DocumentsHome);
        home->onOpenClicked();
        home->onMainButtonClicked();
    } else {
        fixture->prompt().answerFile(path);
        fixture->windows().show(kind);
        fixture->windows().loaded(kind)->findChild<QAction*>(QStringLiteral("mnuabr"))->trigger();
    }
    QWidget* window = fixture->windows().loaded(kind);
    if (!window || fixture->prompt().pending() > 0)
        return nullptr;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

// The window of the kind, its "Nova" clicked for a new file at the path.
QWidget* GridKeysTest::newFileOn(const QString& kind, const QString& path)
{
    fixture->windows().show(kind);
    QWidget* window = fixture->windows().loaded(kind);
    if (!window)
        return nullptr;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    fixture->prompt().answer(platform::PromptAnswer::Ok);
    fixture->prompt().answerFile(path);
    if (!pressCommand(*window, QStringLiteral("nova")) || fixture->prompt().pending() > 0 ||
        !QFile::exists(path))
        return nullptr;
    return window;
}

// Every grid of every window of the suite, as each window first shows.
void GridKeysTest::suiteGridsWalkAsWithoutAnEditor()
{
    QStringList walked;
    const QStringList faults = registryFaults(fixture->windows(), fixture->prompt(), walked);
    // The contracts window's notes, the suite's notes and the exchange window's measurements.
    report(faults, walked, {Contracts + " TDBGrid3", Notes + " DBGrid1", Exchange + " DBGrid2"});
}

void GridKeysTest::diaryGridsWalkAsWithoutAnEditor()
{
    DiaryFixture diary;
    QVERIFY(diary.isValid());
    diary.start();
    diary.prompt().improvise(refused);
    QStringList walked;
    const QStringList faults = registryFaults(diary.program().windows(), diary.prompt(), walked);
    report(faults, walked, {QStringLiteral("agen DBGrid1")});
}

void GridKeysTest::gridsOnAFileWalkAsWithoutAnEditor_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("quantity") << QuantitySheet << "sistema/medicao.kvt"
                              << "Medições/q.mdb" << sampleMeasurement;
    QTest::newRow("percentage") << PercentageSheet << "sistema/medicaoperc.kvt"
                                << "Medições/p.mdb" << sampleMeasurement;
    QTest::newRow("programming") << Programming << "sistema/programacao.kvt"
                                 << "Programações/p.mdb" << activityLines;
    QTest::newRow("control") << MeasurementControl << "sistema/medic.kvt"
                             << "ControleMedições/c.mdb" << activityLines;
    QTest::newRow("documents") << DocumentsSheet << "Bancos_Dados/000.mdb"
                               << "Morvik/obra.mdb" << documentLines;
    QTest::newRow("contracts") << Contracts << QString() << "Contratos/contratos.mdb"
                               << twoContracts;
}

// The grids with lines in them, merged runs and title rows among them; once the window is
// closed, the file holds the lines it held, each value as it was but those the text was typed
// into.
void GridKeysTest::gridsOnAFileWalkAsWithoutAnEditor()
{
    QFETCH(QString, kind);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, statements);
    const QString path = fileFrom(from, to, statements);
    QWidget* window = openOn(kind, path);
    QVERIFY(window);
    const QMap<QString, QString> before = storedValues(path);
    QStringList walked;
    QStringList faults = windowFaults(*window, fixture->prompt(), kind, walked);
    QVERIFY(fixture->windows().close(kind));
    const QMap<QString, QString> after = storedValues(path);
    QCOMPARE(after.keys(), before.keys());
    // The lines typed into, which their write rules recompute.
    QSet<QString> typedLines;
    for (auto value = after.cbegin(); value != after.cend(); ++value) {
        if (value.value().contains(typed) || value.value().contains(typedAfterLeaving))
            typedLines.insert(value.key().section(u'/', 0, 1));
    }
    // A measurement line the user leaves is computed again: its empty amounts become zeros.
    const auto computedAgain = [&before](const QString& field, const QString& value) {
        return before.value(field) == QStringLiteral("NULL") && value == QStringLiteral("0");
    };
    for (auto value = after.cbegin(); value != after.cend(); ++value) {
        if (value.value() != before.value(value.key()) &&
            !typedLines.contains(value.key().section(u'/', 0, 1)) &&
            !computedAgain(value.key(), value.value()))
            faults << QStringLiteral("%1 holds \"%2\", not \"%3\"")
                          .arg(value.key(), value.value(), before.value(value.key()));
    }
    report(faults, walked, {kind + " TDBGrid1"});
}

void GridKeysTest::typedValuesLandInTheirFields_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<int>("row"); // -1: the new-row line
    QTest::addColumn<int>("column");
    QTest::addColumn<Entry>("entry");
    // Keys in angle brackets, the rest typed.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("stored");

    const QString documents = QStringLiteral(
        "SELECT count(*) || ':' || group_concat(setor || '|' || ifnull(grupo, '') || '|' || "
        "ifnull(codigo, '') || '|' || ifnull(titulodoc, ''), ';') FROM Docs");
    QTest::newRow("documents, Tab from Setor's editor to Número in the new-row line")
        << DocumentsSheet << "Bancos_Dados/000.mdb"
        << "Morvik/obra.mdb" << QStringList() << -1 << 0 << Entry::Click
        << QStringList{"Civil", "<Tab>", "<Tab>", "D-001", "<Tab>", "Planta baixa", "<Enter>"}
        << documents << "1:Civil||D-001|Planta baixa";
    QTest::newRow("documents, Tab from Grupo's editor to Número, not the next line")
        << DocumentsSheet << "Bancos_Dados/000.mdb"
        << "Morvik/obra.mdb" << documentLines << 0 << 1 << Entry::F2
        << QStringList{"<Ctrl+A>", "Estrutura", "<Tab>", "B-1", "<Enter>"} << documents
        << "2:Obras|Estrutura|B-1|Planta baixa;Obras|Civil|A-2|Corte AA";
    // A value-list cell stores the start of a stored name typed, not the name it begins.
    QTest::newRow("documents, a new line's Título the start of a stored title")
        << DocumentsSheet << "Bancos_Dados/000.mdb"
        << "Morvik/obra.mdb" << documentLines << -1 << 0 << Entry::Click
        << QStringList{"Obras", "<Tab>", "Civ", "<Tab>", "A-3", "<Tab>", "Plan", "<Enter>"}
        << documents
        << "3:Obras|Civil|A-1|Planta baixa;Obras|Civil|A-2|Corte AA;Obras|Civ|A-3|Plan";

    const QString lastMeasured =
        QStringLiteral("SELECT count(*) || ':' || (SELECT item || '|' || ifnull(cod, '') || "
                       "'|' || \"serviços\" || '|' || ifnull(un, '') || '|' || "
                       "ifnull(prunit, '') FROM med ORDER BY rowid DESC LIMIT 1) FROM med");
    const QStringList newLine{"2",
                              "<Enter>",
                              "<Right>",
                              "C01",
                              "<Enter>",
                              "<Right>",
                              "Escavação mecânica de valas",
                              "<Enter>",
                              "<Right>",
                              "m3",
                              "<Enter>",
                              "<Right>",
                              "38,47",
                              "<Enter>"};
    QTest::newRow("quantity, a new line by Enter and the arrows, merged Serviços included")
        << QuantitySheet << "sistema/medicao.kvt"
        << "Medições/q.mdb" << sampleMeasurement << -1 << 0 << Entry::Click << newLine
        << lastMeasured << "4:2|C01|Escavação mecânica de valas|m3|38.47";
    QTest::newRow("percentage, a new line by Enter and the arrows")
        << PercentageSheet << "sistema/medicaoperc.kvt"
        << "Medições/p.mdb" << sampleMeasurement << -1 << 0 << Entry::Click << newLine
        << lastMeasured << "4:2|C01|Escavação mecânica de valas|m3|38.47";
    QTest::newRow("quantity, a stored line's merged Serviços retyped, Tab leaving the grid")
        << QuantitySheet << "sistema/medicao.kvt"
        << "Medições/q.mdb" << sampleMeasurement << 2 << 2 << Entry::Click
        << QStringList{"Locação geral", "<Tab>"} << lastMeasured
        << "3:1.2|01.02|Locação geral|m|8.2";
    QTest::newRow("percentage, a stored line's merged Serviços edited in place by F2")
        << PercentageSheet << "sistema/medicaoperc.kvt"
        << "Medições/p.mdb" << sampleMeasurement << 2 << 2 << Entry::F2
        << QStringList{" da obra", "<Enter>"} << lastMeasured
        << "3:1.2|01.02|Locação da obra da obra|m|8.2";
    QTest::newRow("quantity, a stored line's merged Item retyped")
        << QuantitySheet << "sistema/medicao.kvt"
        << "Medições/q.mdb" << sampleMeasurement << 2 << 0 << Entry::Click
        << QStringList{"1.3", "<Enter>"} << lastMeasured << "3:1.3|01.02|Locação da obra|m|8.2";

    QTest::newRow("programming, cells reached by Tab from an editor take typing afresh")
        << Programming << "sistema/programacao.kvt"
        << "Programações/p.mdb" << activityLines << 1 << 1 << Entry::F2
        << QStringList{"<Tab>", "Forma de viga", "<Tab>", "m2", "<Enter>"}
        << "SELECT Item || '|' || \"Serviços\" || '|' || ifnull(um, '') || '|' || Un FROM med "
           "WHERE rowid = 2"
        << "01.01|Forma de viga|m2|P";

    const QString contract =
        QStringLiteral("SELECT count(*) || ':' || group_concat(empresa || '|' || "
                       "ifnull(ender, '') || '|' || ifnull(cidade, '')) FROM contrato");
    const QStringList alfa = twoContracts.mid(0, 2);
    const QString contracts = QStringLiteral("Contratos/contratos.mdb");
    QTest::newRow("contracts, cells reached by Enter and an arrow take typing afresh")
        << Contracts << QString() << contracts << alfa << 0 << 1 << Entry::DoubleClick
        << QStringList{"<Ctrl+A>", "Beta",    "<Enter>",    "<Right>", "Rua Nova",
                       "<Enter>",  "<Right>", "Ouro Preto", "<Enter>"}
        << contract << "1:Beta|Rua Nova|Ouro Preto";
    QTest::newRow("contracts, Tab from Empresa's editor leaves the grid with the edit")
        << Contracts << QString() << contracts << alfa << 0 << 1 << Entry::DoubleClick
        << QStringList{"<Ctrl+A>", "Beta", "<Tab>"} << contract << "1:Beta|Rua Velha|Mariana";
    QTest::newRow("contracts, a double click edits in place")
        << Contracts << QString() << contracts << alfa << 0 << 2 << Entry::DoubleClick
        << QStringList{" 12", "<Enter>"} << contract << "1:Alfa|Rua Velha 12|Mariana";
    QTest::newRow("contracts, Empresa the start of another contract's")
        << Contracts << QString() << contracts << twoContracts << 0 << 1 << Entry::DoubleClick
        << QStringList{"<Ctrl+A>", "Ga", "<Enter>"} << contract
        << "2:Ga|Rua Velha|Mariana,Gama|Rua Nova|Sabará";
    QTest::newRow("contracts, Empresa another contract's in small letters")
        << Contracts << QString() << contracts << twoContracts << 0 << 1 << Entry::DoubleClick
        << QStringList{"<Ctrl+A>", "gama", "<Tab>"} << contract
        << "2:gama|Rua Velha|Mariana,Gama|Rua Nova|Sabará";
}

void GridKeysTest::typedValuesLandInTheirFields()
{
    QFETCH(QString, kind);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, statements);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(Entry, entry);
    QFETCH(QStringList, steps);
    QFETCH(QString, query);
    QFETCH(QString, stored);
    const QString path = fileFrom(from, to, statements);
    QWidget* window = openOn(kind, path);
    QVERIFY(window);
    auto* grid = window->findChild<DataGrid*>(QStringLiteral("TDBGrid1"));
    QVERIFY(grid);
    const qsizetype opening = fixture->prompt().asked().size();
    const int line = row < 0 ? grid->rowCount() : row;
    const QList<Cell> cells = shownCells(*grid, line);
    const auto start = std::find_if(cells.cbegin(), cells.cend(),
                                    [column](const Cell& cell) { return cell.column == column; });
    QVERIFY(start != cells.cend());
    if (entry == Entry::DoubleClick) {
        GridDriver::doubleClickCell(*grid, start->section, line, column);
    } else {
        GridDriver::clickCell(*grid, start->section, line, column);
        if (entry == Entry::F2)
            press(Qt::Key_F2);
    }
    const QMap<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {"<Tab>", {Qt::Key_Tab, Qt::NoModifier}},
        {"<Shift+Tab>", {Qt::Key_Backtab, Qt::ShiftModifier}},
        {"<Enter>", {Qt::Key_Return, Qt::NoModifier}},
        {"<Right>", {Qt::Key_Right, Qt::NoModifier}},
        {"<Ctrl+A>", {Qt::Key_A, Qt::ControlModifier}}};
    for (const QString& step : std::as_const(steps)) {
        if (keys.contains(step))
            QTest::keyClick(QApplication::focusWidget(), keys[step].first, keys[step].second);
        else
            type(step);
    }
    QVERIFY(fixture->windows().close(kind));
    QCOMPARE(querySingle(path, query).toString(), stored);
    QVERIFY2(fixture->prompt().asked().size() == opening,
             qPrintable(fixture->prompt().last().text));
}

void GridKeysTest::aNewFilesLinesAreTypedCellByCellWithTheArrows_data()
{
    QTest::addColumn<QString>("kind");
    // Keys in angle brackets, the rest typed.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("stored");

    const QStringList oneLine{"01.01",           "<Right>", "C1", "<Right>",
                              "Concreto armado", "<Right>", "m3", "<Enter>"};
    QTest::newRow("quantity, a line to the right")
        << QuantitySheet << oneLine << "01.01|C1|Concreto armado|m3";
    QTest::newRow("percentage, a line to the right")
        << PercentageSheet << oneLine << "01.01|C1|Concreto armado|m3";
    // Down leaves the first line for the new-row line below, in the same column; Left goes
    // back along it; Up returns to the first line, whose unit is typed anew.
    QTest::newRow("quantity, two lines by the four arrows")
        << QuantitySheet
        << QStringList{"01.01",   "<Right>", "C1",     "<Right>", "Concreto armado", "<Right>",
                       "m3",      "<Down>",  "kg",     "<Left>",  "Aço CA-50",       "<Left>",
                       "C2",      "<Left>",  "01.02",  "<Up>",    "<Right>",         "<Right>",
                       "<Right>", "m²",      "<Enter>"}
        << "01.01|C1|Concreto armado|m²;01.02|C2|Aço CA-50|kg";
}

// A user enters a new file's lines cell by cell, each value followed by an arrow to the next
// cell, and leaves with the window's close box: each value is in its own field.
void GridKeysTest::aNewFilesLinesAreTypedCellByCellWithTheArrows()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, steps);
    QFETCH(QString, stored);
    const QString path = fixture->folder().path(QStringLiteral("Medições/nova.mdb"));
    QWidget* window = newFileOn(kind, path);
    QVERIFY(window);
    auto* grid = window->findChild<DataGrid*>(QStringLiteral("TDBGrid1"));
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 0);
    const QList<Cell> cells = shownCells(*grid, 0);
    // "Item", the first column.
    const auto item = std::find_if(cells.cbegin(), cells.cend(),
                                   [](const Cell& cell) { return cell.column == 0; });
    QVERIFY(item != cells.cend());
    GridDriver::clickCell(*grid, item->section, 0, item->column);
    const QMap<QString, Qt::Key> keys = {{"<Enter>", Qt::Key_Return},
                                         {"<Left>", Qt::Key_Left},
                                         {"<Right>", Qt::Key_Right},
                                         {"<Up>", Qt::Key_Up},
                                         {"<Down>", Qt::Key_Down}};
    for (const QString& step : std::as_const(steps)) {
        if (keys.contains(step))
            press(keys[step]);
        else
            type(step);
    }
    const qsizetype asked = fixture->prompt().asked().size();
    QVERIFY(window->close());
    QVERIFY(!fixture->windows().loaded(kind));
    QCOMPARE(fixture->prompt().asked().size(), asked);
    const QString lines =
        QStringLiteral("SELECT group_concat(ifnull(item, '') || '|' || ifnull(cod, '') || '|' || "
                       "ifnull(\"serviços\", '') || '|' || ifnull(un, ''), ';') FROM "
                       "(SELECT * FROM med ORDER BY rowid)");
    QCOMPARE(querySingle(path, lines).toString(), stored);
}

void GridKeysTest::typingGoesOnAfterAnotherWindowWasActive_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("query");
    const QString services = QStringLiteral("SELECT \"Serviços\" FROM med WHERE rowid = 2");
    QTest::newRow("control, Serviços")
        << MeasurementControl << "sistema/medic.kvt"
        << "ControleMedições/c.mdb" << activityLines << QString() << 1 << 2 << services;
    QTest::newRow("programming, Serviços")
        << Programming << "sistema/programacao.kvt"
        << "Programações/p.mdb" << activityLines << QString() << 1 << 2 << services;
    QTest::newRow("contracts, Empresa")
        << Contracts << QString() << "Contratos/contratos.mdb" << twoContracts.mid(0, 2)
        << "&Cadastro" << 0 << 1 << "SELECT empresa FROM contrato";
}

// Another window taking the activation (a message of another program, a click elsewhere) while
// the user types into a cell, and giving it back: the keys that follow go on in the same text.
void GridKeysTest::typingGoesOnAfterAnotherWindowWasActive()
{
    QFETCH(QString, kind);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, statements);
    QFETCH(QString, page);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, query);
    const QString path = fileFrom(from, to, statements);
    QWidget* window = openOn(kind, path);
    QVERIFY(window);
    QVERIFY(page.isEmpty() || clickPage(*window, page));
    auto* grid = window->findChild<DataGrid*>(QStringLiteral("TDBGrid1"));
    QVERIFY(grid);
    const QList<Cell> cells = shownCells(*grid, row);
    const auto start = std::find_if(cells.cbegin(), cells.cend(),
                                    [column](const Cell& cell) { return cell.column == column; });
    QVERIFY(start != cells.cend());
    GridDriver::clickCell(*grid, start->section, row, column);
    type(QStringLiteral("Forma de "));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    type(QStringLiteral("viga"));
    press(Qt::Key_Return);
    QVERIFY(fixture->windows().close(kind));
    QCOMPARE(querySingle(path, query).toString(), QStringLiteral("Forma de viga"));
}

void GridKeysTest::enterKeepsWhatAQuestionWouldDelete_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("stored");

    const QString contracts = QStringLiteral("Contratos/contratos.mdb");
    const QStringList records =
        twoContracts +
        QStringList{QStringLiteral("INSERT INTO adt (nrcontr, empresa, nr, valor, pr) VALUES "
                                   "('CT-1', 'Alfa', '1', 250, 10)"),
                    QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, valor) VALUES "
                                   "('CT-1', 'Alfa', '1', 40)")};
    QTest::newRow("contracts, Deletar on Cadastro")
        << Contracts << QString() << contracts << records << "&Cadastro"
        << "Command14"
        << " Excluir a anotação?"
        << "SELECT group_concat(empresa) FROM contrato"
        << "Alfa,Gama";
    QTest::newRow("contracts, Deletar on Aditamentos")
        << Contracts << QString() << contracts << records << "Aditamento&s"
        << "Command17"
        << " Excluir a anotação?"
        << "SELECT count(*) FROM adt"
        << "1";
    QTest::newRow("contracts, Deletar on Medições")
        << Contracts << QString() << contracts << records << "&Medições"
        << "Command3"
        << " Excluir a medição Alfa?"
        << "SELECT count(*) FROM med"
        << "1";
    QTest::newRow("register, Apaga")
        << Register << QString() << contracts
        << QStringList{QStringLiteral("INSERT INTO Cadastro (C1, C2) VALUES ('1', 'Alfa')")}
        << QString() << "Command4"
        << " Excluir a anotação?"
        << "SELECT group_concat(C2) FROM Cadastro"
        << "Alfa";
    QTest::newRow("documents, Del") << DocumentsSheet << "Bancos_Dados/000.mdb"
                                    << "Morvik/obra.mdb" << documentLines << QString() << "Command7"
                                    << " Excluir a anotação?"
                                    << "SELECT group_concat(codigo) FROM Docs"
                                    << "A-1,A-2";
    const QString services = QStringLiteral("SELECT group_concat(\"serviços\", '|') FROM med");
    QTest::newRow("quantity, Excluir linha")
        << QuantitySheet << "sistema/medicao.kvt"
        << "Medições/q.mdb" << sampleMeasurement << QString() << "exclue"
        << " Excluir o Serviço SERVIÇOS PRELIMINARES?" << services
        << "SERVIÇOS PRELIMINARES|Limpeza do terreno|Locação da obra";
    const QString activities = QStringLiteral(
        "SELECT group_concat(Item || ' ' || \"Serviços\" || ' ' || Un, '|') FROM med");
    QTest::newRow("programming, - Título")
        << Programming << "sistema/programacao.kvt"
        << "Programações/p.mdb" << activityLines << QString() << "excluirlinha"
        << " Excluir o Serviço Fundações (_)?" << activities
        << "01 Fundações _|01.01 Forma P|01.01 Forma R";
    QTest::newRow("programming, - Serviço")
        << Programming << "sistema/programacao.kvt"
        << "Programações/p.mdb" << activityLines << QString() << "excluirpr"
        << " Excluir as anotações do Item 01?\r\nSerá excluída 1 linha." << activities
        << "01 Fundações _|01.01 Forma P|01.01 Forma R";
    QTest::newRow("control, - Título")
        << MeasurementControl << "sistema/medic.kvt"
        << "ControleMedições/c.mdb" << activityLines << QString() << "excluirlinha"
        << " Excluir o Serviço Fundações (_)?" << activities
        << "01 Fundações _|01.01 Forma P|01.01 Forma R";
}

// The question of a command that deletes data, answered with Enter on its first line: the data
// stays in the file.
void GridKeysTest::enterKeepsWhatAQuestionWouldDelete()
{
    QFETCH(QString, kind);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, statements);
    QFETCH(QString, page);
    QFETCH(QString, command);
    QFETCH(QString, question);
    QFETCH(QString, query);
    QFETCH(QString, stored);
    const QString path = fileFrom(from, to, statements);
    QWidget* window = openOn(kind, path);
    QVERIFY(window);
    QVERIFY(page.isEmpty() || clickPage(*window, page));
    fixture->prompt().improvise(enterAnswer);
    const qsizetype opening = fixture->prompt().asked().size();
    QVERIFY(pressCommand(*window, command));
    QCOMPARE(fixture->prompt().asked().size(), opening + 1);
    QCOMPARE(fixture->prompt().last().text, question);
    QVERIFY(fixture->windows().close(kind));
    QCOMPARE(querySingle(path, query).toString(), stored);
}

void GridKeysTest::typingOnPastTheGridPressesNoButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("quantity") << QuantitySheet;
    QTest::newRow("percentage") << PercentageSheet;
}

// A measurement sheet typed into as a spreadsheet, Tab after each value: each Tab goes on from
// cell to cell, never to a toolbar button that the next space would press.
void GridKeysTest::typingOnPastTheGridPressesNoButton()
{
    QFETCH(QString, kind);
    QWidget* window = newFileOn(kind, fixture->folder().path(QStringLiteral("Medições/nova.mdb")));
    QVERIFY(window);
    auto* grid = window->findChild<DataGrid*>(QStringLiteral("TDBGrid1"));
    QVERIFY(grid);
    const qsizetype asked = fixture->prompt().asked().size();
    const QList<Cell> cells = shownCells(*grid, 0);
    QVERIFY(!cells.isEmpty());
    GridDriver::clickCell(*grid, cells.first().section, 0, cells.first().column);
    const ButtonWatch buttons(*window);
    for (const QString& value : QStringList{"1.1", "A-01", "Escavacao manual", "Ab Cd"}) {
        type(value);
        press(Qt::Key_Tab);
    }
    const QStringList pressed = buttons.faults(QString());
    QVERIFY2(pressed.isEmpty(), qPrintable(pressed.join(u',')));
    QVERIFY2(fixture->prompt().asked().size() == asked, qPrintable(fixture->prompt().last().text));
}

} // namespace tst_grid_keys

SERVENTA_TEST_WIDGETS_MAIN(tst_grid_keys, GridKeysTest)
#include "tst_grid_keys.moc"
