#pragma once

#include "measurement/SheetMode.h"

#include <QWidget>

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}
namespace shell {
struct Suite;
}

namespace measurement {

// The column chooser of one sheet (exib for the quantity sheet, exib2 for the percentage
// sheet): the one row of table exibb of the file the sheet has open, a check box per sheet
// column. Loading binds it to that file; closing shows or hides each sheet column in its home
// section by the row's value (a tick not yet written included, an empty value leaving the
// column as it is) and writes the row back. A chooser whose sheet has closed applies nothing.
class ColumnChooser : public QWidget {
    Q_OBJECT
  public:
    ColumnChooser(shell::Suite& suite, SheetMode mode, QWidget* parent = nullptr);

    platform::grid::DataGrid& grid() const { return *chooserGrid; } // TDBGrid1

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    void Form_Unload();

    shell::Suite& suite;
    SheetMode sheetMode;
    platform::db::DataControl* visibility; // Data1, table exibb
    platform::grid::DataGrid* chooserGrid; // TDBGrid1
};

} // namespace measurement
