// Times a screen reader walking the control sheet on a file of 1,952 activities (--activities N;
// 196 title rows and 3,904 planned and realized rows, 4,100 in all, 18 periods; 19520 makes
// 40,992): every cell of every column group read through the accessibility interface of its
// table, as a reader reads a table (its rows and columns, each cell's name, state and place, its
// column heading and row marker), beside its floor, the same read done directly on bare Qt tables
// of the same sizes: each cell's text formatted here as the sheet shows it from the same rows,
// read in the shown order by the SQLite C library before the runs as the sheet read them when it
// opened the file, its state, its place on the screen and its headings' texts; then
// the current cell moved down every row of the description, the reader reading the cell it lands
// on and the repaint it posts, each move timed apart, which has no floor.
#include "ActivityFile.h"
#include "BenchRun.h"
#include "FloorText.h"
#include "GridDriver.h"
#include "SuiteFixture.h"
#include "files/ControlFile.h"
#include "measurement_control/AmountFormats.h"
#include "measurement_control/ControlSheet.h"
#include "measurement_control/ControlWindows.h"
#include "platform/grid/DataGrid.h"
#include "shell/WindowKinds.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

namespace file = files::controlFile;
using platform::grid::DataGrid;

// The grid columns each column group shows, in order.
QList<QList<int>> shownColumns(const DataGrid& grid)
{
    QList<QList<int>> groups;
    for (int section = 0; section < grid.sectionCount(); ++section) {
        QList<int>& columns = groups.emplace_back();
        for (int column = 0; column < grid.columnCount(); ++column)
            if (grid.isColumnVisible(column, section))
                columns.append(column);
    }
    return groups;
}

// The texts a walk read, kept as their count and a digest of them in order: a walk that kept
// every text would hold more than the sheet it reads.
struct TextsRead {
    qint64 count = 0;
    size_t digest = 0;

    void add(const QString& text)
    {
        ++count;
        digest = digest * 1000003 ^ qHash(text);
    }
    bool operator==(const TextsRead&) const = default;
};

// What a reader takes of one cell: its name, state and place, and the names of its column
// heading and row marker; the cell's name goes into `texts`.
void readCell(QAccessibleInterface& cell, TextsRead& texts)
{
    texts.add(cell.text(QAccessible::Name));
    cell.state();
    cell.rect();
    QAccessibleTableCellInterface* place = cell.tableCellInterface();
    for (QAccessibleInterface* heading : place->columnHeaderCells() + place->rowHeaderCells())
        heading->text(QAccessible::Name);
}

// Every cell of every column group, row by row, through the tables' accessibility interfaces.
TextsRead readEveryCell(DataGrid& grid, const QList<QList<int>>& groups)
{
    TextsRead texts;
    for (int section = 0; section < groups.size(); ++section) {
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(GridDriver::sectionTable(grid, section))
                ->tableInterface();
        const int rows = table->rowCount();
        for (int row = 0; row < rows; ++row)
            for (const int column : groups[section])
                readCell(*table->cellAt(row, column), texts);
    }
    return texts;
}

// How a column shows a value, written here: money grouped the Brazilian way with two decimals,
// quantities grouped with the decimals they have, texts as stored, the check box no text.
class ShownText {
  public:
    enum class Form { Text, Money, Quantity, Nothing };
    explicit ShownText(Form form) : form(form) {}

    QString operator()(const QVariant& value) const
    {
        if (form == Form::Nothing || value.isNull())
            return {};
        const bool number =
            value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong;
        if (form == Form::Text || !number)
            return value.toString();
        if (form == Form::Money)
            return locale.toString(value.toDouble(), 'f', 2);
        QString digits = locale.toString(value.toDouble(), 'f', 10);
        while (digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.endsWith(locale.decimalPoint()))
            digits.chop(1);
        return digits;
    }

  private:
    Form form;
    QLocale locale;
};

ShownText::Form formOf(const platform::grid::GridColumn& column)
{
    using Form = ShownText::Form;
    if (column.presentation == platform::grid::GridColumn::Presentation::CheckBox)
        return Form::Nothing;
    if (column.numberFormat == measurement_control::moneyFormat)
        return Form::Money;
    return column.numberFormat == measurement_control::quantityFormat ? Form::Quantity : Form::Text;
}

