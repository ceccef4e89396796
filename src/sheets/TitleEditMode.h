#pragma once

#include "sheets/TitleMerge.h"

#include <QString>

class QAbstractButton;

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}

namespace sheets {

class ActivityRowOperations;

// What the edit-mode button of an activity sheet works on.
struct TitleEditModeControls {
    QAbstractButton* modeButton; // SSCommand2, whose caption is the mode
    platform::grid::DataGrid* grid;
    TitleColumns titles;
    platform::db::DataControl* header; // the file's header row, keeping the caption
    QString modeField;                 // of the header row
    ActivityRowOperations* rowOperations;
    QString messageTitle;
};

inline const QString directModeCaption = QStringLiteral("Bloquear títulos da planilha");
QString directModeMessage();

// A click of the edit-mode button. From box entry mode: the message, the title columns
// unlocked, the adding and deleting buttons free and "Incluir" held, the direct mode's caption;
// nothing is written. From any other caption: back to box entry mode when it was direct mode,
// then the caption is kept in the header row. Without a file it does nothing.
void switchTitleEditMode(const TitleEditModeControls& controls);

} // namespace sheets
