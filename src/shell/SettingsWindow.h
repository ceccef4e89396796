#pragma once

#include "shell/WindowKinds.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace platform::db {
class DataControl;
}

namespace shell {

struct Suite;

// The general settings: the company defaults (company, work, client and logo) that new
// measurement files inherit from the measurement template's header row, a command that copies
// them into the measurement-control template and the models table, and the main window's
// effects and toolbar switches.
class dadoscomuns : public QWidget {
    Q_OBJECT
  public:
    explicit dadoscomuns(Suite& suite, QWidget* parent = nullptr);

    static QString kind() { return kinds::Settings; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void Form_Load();
    void applyTheme();
    void showLogo();
    bool click(QWidget* control); // true when the control has a click command

    void Picture3_Click();
    void SSPanel1_Click();
    void SSPanel2_Click();
    void Check1_Click();
    void Check2_Click();
    void panelPointer(QLabel& panel, bool onPanel);

    Suite& suite;

    QGroupBox* Frame3;
    QLineEdit* Text3;
    QLineEdit* workBox;   // Text42(2)
    QLineEdit* clientBox; // Text42(11)
    QLabel* Picture3;
    QLabel* SSPanel2;
    QLabel* SSPanel1;
    QLabel* pnlTitle;
    QCheckBox* Check1;
    QCheckBox* Check2;
    platform::db::DataControl* Data7;
    platform::db::DataControl* Data9;
    platform::db::DataControl* Data11;
};

} // namespace shell
