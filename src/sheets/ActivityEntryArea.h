#pragma once

#include "sheets/ActivityRowOperations.h"

#include <QList>

class QAbstractButton;
class QGroupBox;
class QToolBar;
class QWidget;

namespace sheets {

class SheetFrame;

// The entry area of an activity sheet, "   Lançamento das atividades   " (Frame1): the row
// toolbar Toolbar2 with its eight buttons, the row boxes bound to the current row (Text1, Text6,
// Text7, Combo1, SSCheck4) and, on their places under the same labels, the unbound entry boxes
// (Text10, Text9, Text8, Combo2, SSCheck5). The caller places the frame.
struct ActivityEntryArea {
    QGroupBox* frame;
    QToolBar* toolbar;
    QList<QWidget*> rowBoxes;
    QList<QWidget*> entryBoxes;
};
ActivityEntryArea buildActivityEntryArea(QWidget* parent, SheetFrame& sheetFrame,
                                         platform::db::DataControl* rows);

// What the row operations drive in the area, with the sheet's rows, header row, grid and
// edit-mode button.
ActivityRowControls activityRowControls(const ActivityEntryArea& area,
                                        platform::db::DataControl* rows,
                                        platform::db::DataControl* header,
                                        platform::grid::DataGrid* grid,
                                        QAbstractButton* modeButton);

} // namespace sheets
