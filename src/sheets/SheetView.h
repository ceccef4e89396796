#pragma once

#include <QList>
#include <QString>

class QAction;
class QLineEdit;
class QMainWindow;
class QPlainTextEdit;

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}
namespace shell {
class FileSession;
}

namespace sheets {

// What the pieces every sheet shares use of a sheet window: its grid over its rows, its header
// row and boxes, its named menu and toolbar items, its tips and sort boxes, its file session and
// the hooks where the sheets differ. Each sheet window implements it.
class SheetView {
  public:
    virtual ~SheetView() = default;

    virtual QMainWindow& window() = 0;
    virtual platform::grid::DataGrid& grid() const = 0;
    virtual platform::db::DataControl& items() const = 0;  // the rows the grid shows
    virtual platform::db::DataControl& header() const = 0; // the file's one header row
    virtual const QList<QLineEdit*>& headerBoxes() const = 0;
    // A menu item or toolbar button by its given name; a name the sheet lacks is a fault.
    virtual QAction& item(const QString& name) const = 0;
    virtual QPlainTextEdit& tipsBox() const = 0;
    virtual QLineEdit& tipCounter() const = 0;
    virtual QLineEdit& sortBox() const = 0;
    virtual shell::FileSession& fileSession() = 0;

    // The window's resize handling, run again after a command has laid the grid out anew.
    virtual void relayout() = 0;
    // Every command that binds a file ends with these two: the file-open state, then the windows
    // that apply the file's own settings to the sheet.
    virtual void enterFileOpenState() = 0;
    virtual void applyFileSettings() = 0;
    // A sheet loaded afresh on a copy it has just made (a save as, a backup) enters this state
    // in place of the file-open state; most sheets make no difference.
    virtual void enterCopiedFileState() { enterFileOpenState(); }
};

} // namespace sheets
