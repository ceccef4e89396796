#pragma once

#include "sheets/ActivityRows.h"
#include "sheets/EdgeFit.h"
#include "sheets/SheetWindow.h"
#include "shell/TipCycler.h"

#include <QMap>
#include <QRect>
#include <functional>
#include <optional>

class QGroupBox;
class QPushButton;
class QToolBar;

namespace platform::db {
class DataControl;
class RowValues;
} // namespace platform::db
namespace shell {
struct Suite;
}

namespace sheets {

class ActivityRowOperations;

// Where the controls every activity sheet has stand, in twips, and what the tips box shows at
// load.
struct ActivitySheetLayout {
    int stripWidth; // SSTransition1
    QRect toolbar;  // Toolbar1
    QRect tips;     // Text27
    int tipsPointSize;
    QString tipsText;
    int headerLeft; // Frame3
    QRect notes;    // Text5
    int notesPointSize;
    QRect entryArea;   // Frame1
    QRect optionsArea; // Frame2
    int rowHeightLeft; // SSCommand3, with SSCommand4 beside it
    QString tallerTip;
    QString shorterTip;
};

// What makes one activity sheet differ from the other inside the frame.
struct ActivitySheetParameters {
    QString kind;    // the window's given name and registry kind
    QString caption; // the window title
    // The header dialog's registry kind: "&Cabeçalho da planilha" shows it; it closes, writing
    // its boxes, before the sheet changes file or closes.
    QString headerDialogKind;
    shell::FileKind fileKind;
    QString numberLabel; // over the box Text41(0)
    QString sortOrder;   // the rows' table listed by "Ordenar"
    // When the file session reads the rows in `sortOrder` as the sheet enters a file.
    shell::FileSession::OrderedOn sortedOn;
    QMap<int, QString> tips;
    int tipsReset;
    ActivityRowParameters rows;
    ActivitySheetLayout layout;
    // "Por &atividades": the rows' kind field and the title of the empty-view message.
    QString kindField;
    QString rowViewsTitle;
};

// The window both activity sheets (the programming and the control sheet) are built on: the
// data controls Data1 (rows), Data2 (header row) and Data4 (column row) on one file session, the
// strip with the toolbar Toolbar1, the tips box and its hidden counters, the header frame Frame3
// with its boxes and date button, the notes box, the entry area Frame1 with its row toolbar
// Toolbar2 and row operations, and the options frame Frame2 with the edit-mode and row-height
// buttons. A sheet adds its grid, menus and own controls, then calls finishFrame().
class ActivitySheetFrame : public SheetWindow {
    Q_OBJECT
  public:
    ~ActivitySheetFrame() override;

    void relayout() final { layOut(); }

  protected:
    ActivitySheetFrame(shell::Suite& suite, ActivitySheetParameters parameters,
                       QWidget* parent = nullptr);

    // Once the sheet has its grid, menus and toolbar buttons: the file session's controls and
    // hooks, and the commands every activity sheet shares.
    void finishFrame();
    // The rows' write rule: an activity's planned and realized rows written together,
    // `recompute` on each row about to be written, and "Registro atualizado." in the tips box
    // once the row is written.
    void setRowRule(std::function<void(platform::db::RowValues& row)> recompute);

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    virtual void layOutControls() = 0;
    virtual void onActivated() = 0;
    virtual void onNewClicked() = 0;
    virtual void onOpenClicked() = 0;
    // Before "Atualizar" writes the header row.
    virtual void beforeHeaderUpdate() {}
    // Before new, open and save as let the bound file go.
    virtual void onFileLeaving() {}
    // After new and open have bound a file.
    virtual void onFileEntered();

    // The header boxes, the tips box and the frames in the colours of the themed row boxes and
    // window: the end of every activity sheet's load.
    void colourFrameControls();
    // The file commands, the date and mode buttons and the row operations, once a file is bound.
    void enableFileCommands();
    void playTransition();

    shell::Suite& suite;
    platform::db::DataControl* visibilityControl; // Data4

    QGroupBox* entryArea;       // Frame1
    QToolBar* rowToolbar;       // Toolbar2
    QList<QWidget*> rowBoxes;   // Text1, Text6, Text7, Combo1, SSCheck4
    QList<QWidget*> entryBoxes; // Text10, Text9, Text8, Combo2, SSCheck5
    QGroupBox* optionsArea;     // Frame2
    QPushButton* modeButton;    // SSCommand2
    ActivityRowOperations* rowOperations = nullptr;

  private:
    void buildStrip();
    void buildHeaderFrame();
    void buildEntryArea();
    void buildOptionsArea();
    // The sheet's own layout, then the header's and the options' controls kept inside them.
    void layOut();
    void onToolbarClicked(const QString& key);
    void onRowToolbarClicked(const QString& key);

    ActivitySheetParameters parameters;
    shell::TipCycler tipCycler;
    std::optional<EdgeFit> edgeFit;
    QFont modeButtonFont; // the mode button's own, made smaller where its captions need it
};

} // namespace sheets
