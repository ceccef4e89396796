#pragma once

#include <QWidget>

class QTableView;

namespace platform::grid {

class DataGrid;

// The column footers of one section, kept under their columns as they move and scroll.
class GridFooter : public QWidget {
    Q_OBJECT
  public:
    GridFooter(DataGrid* grid, int section, QTableView* table, QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    DataGrid* grid;
    int section;
    QTableView* table;
};

} // namespace platform::grid
