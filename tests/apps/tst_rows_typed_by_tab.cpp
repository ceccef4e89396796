#include "GridDriver.h"
#include "ProgramsOnFiles.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace tst_rows_typed_by_tab {

using platform::grid::DataGrid;
using platform::grid::GridColumn;
using namespace runfiles;

namespace {

// The data files of a program's folder, each with its values keyed "table/rowid/field".
using Files = QMap<QString, QMap<QString, QString>>;

Files storedFiles(const QStringList& paths)
{
    Files files;
    for (const QString& path : paths)
        files.insert(path, storedValues(path));
    return files;
}

// What a column takes, as its user reads it: a date, a number, or any text.
enum class Kind { Text, Number, Date };

// The field's declared type in the file, as the engine gives it affinity.
Kind declaredKind(const QString& declared)
{
    const QString type = declared.toUpper();
    if (type.startsWith(QLatin1String("DATE")))
        return Kind::Date;
    const bool text = type.isEmpty() || type.contains(QLatin1String("CHAR")) ||
                      type.contains(QLatin1String("TEXT")) || type.contains(QLatin1String("CLOB"));
    return text ? Kind::Text : Kind::Number;
}

// The declared types of the fields of the first table, of the files, that holds every field
// the grid's columns show; empty when none does.
QHash<QString, Kind> fieldKinds(const DataGrid& grid, const QStringList& paths)
{
    QStringList wanted;
    for (int column = 0; column < grid.columnCount(); ++column)
        if (!grid.column(column).dataField.isEmpty())
            wanted << grid.column(column).dataField.toLower();
    const QString connection = QStringLiteral("tst_rows_typed_by_tab");
    QHash<QString, Kind> found;
    for (const QString& path : paths) {
        {
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            file.setDatabaseName(path);
            for (const QString& table : file.open() ? file.tables() : QStringList()) {
                QSqlQuery fields(file);
                fields.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
                QHash<QString, Kind> kinds;
                while (fields.next())
                    kinds.insert(fields.value(1).toString().toLower(),
                                 declaredKind(fields.value(2).toString()));
                if (std::all_of(wanted.cbegin(), wanted.cend(),
                                [&](const QString& field) { return kinds.contains(field); })) {
                    found = kinds;
                    break;
                }
            }
        }
        QSqlDatabase::removeDatabase(connection);
        if (!found.isEmpty())
            break;
    }
    return found;
}

Kind kindOf(const GridColumn& column, const QHash<QString, Kind>& fields)
{
    const Kind declared = fields.value(column.dataField.toLower(), Kind::Text);
    const QString format = column.numberFormat.toLower();
    if (declared == Kind::Date || column.holds == GridColumn::Holds::Date ||
        format.contains(QLatin1String("date")) || format.contains(QLatin1String("dd")))
        return Kind::Date;
    if (declared == Kind::Number || !format.isEmpty() ||
        column.holds != GridColumn::Holds::Anything)
        return Kind::Number;
    return Kind::Text;
}

// A value of its own for each column, of the kind the column takes.
QString valueFor(Kind kind, int column)
{
    switch (kind) {
    case Kind::Number:
        return QString::number(100 + column);
    case Kind::Date:
        return QStringLiteral("%1/03/2024").arg(1 + column % 28, 2, 10, QLatin1Char('0'));
    default:
        return QStringLiteral("Qx%1").arg(column);
    }
}

// Whether a stored value is the value typed, as the file keeps it: the text, the number or the
// date.
bool holdsTyped(const QString& stored, const QString& typed, Kind kind)
{
    if (stored == typed)
        return true;
    bool isNumber = false;
    const double number = stored.toDouble(&isNumber);
    if (kind == Kind::Number)
        return isNumber && number == typed.toDouble();
    if (kind == Kind::Date)
        return stored.startsWith(
            QDate::fromString(typed, QStringLiteral("dd/MM/yyyy")).toString(Qt::ISODate));
    return false;
}

void type(const QString& text)
{
    for (const QChar key : text)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
}

// The grids a user types rows into: shown, editable, over a file that holds records.
QList<DataGrid*> editableGrids(QWidget& window)
{
    QList<DataGrid*> grids;
    for (DataGrid* grid : window.findChildren<DataGrid*>())
        if (grid->isVisible() && !grid->isReadOnly() && grid->rowCount() > 0)
            grids << grid;
    return grids;
}

// The editable grids of the window on each of its pages in turn, as the user clicks them; the
// page that shows each is clicked when the grid is asked for.
class GridsOfWindow {
  public:
    explicit GridsOfWindow(QWidget& window) : window(window) {}

