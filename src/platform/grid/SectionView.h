#pragma once

#include <QWidget>

class QAbstractItemModel;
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
// Once the grid is first shown or reached, each section holds the grid's columns, and its rows
// only while it can be seen: a vertical header keeps an entry per row, which every change of
// the row count moves and sums again in each section holding them. A section reached through
// the parts below takes the rows too, so whatever reads a section's rows finds them there.
class SectionView : public QWidget {
    Q_OBJECT
  public:
    SectionView(DataGrid* grid, int section, QWidget* parent = nullptr);

    // The parts that show the rows; each gives this section the rows first.
    QTableView* table() const;
    GridHeader* heading() const;
    GridHeader* recordSelectors() const;
    GridFooter* footer() const;

    QLabel* caption() const { return captionLabel; }
    GridDelegate* delegate() const { return cellDelegate; }

    // Work that reads no rows (connecting to the table's signals, scroll bars, focus, repaints)
    // reaches the table as built, attached or not.
    QTableView* tableAsBuilt() const { return view; }
    GridFooter* footerAsBuilt() const { return footerBar; }
    // The table with the grid's columns (its headings, widths and sideways scroll), whether it
    // holds the rows or not.
    QTableView* tableWithColumns() const;
    bool isAttached() const { return attached; }
    // The rows come with the grid's shared current cell; the table scrolls to nothing as it takes
    // them (the grid puts it where the other sections are).
    void attach(GridModel* model, QItemSelectionModel* selection);
    // Back to the columns alone.
    void detach(QAbstractItemModel* headings);
    // Whether the current cell moved since the section last held the rows (or ever).
    bool missedCurrentMove() const { return currentMissed; }
    void noteCurrentMove();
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
    int sectionIndex;
    bool attached = false;
    bool currentMissed = true;
};

} // namespace platform::grid
