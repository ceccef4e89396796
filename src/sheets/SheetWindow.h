#pragma once

#include "sheets/SheetFrame.h"
#include "sheets/SheetView.h"
#include "shell/FileSession.h"

#include <QMainWindow>

class QFrame;
class QRect;
class QPushButton;
class QToolBar;

namespace sheets {

// The window every sheet stands on: its data controls Data1 (rows) and Data2 (the header row) on
// one file session, its menus, toolbar buttons and header boxes kept by name, and the controls
// every sheet has: the strip SSTransition1 with the toolbar Toolbar1, the tips box Text27 and
// its hidden counters Text4 and Text28, the header frame Frame3 with its boxes and date button
// SSCommand1, and the notes box Text5. It answers SheetView's questions on them; each sheet
// builds these controls, its own grid and what else it has, and fills in where it differs.
class SheetWindow : public QMainWindow, public SheetView {
    Q_OBJECT
  public:
    ~SheetWindow() override;

    QMainWindow& window() final { return *this; }
    platform::db::DataControl& items() const final { return *itemControl; }    // Data1, med
    platform::db::DataControl& header() const final { return *headerControl; } // Data2, Dados
    const QList<QLineEdit*>& headerBoxes() const final { return boxes; }
    QAction& item(const QString& name) const final { return frame.item(name); }
    QPlainTextEdit& tipsBox() const final { return *tips; }
    QLineEdit& tipCounter() const final { return *tipCount; }
    QLineEdit& sortBox() const final { return *sortState; }
    shell::FileSession& fileSession() final { return session; }

  protected:
    SheetWindow(shell::FileKind fileKind, QWidget* parent);

    // Where the focus goes as the sheet opens and after a command that changed its rows: the
    // record is a row of the grid, whose current cell takes the typing; the header and notes
    // boxes are another record's.
    virtual QWidget* typingHome();

    // The notes box at `twips`, in Verdana of `pointSize`, on the header row's `field`.
    void buildNotesBox(const QRect& twips, int pointSize, const QString& field);

    platform::db::DataControl* itemControl;   // Data1
    platform::db::DataControl* headerControl; // Data2
    shell::FileSession session;
    SheetFrame frame; // the menus, toolbar buttons and header boxes by name

    QFrame* strip = nullptr;        // SSTransition1
    QToolBar* toolbar = nullptr;    // Toolbar1
    QPlainTextEdit* tips = nullptr; // Text27
    QLineEdit* tipCount = nullptr;  // Text4
    QLineEdit* sortState = nullptr; // Text28
    QFrame* headerFrame = nullptr;  // Frame3
    QList<QLineEdit*> boxes;
    QPushButton* dateButton = nullptr;  // SSCommand1
    QPlainTextEdit* notesBox = nullptr; // Text5
};

} // namespace sheets
