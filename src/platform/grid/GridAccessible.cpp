#include "platform/grid/GridAccessible.h"

#include "platform/grid/SectionView.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>
#include <QWindow>

#include <unordered_map>

namespace platform::grid::accessibility {

// Cells of rows out of view kept beyond those of the rows shown, so that a reader going back
// and forth near the view finds the same cells.
constexpr size_t spareCells = 256;
// The cells last asked for stay, whatever their row: a reader still holds them (a cell it reads
// while it asks for the cell's headings).
constexpr quint64 recentCells = 64;

class RowsAccess;

// A cell, a column heading (row -1) or a row marker (column -1) of a section's table. It reads
// its text and place from the view each time it is asked. The table's interface deletes its
// cells before it goes, so a cell holds it directly.
class CellAccess : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    CellAccess(RowsAccess* table, QTableView* view, int row, int column)
        : view(view), row(row), column(column), owner(table)
    {
    }

    bool isValid() const override
    {
        return view && view->model() && row < view->model()->rowCount() &&
               column < view->model()->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view ? view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface && row >= 0 && column >= 0
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override
    {
        return view && view->selectionModel() && view->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return column; }
    int rowIndex() const override { return row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    const QPointer<QTableView> view;
    const int row;
    const int column;

  private:
    QModelIndex index() const
    {
        return view && view->model() ? view->model()->index(row, column) : QModelIndex();
    }

    RowsAccess* const owner;
};

// A section's table. Its children are numbered as Qt's table views number them in the events
// they send: the corner, the column headings, then each row's marker and cells.
class RowsAccess : public QAccessibleObject, public QAccessibleTableInterface {
  public:
    explicit RowsAccess(QTableView* view) : QAccessibleObject(view) {}
    ~RowsAccess() override { forgetChildren(); }
    RowsAccess(const RowsAccess&) = delete;
    RowsAccess& operator=(const RowsAccess&) = delete;

    QTableView* view() const { return static_cast<QTableView*>(object()); }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(view()->parent());
    }
    QAccessibleInterface* child(int index) const override
    {
        const int width = columnCount() + 1;
        if (index <= 0 || index >= childCount())
            return nullptr; // the corner is none
        return placeChild(index / width - 1, index % width - 1);
    }
    int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* cell = dynamic_cast<const CellAccess*>(child);
        if (!cell || cell->view != view())
            return -1;
        return (cell->row + 1) * (columnCount() + 1) + cell->column + 1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? placeChild(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? placeChild(current.row(), current.column()) : nullptr;
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Description ? view()->accessibleDescription()
                                                : view()->accessibleName();
    }
    QRect rect() const override
    {
        return view()->isVisible() ? QRect(view()->mapToGlobal(QPoint(0, 0)), view()->size())
                                   : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.focused = view()->hasFocus();
        state.invisible = !view()->isVisible();
        return state;
    }
    QWindow* window() const override { return view()->window()->windowHandle(); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        return placeChild(row, column);
    }
    QString columnDescription(int column) const override
    {
        return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override
    {
        return model() ? model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    int columnCount() const override { return model() ? model()->columnCount() : 0; }
    int rowCount() const override { return model() ? model()->rowCount() : 0; }
    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selectedIndexes())
            cells.append(placeChild(index.row(), index.column()));
        return cells;
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        if (const QItemSelectionModel* selection = view()->selectionModel())
            for (const QModelIndex& index : selection->selectedColumns())
                columns.append(index.column());
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (const QItemSelectionModel* selection = view()->selectionModel())
            for (const QModelIndex& index : selection->selectedRows())
                rows.append(index.row());
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        return view()->selectionModel() && view()->selectionModel()->isColumnSelected(column);
    }
    bool isRowSelected(int row) const override
    {
        return view()->selectionModel() && view()->selectionModel()->isRowSelected(row);
    }
    // The grid moves its current cell and selects no rows or columns.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Cells know their row and column, which rows coming and going change: they all go, and
    // the reader asks for those it shows anew.
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            forgetChildren();
    }

    // The cell, heading or row marker at a place, made and registered on first asking.
    QAccessibleInterface* placeChild(int row, int column) const
    {
        ++asks;
        const quint64 key = placeKey(row, column);
        if (const auto known = children.find(key); known != children.end()) {
            known->second.lastAsked = asks;
            return known->second.cell;
        }
        // The cells are this table's children, handed out as the table's own.
        auto* made = new CellAccess(const_cast<RowsAccess*>(this), view(), row, column);
        children.emplace(key, Kept{made, QAccessible::registerAccessibleInterface(made), asks});
        keepBounded();
        return made;
    }

  private:
    static quint64 placeKey(int row, int column)
    {
        return (quint64(quint32(row + 1)) << 32) | quint32(column + 1);
    }
    static int rowOf(quint64 key) { return int(key >> 32) - 1; }

