#pragma once

#include <QAbstractTableModel>

namespace platform::grid {

class GridModel;

// The grid's columns and their headings without its rows: what a section out of view holds.
// Its headings keep their columns' order, widths and hidden state, and its tables' sideways
// scroll, while no row costs the section anything as rows come and go.
class DataGridHeadings : public QAbstractTableModel {
    Q_OBJECT
  public:
    DataGridHeadings(const GridModel* rows, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int column, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    void followColumns();

    const GridModel* rows;
    int columns = 0; // as last announced to the sections
};

} // namespace platform::grid
