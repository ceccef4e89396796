#pragma once

#include "platform/grid/GridColumn.h"
#include "platform/locale/DisplayFormat.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <optional>

namespace platform::grid {

class RecordModel;

// The grid's own view of its data model: one column per grid column, bound by field name,
// values shown by the column's format, typed text read back into numbers and dates, and the
// new-row line under the last row while the grid allows adding rows.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Role { ValueRole = Qt::UserRole + 1 }; // the value as stored

    explicit GridModel(QObject* parent = nullptr);

    void setSource(QAbstractItemModel* source);
    QAbstractItemModel* source() const { return sourceModel.data(); }
    RecordModel* records() const; // the source when it keeps its own current record

    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return gridColumns; }
    // Whether the column shows figures: it holds money, quantities, shares, dates or typed
    // figures, or its format shows numbers.
    bool showsFigures(int column) const;
    // Columns' headings, by column, announced as one change of the columns they span; false,
    // changing nothing, when a column is one the grid lacks.
    bool setColumnCaptions(const QMap<int, QString>& captions);

    void setAllowAddNew(bool allow);
    bool allowAddNew() const { return addNewLine; }
    int recordCount() const; // rows of the source, without the new-row line
    bool isAddNewRow(int row) const { return addNewLine && row == recordCount(); }

    // While the source inserts or removes rows; the views' current cell shifts with them.
    bool isChangingRows() const { return changingRows; }

    // The rows the last reset brought with values not shown before it (RecordModel::
    // rowsNewAtReset()); nothing when every row is to be taken as new, as after a reset of the
    // columns or of a model that cannot tell.
    const std::optional<std::vector<int>>& rowsNewAtReset() const { return newAtReset; }

    int editedRow() const { return edited; } // a row edited through the grid and not yet written
    void setEditedRow(int row) { edited = row; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  signals:
    void rowStarted(int row); // the user's first entry in the new-row line made this row

  private:
    bool holds(const QModelIndex& index) const;
    void mapFields();
    QVariant storedValue(int row, int column) const;
    QVariant valueToStore(int row, int column, const QVariant& value, int role) const;
    int startRow();
    void connectSource();
    void beginSourceReset();
    // `newRows` as the source's rowsNewAtReset() gives them; taken only when the columns bind
    // the same fields afterwards.
    void endSourceReset(std::optional<std::vector<int>> newRows = std::nullopt);

    QPointer<QAbstractItemModel> sourceModel;
    std::vector<GridColumn> gridColumns;
    std::vector<DisplayFormat> formats;      // per grid column, read once from its number format
    std::vector<int> sourceColumns;          // per grid column; -1 when its field is absent
    std::optional<QStringList> mappedFields; // the source's fields sourceColumns matches
    bool addNewLine = false;
    bool startingRow = false; // the user's entry in the new-row line is adding its row
    bool appendShifted = false;
    bool changingRows = false;
    int edited = -1;
    std::optional<std::vector<int>> newAtReset;
};

} // namespace platform::grid