// The sheet's rows read in the order shown by the SQLite C library before the runs, as the window
// read them when it opened the file, each value in its stored type, and shown as a bare table
// model of Qt shows them: a column group's cells, each text made when it is asked for as the
// sheet shows it, its headings the grid's captions.
class HeldCells : public QAbstractTableModel {
  public:
    struct Cell {
        int field; // -1: the column is bound to no field
        ShownText shown;
        QString heading;
    };
    HeldCells(const std::vector<QVariantList>& rows, QList<Cell> cells, bool newRowLine)
        : rows(rows), cells(std::move(cells)), newRowLine(newRowLine)
    {
    }
    int rowCount(const QModelIndex& = {}) const override
    {
        return int(rows.size()) + (newRowLine ? 1 : 0);
    }
    int columnCount(const QModelIndex& = {}) const override { return int(cells.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const Cell& cell = cells[index.column()];
        if (role != Qt::DisplayRole || cell.field < 0 || index.row() >= int(rows.size()))
            return {};
        return cell.shown(rows[index.row()][cell.field]);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return cells[section].heading;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

  private:
    const std::vector<QVariantList>& rows;
    QList<Cell> cells;
    bool newRowLine;
};

// The floor: every cell of every column group read as the reader reads it, done directly on
// bare Qt tables of the same sizes over the rows held (HeldCells): the cell's text, its state
// (out of view, focused, editable), its place on the screen, and the texts of its column heading
// and row marker; no accessibility interface is made.
class CellReadFloor {
  public:
    CellReadFloor(const QString& path, DataGrid& grid, const QList<QList<int>>& groups)
    {
        sqlite3* connection = nullptr;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK ||
            !bench::installFoldingText(connection) ||
            sqlite3_prepare_v2(connection,
                               "SELECT rowid, * FROM med ORDER BY Item COLLATE FOLDED, Un COLLATE "
                               "FOLDED, rowid",
                               -1, &statement, nullptr) != SQLITE_OK) {
            std::printf("floor: %s\n", sqlite3_errmsg(connection));
            std::exit(1);
        }
        window.resize(grid.window()->size());
        for (int section = 0; section < groups.size(); ++section) {
            QList<HeldCells::Cell> cells;
            for (const int column : groups[section])
                cells.append({fieldOf(statement, grid.column(column).dataField),
                              ShownText(formOf(grid.column(column))), grid.column(column).caption});
            auto* model = new HeldCells(rows, cells, grid.allowAddNew());
            models.emplace_back(model);
            const QTableView* shown = GridDriver::sectionTable(grid, section);
            auto* view = new QTableView(&window);
            view->setModel(model);
            view->setGeometry(QRect(shown->mapTo(grid.window(), QPoint(0, 0)), shown->size()));
            view->verticalHeader()->setDefaultSectionSize(
                shown->verticalHeader()->defaultSectionSize());
            for (int column = 0; column < groups[section].size(); ++column)
                view->setColumnWidth(column, shown->columnWidth(groups[section][column]));
            views.append(view);
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QVariantList& row = rows.emplace_back();
            for (int field = 0; field < sqlite3_column_count(statement); ++field)
                row.append(valueOf(statement, field));
        }
        sqlite3_finalize(statement);
        sqlite3_close(connection);
        window.show();
    }

    // The texts group by group, row by row, as the walk reads them.
    TextsRead read() const
    {
        TextsRead texts;
        for (const QTableView* view : views) {
            const QAbstractItemModel& model = *view->model();
            const QWidget& viewport = *view->viewport();
            for (int row = 0; row < model.rowCount(); ++row) {
                for (int column = 0; column < model.columnCount(); ++column) {
                    const QModelIndex cell = model.index(row, column);
                    texts.add(cell.data().toString());
                    const QRect place = view->visualRect(cell);
                    QAccessible::State state;
                    state.invisible = !viewport.rect().intersects(place);
                    state.focused = cell == view->currentIndex() && view->hasFocus();
                    state.editable = cell.flags().testFlag(Qt::ItemIsEditable);
                    places += place.translated(viewport.mapToGlobal(QPoint(0, 0))).width() +
                              int(state.invisible);
                    headings += model.headerData(column, Qt::Horizontal).toString().size() +
                                QString::number(row + 1).size();
                }
            }
        }
        return texts;
    }

  private:
    static int fieldOf(sqlite3_stmt* statement, const QString& name)
    {
        for (int field = 0; field < sqlite3_column_count(statement); ++field)
            if (name.compare(QString::fromUtf8(sqlite3_column_name(statement, field)),
                             Qt::CaseInsensitive) == 0)
                return field;
        return -1;
    }
    static QVariant valueOf(sqlite3_stmt* statement, int field)
    {
        switch (sqlite3_column_type(statement, field)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(statement, field));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, field);
        default:
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, field)),
                sqlite3_column_bytes(statement, field));
        }
    }

    std::vector<QVariantList> rows;
    std::vector<std::unique_ptr<HeldCells>> models;
    QWidget window;
    QList<QTableView*> views;
    // What the read took of the places and headings, kept so that none of it is left out.
    mutable qint64 places = 0;
    mutable qint64 headings = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const bench::Sizes sizes(argc, argv, {{"activities", 1952}});
    const int activityCount = sizes["activities"];
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    SuiteFixture fixture(measurement_control::registerControlWindows);
    ProgramFolderFixture& folder = fixture.folder();
    const QString path = folder.path(QStringLiteral("ControleMedições/grande.mdb"));
    if (!fixture.isValid() || !bench::makeControlFile(folder, path, activityCount)) {
        std::fprintf(stderr, "could not make the control file\n");
        return 1;
    }
    const bench::MemoryPeak openPeak;
    platform::WindowRegistry& windows = fixture.windows();
    windows.show(shell::kinds::MeasurementControl);
    auto* sheet =
        windows.loaded<measurement_control::ControlSheet>(shell::kinds::MeasurementControl);
    sheet->fileSession().bindFile(path);
    sheet->enterFileOpenState();
    sheet->applyFileSettings();
    QApplication::processEvents();
    QAccessible::setActive(true); // as a screen reader running does

    DataGrid& grid = sheet->grid();
    const QList<QList<int>> groups = shownColumns(grid);
    TextsRead read;
    // Every group holds the rows before the walk, as one in view does: the rows a group takes as
    // it comes into view are the grid's work, not the reader's.
    for (int section = 0; section < grid.sectionCount(); ++section)
        GridDriver::sectionTable(grid, section);
    const double sheetMemory = openPeak.heldMegabytes();
    const bench::MemoryPeak walkPeak;
    const bench::Timing reading = bench::medianOf([&] { read = readEveryCell(grid, groups); });
    const double walkMemory = walkPeak.megabytes();
    const CellReadFloor floor(path, grid, groups);
    TextsRead made;
    const bench::Timing readingFloor = bench::medianOf([&] { made = floor.read(); });

    QAccessibleInterface* rows =
        QAccessible::queryAccessibleInterface(GridDriver::sectionTable(grid, 0));
    // Each move with the events it posts handled (the repaint of the cells it leaves and lands
    // on), as a user walking down by the arrow key pays them at every row.
    TextsRead landed;
    std::vector<double> moves;
    for (int row = 0; row < grid.rowCount(); ++row)
        moves.push_back(bench::measure([&] {
                            grid.setCurrentCell(row, file::services);
                            readCell(*rows->focusChild(), landed);
                            QApplication::processEvents();
                        }).cpuMs);

    std::printf("control sheet on %d activities (%d rows, %lld cells read), median of %d runs\n",
                activityCount, grid.rowCount(), qlonglong(read.count), bench::runs);
    bench::printStep("read every cell through the accessibility interface", reading, readingFloor,
                     read == made ? QString() : QStringLiteral("(the floor's texts differ!)"));
    std::printf("memory the window holds with the file open  %7.1f MB (file %.1f MB, %.1f x); "
                "the walk takes %.1f MB more\n",
                sheetMemory, bench::fileMegabytes(path), sheetMemory / bench::fileMegabytes(path),
                walkMemory);
    bench::printStep("the current cell down a row, read", bench::spreadOf(moves),
                     QStringLiteral("(no floor; aim a frame, 16.7 ms)"));
    windows.closeAll();
    bench::printUsage(path);
    return 0;
}
