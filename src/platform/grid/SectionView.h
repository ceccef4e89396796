#pragma once

#include <QWidget>

class QItemSelectionModel;
class QModelIndex;
class QLabel;
class QTableView;

namespace platform::grid {

class DataGrid;
class GridDelegate;
class GridFooter;
class GridHeader;
class GridModel;

// One section of a grid: its caption, a table of the grid's rows showing the section's columns,
// and the column footers. The sections of a grid share one model and one current cell.
class SectionView : public QWidget {
    Q_OBJECT
  public:
    SectionView(DataGrid* grid, int section, GridModel* model, QItemSelectionModel* selection,
                QWidget* parent = nullptr);

    QTableView* table() const { return view; }
    GridHeader* heading() const { return columnHeader; }
    GridHeader* recordSelectors() const { return rowHeader; }
    GridFooter* footer() const { return footerBar; }
    QLabel* caption() const { return captionLabel; }
    GridDelegate* delegate() const { return cellDelegate; }

    // Colours, fonts and sizes after a change of the grid's look.
    void applyLook();

  signals:
    void resized();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void openDropDown(const QModelIndex& index);

    QLabel* captionLabel;
    QTableView* view;
    GridHeader* columnHeader;
    GridHeader* rowHeader;
    GridFooter* footerBar;
    GridDelegate* cellDelegate;
    DataGrid* grid;
};

} // namespace platform::grid
