#pragma once

#include "sheets/TitleEditMode.h"
#include "sheets/TitleLock.h"
#include "sheets/TitleMerge.h"

#include <QObject>

class QAbstractButton;

namespace sheets {

class RowHeightStep;

// What an activity sheet gives its title components: the grid and its columns, the options
// frame's buttons (the edit mode, the row heights, the lock option) and the header row.
struct TitleRowSetup {
    platform::grid::DataGrid* grid;
    TitleColumns titles;
    TitleLockColumns lock;
    QAbstractButton* modeButton;  // SSCommand2
    QAbstractButton* tallerRows;  // SSCommand3
    QAbstractButton* shorterRows; // SSCommand4
    QAbstractButton* lockOption;  // SSCheck3
    platform::db::DataControl* header;
    QString modeField;
    ActivityRowOperations* rowOperations;
    QString messageTitle;
    bool titleBands = false; // title rows drawn as a band that hides their text
};

// The title rows of an activity sheet, kept readable and protected as the user works in the
// grid: the title columns merged (lifted around edits made in direct mode), the title lock run
// on every click, edit and key, the edit mode and the row heights on their buttons, and where the
// sheet asks for it (the programming sheet) title rows drawn as a band. Made once the sheet's own
// row styles are set: a band is drawn over them.
class TitleRowOptions : public QObject {
    Q_OBJECT
  public:
    TitleRowOptions(TitleRowSetup setup, QObject* parent);

    bool isDirectMode() const; // any caption but box entry mode's
    void mergeAll();           // the full set merged, as at load and by the weekend options
    RowHeightStep& rowHeights() const { return *heights; }

  private:
    void merge(MergeSet set, bool merged);
    void lock();

    TitleRowSetup setup;
    RowHeightStep* heights;
    bool doubleClicking = false; // until the button comes up
};

} // namespace sheets
