#pragma once

#include "diary/DiaryState.h"
#include "shell/ProgramStarts.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace platform {
class WindowRegistry;
}

namespace diary {

class DiaryPageWindow;
struct SelectionState;

struct MainWindowOptions {
    // Ends the program; the main window's close runs it once the window went.
    std::function<void()> endProgram;
    // Tested in this order when the calculator is asked for; "Calculadora" shows only when
    // one of them exists.
    QStringList calculatorPaths = shell::defaultCalculatorPaths();
};

// The diary's main window: the work area of the page windows, with the menus, the toolbar
// (font, size and colour boxes among its buttons) and the status bar. It saves the active page,
// switches the program to another work's diary or a new one, and exports the active page.
class DiaryMainWindow : public QMainWindow {
    Q_OBJECT
  public:
    DiaryMainWindow(DiaryState& state, platform::WindowRegistry& windows,
                    MainWindowOptions options);
    ~DiaryMainWindow() override;

    // The load, run again when the window is reloaded on another work.
    void load();
    void showClock(); // the date and time panels

    // Opens a page window and gives it; nothing when it could not be made.
    DiaryPageWindow* openPageWindow();
    // Saves a page window, the active one when none is given; false when the page was not
    // written (its edits are kept).
    bool savePage(DiaryPageWindow* page = nullptr); // mnuFileSave
    // Closes the active page window; with none open, asks to leave the program.
    void onCloseTriggered(); // mnuFileClose
    void openOtherWork();    // close: "Carregar Outra Obra"
    void createNewWork();    // mnusalvarcomo: "Criar Nova Obra..."
    void exportPage();       // mnuExport
    // Prints the active page, or only its selection when it has one.
    void printPage(); // mnuFilePrint
    void enablePageCommands(bool enabled);

    // Formatting and editing of the active page.
    void onFontTyped();  // cmbFonts: its text edited
    void onFontChosen(); // cmbFonts: an item picked
    void onSizeTyped();  // cmbSize: its text edited
    void onSizeChosen(); // cmbSize: an item picked
    enum class Style { Bold, Italic, Underline };
    void toggleStyle(Style style);
    void setPageAlignment(Qt::Alignment alignment);
    // The colour dialog; from the swatch, with no page open, it colours the work area too.
    void chooseColour(bool fromSwatch);
    void cutSelection();
    void copySelection();
    void pasteClipboard();
    // Moves the active page one day back or forward, as a click on that day does.
    void moveDay(int days);

    DiaryPageWindow* activePage() const;
    QList<DiaryPageWindow*> pages() const;

    // What the page windows set here.
    void setSaveEnabled(bool enabled);
    void pageWindowsChanged(); // a page window opened or closed
    void setStatusText(const QString& text);
    void showFontBoxes(const QString& font, const QString& size);
    void mirrorSelection(const SelectionState& selection);

    QAction* toolbarButton(const QString& key) const { return buttons.value(key); }
    QComboBox* fontBox() const { return fontCombo; }
    QComboBox* sizeBox() const { return sizeCombo; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void makeMenus();
    void makeToolBar();
    void makeStatusBar();
    QAction* menuItem(QMenu* menu, const QString& name, const QString& caption,
                      const std::function<void()>& handler, const QKeySequence& shortcut = {});
    void onToolbarButton(const QString& key);
    // Closes every page window, each asking about its edits; false when one stays open.
    bool closePages();
    void savePlacement();
    // Points the program at another work's diary, already opened in `work`.
    void switchWork(DiaryConnection work);
    void arrange(int how);
    // Lines the minimised page windows up along the bottom of the work area; returns the height
    // left above them.
    int arrangeIcons();
    void setCaption(const DiaryConnection& work);
    // Writes the page's text (empty: no page) under its day; false when it was not written.
    bool writePage(DiaryPageWindow& page, const std::optional<QString>& written);
    void setPageFont(const QString& name);
    bool setPageSize(double size, const QString& boxText);

    DiaryState& state;
    platform::WindowRegistry& windows;
    MainWindowOptions options;
    bool leaving = false;
    QMdiArea* workArea;
    QToolBar* toolBar;                // tbToolBar
    QComboBox* fontCombo;             // cmbFonts
    QComboBox* sizeCombo;             // cmbSize
    QLabel* colourSwatch;             // pctColor
    QHash<QString, QAction*> buttons; // toolbar buttons by key
    QList<QLabel*> statusPanels;      // sbStatusBar's panels
};

// The texts the main window asks and reports with.
namespace texts {
inline const QString LeaveQuestion = QStringLiteral(" Sair do Talvoran Zefira?");
inline const QString NewWorkQuestion =
    QStringLiteral(" Criando novo arquivo de Zefira. Continuar?");
inline const QString FileExists =
    QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório.");
inline const QString NotADiary =
    QStringLiteral("O arquivo %1 não é um diário do Talvoran Zefira e não foi aberto.");
inline const QString NewWorkNotCreated = QStringLiteral("O novo diário não pôde ser criado.");
inline const QString PageNotSaved = QStringLiteral("%1\r\nA página não foi salva.");
} // namespace texts

} // namespace diary
