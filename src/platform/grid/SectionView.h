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
//
// A section is built without the grid's model: attaching a table and its headers to a model
// costs more than building them, and a window builds grids that its first view does not show.
// The grid attaches its sections when one first shows or is first reached through the parts
// below, so whatever reads a section's rows finds them there.
class SectionView : public QWidget {
    Q_OBJECT
  public:
    SectionView(DataGrid* grid, int section, QWidget* parent = nullptr);

    // The parts that show the rows; each attaches the grid's sections first.
    QTableView* table() const;
    GridHeader* heading() const;
    GridHeader* recordSelectors() const;
    GridFooter* footer() const;

    QLabel* caption() const { return captionLabel; }
    GridDelegate* delegate() const { return cellDelegate; }

    // Work that reads no rows (connecting to the table's signals, scroll bars, focus, repaints)
    // reaches the table as built, attached or not.
    QTableView* tableAsBuilt() const { return view; }
    bool isAttached() const { return attached; }
    void attach(GridModel* model, QItemSelectionModel* selection);
    void setRowHeight(int pixels);
    void updateParts();

    // Colours, fonts and sizes after a change of the grid's look.
    void applyLook();

  signals:
    void resized();

  protected:
    void showEvent(QShowEvent* event) override;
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
    bool attached = false;
};

} // namespace platform::grid
