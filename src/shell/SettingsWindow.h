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

class ClickablePanel;
struct Suite;

// The general settings: the company defaults (company, work, client and logo) that new
// measurement files inherit from the measurement template's header row, a command that copies
// them into the measurement-control template and the models table, and the main window's
// effects and toolbar switches.
class SettingsWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsWindow(Suite& suite, QWidget* parent = nullptr);

    static QString kind() { return kinds::Settings; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void load();
    void applyTheme();
    void showLogo();

    void onLogoClicked();
    void onSaveClicked();
    void onCopyToTemplatesClicked();
    void onEffectsClicked();
    void onToolbarsVisibleClicked();
    void panelPointer(QLabel& panel, bool onPanel);

    Suite& suite;

    QGroupBox* companyDefaultsFrame;                    // Frame3
    QLineEdit* companyBox;                              // Text3
    QLineEdit* workBox;                                 // Text42(2)
    QLineEdit* clientBox;                               // Text42(11)
    ClickablePanel* logoPicture;                        // Picture3
    ClickablePanel* copyToTemplatesPanel;               // SSPanel2
    ClickablePanel* savePanel;                          // SSPanel1
    ClickablePanel* closePanel;                         // pnlTitle
    QCheckBox* effectsCheck;                            // Check1
    QCheckBox* toolbarsVisibleCheck;                    // Check2
    platform::db::DataControl* measurementTemplateData; // Data7
    platform::db::DataControl* controlTemplateData;     // Data9
    platform::db::DataControl* modelsTemplateData;      // Data11
};

} // namespace shell
