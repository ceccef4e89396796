#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}

namespace sheets {

class SheetView;

// What makes one sheet's column chooser: its given name, the table of the sheet's file holding
// its one row, the row's field and the caption of each sheet column in column order from the
// first column the row drives, each column's home section, the sheet while it is loaded, and its
// sizes in twips.
struct ColumnChooserSetup {
    QString kind;
    QString visibilityTable;
    QStringList fields;
    QStringList captions;
    std::function<int(int column)> homeSection;
    std::function<SheetView*()> loadedSheet;
    int width = 0;
    int columnWidth = 0;
    int firstColumn = 0; // the sheet column the first field drives
};

// The column chooser of a sheet: the one visibility row of the file the sheet has open, a check
// box per sheet column. Loading binds it to that file; closing shows or hides each sheet column
// in its home section by the row's value (a tick not yet written included, an empty value
// leaving the column as it is) and writes the row back. A chooser whose sheet has closed applies
// nothing.
class ColumnChooser : public QWidget {
    Q_OBJECT
  public:
    explicit ColumnChooser(ColumnChooserSetup setup, QWidget* parent = nullptr);

    platform::grid::DataGrid& grid() const { return *chooserGrid; } // TDBGrid1

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void bindToSheetFile();
    void applyToSheet();
    void fitHeadings();
    void fitColumns();

    ColumnChooserSetup setup;
    platform::db::DataControl* visibility; // Data1
    platform::grid::DataGrid* chooserGrid; // TDBGrid1
};

} // namespace sheets