    const QAbstractItemModel* model() const { return view()->model(); }
    QModelIndexList selectedIndexes() const
    {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes()
                                        : QModelIndexList();
    }

    // Past the cells of the rows shown and the spare ones, those of rows out of view go, but
    // for the recent ones. The rows shown are looked up only once the cells kept outgrow the
    // room the view last had, and then every cell that goes goes in one pass.
    void keepBounded() const
    {
        if (children.size() <= sweepAbove)
            return;
        const int first = view()->rowAt(0);
        int last = first < 0 ? -1 : view()->rowAt(std::max(view()->viewport()->height() - 1, 0));
        if (first >= 0 && last < 0)
            last = rowCount() - 1;
        const size_t shown = size_t(std::max(last - first + 1, 0) + 1) * size_t(columnCount() + 1);
        sweepAbove = shown + spareCells;
        if (children.size() <= sweepAbove)
            return;
        for (auto child = children.begin(); child != children.end();) {
            const int row = rowOf(child->first);
            if (asks - child->second.lastAsked >= recentCells && row >= 0 &&
                (row < first || row > last)) {
                QAccessible::deleteAccessibleInterface(child->second.id);
                child = children.erase(child);
            } else {
                ++child;
            }
        }
    }

    void forgetChildren() const
    {
        for (const auto& child : children)
            QAccessible::deleteAccessibleInterface(child.second.id);
        children.clear();
    }

    struct Kept {
        CellAccess* cell;
        QAccessible::Id id;
        quint64 lastAsked; // the count of asks when it was last asked for
    };
    mutable std::unordered_map<quint64, Kept> children;
    mutable quint64 asks = 0;
    mutable size_t sweepAbove = spareCells; // the cells the view last had room for, and spare
};

QAccessibleInterface* CellAccess::parent() const
{
    return owner;
}

QString CellAccess::text(QAccessible::Text kind) const
{
    if (!view || !view->model() || kind != QAccessible::Name)
        return QString();
    if (row < 0)
        return view->model()->headerData(column, Qt::Horizontal).toString();
    if (column < 0)
        return QString::number(row + 1);
    return index().data(Qt::DisplayRole).toString();
}

// Where a widget's top left corner is on the screen: its place in its window, then the window's
// on the screen. Qt's own mapping from the widget itself builds a transform through every
// widget above it, which a reader pays for each cell it reads.
QPoint screenOrigin(const QWidget& widget)
{
    const QWidget* window = widget.window();
    return window->mapToGlobal(widget.mapTo(window, QPoint(0, 0)));
}

QRect CellAccess::rect() const
{
    if (!view)
        return QRect();
    if (row < 0 || column < 0) {
        const QHeaderView* header = row < 0 ? view->horizontalHeader() : view->verticalHeader();
        const int section = row < 0 ? column : row;
        if (header->isHidden())
            return QRect();
        const QRect place = row < 0 ? QRect(header->sectionViewportPosition(section), 0,
                                            header->sectionSize(section), header->height())
                                    : QRect(0, header->sectionViewportPosition(section),
                                            header->width(), header->sectionSize(section));
        return place.translated(screenOrigin(*header->viewport()));
    }
    const QRect cell = view->visualRect(index());
    return cell.isValid() ? cell.translated(screenOrigin(*view->viewport())) : QRect();
}

QAccessible::Role CellAccess::role() const
{
    if (row < 0)
        return QAccessible::ColumnHeader;
    return column < 0 ? QAccessible::RowHeader : QAccessible::Cell;
}

QAccessible::State CellAccess::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    if (row < 0 || column < 0)
        return state;
    const QModelIndex cell = index();
    state.invisible = !view->viewport()->rect().intersects(view->visualRect(cell));
    state.focusable = true;
    state.focused = cell == view->currentIndex() && view->hasFocus();
    state.editable = cell.flags().testFlag(Qt::ItemIsEditable);
    if (cell.flags().testFlag(Qt::ItemIsUserCheckable)) {
        state.checkable = true;
        state.checked = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    return state;
}

QList<QAccessibleInterface*> CellAccess::columnHeaderCells() const
{
    return {owner->placeChild(-1, column)};
}

QList<QAccessibleInterface*> CellAccess::rowHeaderCells() const
{
    return {owner->placeChild(row, -1)};
}

// The rows of a grid's sections; every other table keeps Qt's own interface.
QAccessibleInterface* rowsAccessFor(const QString& className, QObject* object)
{
    auto* view = qobject_cast<QTableView*>(object);
    if (className != QLatin1String("QTableView") || !view ||
        !qobject_cast<SectionView*>(view->parent()))
        return nullptr;
    return new RowsAccess(view);
}

} // namespace platform::grid::accessibility

namespace platform::grid {

void installGridAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&accessibility::rowsAccessFor);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace platform::grid