    // The grid of that place in the window's order, its page shown; none past the last.
    DataGrid* at(int place)
    {
        QList<DataGrid*> grids = editableGrids(window);
        if (place < grids.size())
            return grids.at(place);
        int counted = int(grids.size());
        for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
            for (int page = 0; pages->isVisible() && page < pages->count(); ++page) {
                if (!pages->isTabEnabled(page) || page == pages->currentIndex())
                    continue;
                QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                                  pages->tabBar()->tabRect(page).center());
                grids = editableGrids(window);
                if (place < counted + grids.size())
                    return grids.at(place - counted);
                counted += int(grids.size());
            }
        }
        return nullptr;
    }

  private:
    QWidget& window;
};

struct Typed {
    QString field;
    QString caption;
    QString value;
    Kind kind;
    bool taken; // an editor opened on the cell and took the text
};

bool insideGrid(const DataGrid& grid)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && grid.isAncestorOf(focused);
}

bool editorOpen(const DataGrid& grid)
{
    const QWidget* focused = QApplication::focusWidget();
    return insideGrid(grid) && !qobject_cast<const QTableView*>(focused);
}

// A line typed cell by cell, each value followed by Tab: the new-row line where the grid has one,
// its first line otherwise. Each Tab keeps the focus in the grid.
QList<Typed> typeLine(DataGrid& grid, const QHash<QString, Kind>& fields, QStringList& faults,
                      const QString& name)
{
    const int line = grid.allowAddNew() ? grid.rowCount() : 0;
    const QList<GridCell> cells = GridDriver::walkedCells(grid);
    QList<Typed> typed;
    if (cells.isEmpty())
        return typed;
    GridDriver::clickCell(grid, cells.first().section, line, cells.first().column);
    for (const GridCell& cell : cells) {
        const GridColumn& column = grid.column(cell.column);
        if (column.presentation != GridColumn::Presentation::CheckBox &&
            !grid.isColumnLocked(cell.column, cell.section)) {
            const Kind kind = kindOf(column, fields);
            const QString value = valueFor(kind, cell.column);
            type(value);
            typed << Typed{column.dataField, column.caption, value, kind, editorOpen(grid)};
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (!insideGrid(grid)) {
            faults << QStringLiteral("%1: Tab from column %2 leaves the grid for %3")
                          .arg(name, column.caption,
                               QApplication::focusWidget()
                                   ? QApplication::focusWidget()->objectName()
                                   : QStringLiteral("nothing"));
            break;
        }
    }
    return typed;
}

// What the typed line did to the files: every change in the grid's own table, every typed value
// in its own column's field and in no other, each text an editor took found there.
QStringList changeFaults(const QList<Typed>& typed, const Files& before, const Files& after,
                         const QString& name)
{
    QStringList faults;
    QString tableChanged;
    QSet<QString> landed;
    for (auto file = after.cbegin(); file != after.cend(); ++file) {
        const QMap<QString, QString>& was = before.value(file.key());
        for (auto value = file->cbegin(); value != file->cend(); ++value) {
            if (was.value(value.key()) == value.value() && was.contains(value.key()))
                continue;
            const QStringList key = value.key().split(u'/');
            const QString table = file.key() + u':' + key.first();
            if (tableChanged.isEmpty())
                tableChanged = table;
            if (table != tableChanged)
                faults << QStringLiteral("%1: %2 changed besides %3")
                              .arg(name, value.key(), tableChanged);
            for (const Typed& one : typed) {
                if (!holdsTyped(value.value(), one.value, one.kind))
                    continue;
                if (one.field.compare(key.last(), Qt::CaseInsensitive))
                    faults << QStringLiteral("%1: \"%2\", typed under %3, is in %4")
                                  .arg(name, one.value, one.caption, value.key());
                else
                    landed << one.value;
            }
        }
        for (auto value = was.cbegin(); value != was.cend(); ++value)
            if (!file->contains(value.key()))
                faults << QStringLiteral("%1: %2 went").arg(name, value.key());
    }
    for (const Typed& one : typed)
        if (one.taken && one.kind == Kind::Text && !landed.contains(one.value))
            faults << QStringLiteral("%1: \"%2\", typed under %3, is not in the file")
                          .arg(name, one.value, one.caption);
    if (tableChanged.isEmpty())
        faults << name + QStringLiteral(": the line typed is not in the file");
    return faults;
}

} // namespace

