#pragma once

#include "measurement_control/ChartGeneration.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

#include <array>

namespace measurement_control {

// The chart data: rows of a period caption ("Período") and two amounts ("P" and "R"), held in
// memory for the life of the chart window, shown by its grid and drawn by its chart. A row
// added empty stays without values until something is written into it.
class ChartDataStore : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { PeriodColumn, PlannedColumn, RealizedColumn };

    explicit ChartDataStore(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The period as text; an amount only as a number, typed in the user's number format.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Appends an empty row; returns its number.
    int appendEmptyRow();
    // Writes `written` over the rows from `first` on, appending past the last row, with one
    // change announced for the rows overwritten and one for those added.
    void writeRows(int first, const QList<ChartRow>& written);

  private:
    using Row = std::array<QVariant, 3>;
    bool holdsCell(const QModelIndex& index) const;
    QList<Row> rows;
};

} // namespace measurement_control
