#pragma once

#include "sheets/ActivityRows.h"

#include <QMap>
#include <QObject>

#include <functional>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}

namespace sheets {

// The controls of an activity sheet's entry area that the row operations drive.
struct ActivityRowControls {
    platform::db::DataControl* rows;   // the sheet's rows
    platform::db::DataControl* header; // the file's header row, written with "Atualizar"
    platform::grid::DataGrid* grid;
    QAbstractButton* modeButton; // SSCommand2, whose caption names the entry mode
    QMap<int, QAction*> buttons; // Toolbar2's buttons by position
    QList<QWidget*> rowBoxes;    // bound to the current row
    QList<QWidget*> entryBoxes;  // in their places while an entry is under way
    QLineEdit* itemEntry;        // Text10
    QLineEdit* serviceEntry;     // Text9
    QLineEdit* unitEntry;        // Text8
    QComboBox* kindEntry;        // Combo2
    QCheckBox* flagEntry;        // SSCheck5
    QComboBox* kindRowBox;       // Combo1
};

// The row toolbar of an activity sheet: adds activity pairs and title rows (appended in one
// transaction, then put where reading the rows again would show them), deletes the current row
// or the rows of its item, and turns the bound row boxes' update mode on and off. Nothing
// happens while no file is bound.
class ActivityRowOperations : public QObject {
  public:
    ActivityRowOperations(ActivityRowControls controls, ActivityRowParameters parameters,
                          QObject* parent);

    // A click on the button with `key`; false when no effects step follows (update mode was
    // just entered).
    bool click(const QString& key);
    // A file was bound: "Incluir" released, the adding buttons off until an entry or a change
    // of mode, the deleting ones following the rows.
    void fileBound();
    // Every change of the current row: the deleting buttons follow whether the sheet has rows.
    void followRows();
    // The edit-mode button changed modes: direct mode frees the adding and deleting buttons and
    // holds "Incluir"; box entry mode frees "Incluir" and holds the four while the sheet has rows.
    void entryModeSwitched(EntryMode entryMode);
    // A click in the grid: the boxes bound to the current row in place of the entry boxes.
    void gridClicked();

  private:
    void AddActivityPair();
    void AddTitleRow();
    void StartRowEntry();
    void DeleteCurrentRow();
    void DeleteItemRows();
    bool ToggleRowUpdate();
    bool append(const Insertion& insertion, bool pair);
    EntryBoxes typedEntry() const;
    EntryMode mode() const;
    void apply(RowEvent event);
    void show();

    ActivityRowControls controls;
    ActivityRowParameters parameters;
    RowToolbarState state;
};

} // namespace sheets