// A user who types a line into a grid, value after value and Tab after each, as into a
// spreadsheet: every grid a user types into, in every window of both programs on a file that
// holds records, found as the window shows them. Tab walks the cells and never leaves the grid,
// and the file read afterwards holds each value in its own column's field, nothing typed in
// another, and nothing changed outside the grid's table: no header, no other record.
class RowsTypedByTabTest : public QObject {
    Q_OBJECT

  private slots:
    void aLineTypedByTabFillsItsOwnCells_data();
    void aLineTypedByTabFillsItsOwnCells();
};

void RowsTypedByTabTest::aLineTypedByTabFillsItsOwnCells_data()
{
    addWindowRows();
}

void RowsTypedByTabTest::aLineTypedByTabFillsItsOwnCells()
{
    QFETCH(QString, program);
    const bool inDiary = program == QLatin1String("diary");
    QFETCH(QString, window);
    QStringList faults;
    int typedGrids = 0;
    for (int place = 0;; ++place) {
        std::unique_ptr<SuiteRun> suite;
        std::unique_ptr<DiaryRun> diary;
        QStringList paths;
        if (inDiary) {
            diary = std::make_unique<DiaryRun>(QList<FileOfKind>{});
            QVERIFY(diary->isValid());
            const QDir root(diary->root());
            for (const QString& file : {agendaFile, QStringLiteral("Diário de obra/modelosd.mdb")})
                paths << root.filePath(QStringLiteral("Serventa2/") + file);
        } else {
            const QList<FileOfKind> files = filesWithRecords();
            suite = std::make_unique<SuiteRun>(files);
            QVERIFY(suite->isValid());
            for (const FileOfKind& file : files)
                paths << suite->path(file.path);
        }
        ScriptedPrompt& prompt = inDiary ? diary->prompt() : suite->prompt();
        prompt.improvise(ScriptedPrompt::okToEveryMessage);
        QWidget* shown = inDiary ? diary->show(window) : suite->show(window);
        if (!shown)
            break;
        QApplication::setActiveWindow(shown);
        QVERIFY(QTest::qWaitForWindowActive(shown));
        DataGrid* grid = GridsOfWindow(*shown).at(place);
        if (!grid)
            break;
        const QString name = window + u' ' + grid->objectName();
        const QHash<QString, Kind> fields = fieldKinds(*grid, paths);
        const Files before = storedFiles(paths);
        const qsizetype asked = prompt.asked().size();
        const QList<Typed> typed = typeLine(*grid, fields, faults, name);
        if (inDiary)
            diary->end();
        else
            suite->end();
        for (qsizetype box = asked; box < prompt.asked().size(); ++box)
            faults << QStringLiteral("%1: asks \"%2\"").arg(name, prompt.asked().at(box).text);
        // A line of check boxes alone (a column chooser's) is ticked, not typed.
        if (typed.isEmpty())
            continue;
        faults << changeFaults(typed, before, storedFiles(paths), name);
        qInfo().noquote() << name << typed.size() << "values typed";
        ++typedGrids;
    }
    for (const QString& fault : std::as_const(faults))
        qInfo().noquote() << fault;
    QCOMPARE(faults.size(), 0);
    if (typedGrids == 0)
        QSKIP("the window shows no grid a user types into");
}

} // namespace tst_rows_typed_by_tab

SERVENTA_TEST_WIDGETS_MAIN(tst_rows_typed_by_tab, RowsTypedByTabTest)
#include "tst_rows_typed_by_tab.moc"
