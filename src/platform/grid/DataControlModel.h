#pragma once

#include "platform/grid/RecordModel.h"

namespace platform::db {
class DataControl;
}

namespace platform::grid {

// The rows of a data control as a table model: one column per field, edits written into the
// control's current row (it moves there first), the control's current row as the current
// record. Several models, and so several grids, may share one control.
class DataControlModel : public RecordModel {
    Q_OBJECT
  public:
    explicit DataControlModel(db::DataControl* control, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    int currentRecord() const override;
    void moveToRecord(int row) override;
    bool writeRecord() override;
    int addRecord() override;
    bool isRecordEdited() const override;
    void cancelRecord() override;
    void nameField(const QString& field, const QString& caption) override;
    bool takeMend() override;
    std::optional<std::vector<int>> rowsNewAtReset() const override;

  private:
    bool holds(const QModelIndex& index) const;
    void rowChanged(int row);

    db::DataControl* control;
};

} // namespace platform::grid
