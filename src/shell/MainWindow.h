#pragma once

#include "platform/database/DataControl.h"
#include "shell/Clock.h"
#include "shell/LockKeys.h"
#include "shell/ProgramStarts.h"
#include "shell/Theme.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;

namespace platform {
class WindowRegistry;
}

namespace shell {

class UpDownButtons;

// What the main window takes from the program that starts it.
struct MainWindowOptions {
    bool anotherInstanceRuns = false;
    // Tested in this order when the calculator is asked for.
    QStringList calculatorPaths = defaultCalculatorPaths();
    // Ends the program once the main window has gone.
    std::function<void()> endProgram;
    // The caps-lock and num-lock states shown in the status bar.
    std::function<std::optional<bool>(LockKey)> lockKeyState = readLockKey;
    // The suite's clock, whose date and time the status bar shows.
    Clock clock{};
};

// The suite's main window: top strip with the main toolbar, tools strip, background frame and
// the hidden boxes bound to the two settings files; the background picture; the status bar.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(platform::WindowRegistry& windows, MainWindowOptions options,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs the load and shows the window maximised, unless the load ended the program.
    void start();
    // A close asked by the program itself: the closing sequence runs without its question.
    void closeByProgram();

    bool effectsFlag() const;
    // The colour style and custom colours as the settings boxes show them.
    StyleSettings styleSettings() const;
    int backgroundIndex() const { return shownBackground; }

    // The background picture the window shows now (null when none).
    QImage backgroundPicture() const;

    // What the general settings window reads and sets.
    bool toolbarsVisibleTicked() const; // the tick of the hidden menu item mnuvisiveis
    // Shows the effects switch and stores it in the first settings file at once.
    void setEffectsFlag(bool set);
    void setMainToolbarVisible(bool visible);
    void setTopStripHeight(int twips);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Heights of the top strip and its toolbars, in twips.
    static constexpr int stripHeightMain = 810;
    static constexpr int stripHeightWithTools = 1385;
    static constexpr int toolbarHeight = 780;
    static constexpr int toolsStripHeight = 540;

    void buildTopStrip();
    void buildMenus();
    void buildStatusBar();
    void showKeyStates();
    void load();
    void loadSteps();
    void setMenuPictures();
    void bindSettingsFiles();
    void applyStyleColour();
    enum class PictureSource { List, FileForTenth };
    bool showBackground(int position, PictureSource source, QString* error = nullptr);
    void checkSiblingProgram();
    void savePlacement();
    void arrangeStrip();
    QSize counterBoxSize() const;

    // Commands.
    void connectCommands();
    void onMainToolbarButton(const QString& key);
    void onMainToolbarMenuItem(const QString& text);
    void onToolsStripButton(const QString& key);
    void exitCommand();
    void showModule(const QString& kind, const QString& status);
    void showSettings();
    void toggleToolsStrip();
    void closeToolsStrip();
    void setStatus(const QString& text);
    void onBackgroundUp();
    void onBackgroundDown();
    void stepBackground(int position);

    platform::WindowRegistry& windows;
    MainWindowOptions options;
    bool programClose = false;
    bool ended = false;
    int shownBackground = 0;
    bool insertKeyOn = false; // toggled by the Insert key in any of the suite's windows
    QImage pictureFileHolder; // Image1
    QImage windowPicture;

    QWidget* topStrip;                                 // SSTransition1
    QToolBar* mainToolbar;                             // Toolbar1
    QToolBar* toolsStrip;                              // Toolbar4
    QLabel* toolsLabelPanel;                           // SSPanel1
    QFrame* backgroundFrame;                           // SSFrame1
    QLineEdit* backgroundCounterBox;                   // Text1
    UpDownButtons* backgroundUpDown;                   // UpDown1
    QCheckBox* effectsCheckBox;                        // SSCheck1
    platform::db::DataControl* effectsSettingsControl; // Data1
    platform::db::DataControl* styleSettingsControl;   // Data2
    QLineEdit* styleNumberBox;                         // Text19
    QList<QLineEdit*> customColourBoxes;               // Text10 to Text18
    QLineEdit* tenthCustomColourBox;                   // Text20
    QLineEdit* backgroundPositionBox;                  // Text2
    QWidget* backgroundArea;                           // Picture1
    QLabel* backgroundImage;                           // Image2
    QStatusBar* mainStatusBar;                         // sbStatusBar
    QList<QLabel*> statusPanels;

    QMenu* principalMenu;       // mnuger
    QMenu* measurementsSubmenu; // mnumed
    QMenu* toolsMenu;           // mnuf
    QMenu* helpMenu;            // mnuaj
    QMenu* measurementsMenu;
};

} // namespace shell
