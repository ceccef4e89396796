#pragma once

#include "document_tools/RegisterReports.h"
#include "platform/report/ReportEngine.h"
#include "sheets/SheetFrame.h"
#include "shell/FileSession.h"

#include <QMainWindow>

#include <memory>

class QFrame;
class QLabel;
class QPushButton;

namespace platform::db {
class DataControl;
}
namespace shell {
struct Suite;
class TipCycler;
} // namespace shell

namespace documents {

class DisplayOptionsArea;
class DocumentsSheet;
class PictureButton;

// The register's home page (config): it holds the open documents register, shows the file's
// display options for editing, creates, opens and copies registers, and leads to the sheet,
// the notes, the imports, the reports and the help. Whether a file is open is the file session's;
// the caption, the option frame and the menus follow it.
class DocumentsHome : public QMainWindow {
    Q_OBJECT
  public:
    // The reports of "&Relatórios" go to `reportOutput` (none: the print preview over this
    // window; a PDF in tests).
    explicit DocumentsHome(shell::Suite& suite, document_tools::ReportOutput reportOutput = {},
                           QWidget* parent = nullptr);
    ~DocumentsHome() override;

    shell::FileSession& fileSession() { return session; }
    DisplayOptionsArea& optionsArea() const { return *options; }
    // The open register's display options row (Data1), which the sheet reads as it works.
    platform::db::DataControl& displayOptions() const { return *optionRow; }

    void onNewClicked();
    void onOpenClicked();
    void onSaveAsClicked();
    // Command2, mnugeren and Image1: opens a file while none is, else manages the open one.
    void onMainButtonClicked();
    // The sheet, closing after this page was, gives its file back to the page made afresh.
    void takeBackFile(const QString& path);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    enum class Entered { ByOpening, ByCreating };

    void buildFrame();
    void buildMenus();
    void buildButtons();
    void applyResizeRules();
    void showFileState();
    bool closeFileHolders();
    void runReport(document_tools::RegisterReport report);

    shell::Suite& suite;
    platform::db::DataControl* optionRow; // Data1
    shell::FileSession session;
    sheets::SheetFrame menus;
    QFrame* optionFrame;          // Frame1
    DisplayOptionsArea* options;  // in Frame1
    QLabel* productBanner;        // Label5
    QLabel* subjectBanner;        // Label6
    QLabel* instructions;         // Label2
    PictureButton* bannerPicture; // Image1
    PictureButton* tipsPicture;   // Image9
    QPushButton* mainButton;      // Command2
    std::unique_ptr<shell::TipCycler> tips;
    platform::report::ReportEngine reportEngine; // CrystalReport1
    document_tools::ReportOutput reportOutput;
    Entered entered = Entered::ByOpening;
};

} // namespace documents
