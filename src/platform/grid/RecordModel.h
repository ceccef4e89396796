#pragma once

#include <QAbstractTableModel>

#include <optional>
#include <vector>

namespace platform::grid {

// A table model over a record set that keeps a current record and writes edited records
// itself. A grid on such a model follows its current record and asks it to write the row the
// user leaves; on any other model the grid keeps the current row on its own.
class RecordModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    virtual int currentRecord() const = 0; // -1 when there is none
    virtual void moveToRecord(int row) = 0;
    virtual bool writeRecord() = 0; // the pending edit of the current record, if any
    virtual int addRecord() = 0;    // a new pending record at the end, made current; its row
    virtual bool isRecordEdited() const = 0; // the current record has a pending edit
    // The pending edit of the current record given up; a new record goes, and the record
    // current before it returns.
    virtual void cancelRecord() = 0;
    // The heading a grid shows over a field, for the messages of the writes it refuses; a
    // model whose writes refuse no value has no use for it.
    virtual void nameField(const QString& /*field*/, const QString& /*caption*/) {}
    // For a grid answering mendRequested(): true to the first view of the records that asks.
    virtual bool takeMend() { return false; }
    // The rows the last reset brought with values the model did not hold before it, for a view
    // that measures what it shows (none for a reset that only put rows in another order or
    // left some out); nothing when every row is to be taken as new.
    virtual std::optional<std::vector<int>> rowsNewAtReset() const { return std::nullopt; }

  signals:
    // Also after rows were inserted or removed, and after a reset.
    void currentRecordChanged(int row);
    // The current record is about to be written, whatever causes the write: a grid commits
    // its open cell editor and runs its row-update notification now.
    void aboutToWriteRecord();
    // The user stays to put right the value of `field` of the current record that a write
    // refused, and no box showing it took the focus: a grid showing the field may (takeMend()).
    void mendRequested(const QString& field);
};

} // namespace platform::grid
