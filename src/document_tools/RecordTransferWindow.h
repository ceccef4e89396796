#pragma once

#include <QMap>
#include <QWidget>

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::grid {
class GridDrag;
}
namespace shell {
struct Suite;
class ClickablePanel;
class TipCycler;
} // namespace shell

namespace document_tools {

class RegisterSide;
class TransferSide;

// The three windows that copy document entries by dragging a row of the upper grid onto the
// lower one: each drop appends one row at the end of the lower side's file.
enum class TransferKind {
    WorkbookImport, // "Excel10": the sheet "Importa" of a workbook into a register
    WorkbookExport, // "Excel2": a register into the sheet "Exporta" of a workbook
    DatabaseImport, // "Form100": another register into a register, every field
};

// One record transfer window; its kind decides its sides, captions, tips and what a drop
// copies. It works only on the files opened in it.
class RecordTransferWindow : public QWidget {
    Q_OBJECT
  public:
    RecordTransferWindow(shell::Suite& suite, TransferKind kind, QWidget* parent = nullptr);
    ~RecordTransferWindow() override;

    TransferKind kind() const { return transferKind; }

  private:
    void buildStrips();
    void buildSides();
    void placeControls();
    void buildTips();
    void load();

    void onDropped();
    bool copyCurrentRow(QString* why);
    void showTransferred();
    void onUpperHeaderClicked(int column);

    shell::Suite& suite;
    TransferKind transferKind;
    std::unique_ptr<TransferSide> upper;
    std::unique_ptr<TransferSide> lower;
    RegisterSide* sortedSource = nullptr; // Form100's upper side, sorted by its header
    platform::grid::GridDrag* drag = nullptr;
    std::unique_ptr<shell::TipCycler> tips;

    QFrame* topStrip;                   // Picture1
    QFrame* bottomStrip;                // Picture2
    QPushButton* upperOpen;             // Command1, or Command3 in Excel2
    QPushButton* lowerOpen;             // Command3, or Command1 in Excel2
    QPushButton* helpButton;            // Command4
    QPushButton* closeButton;           // Command2
    QLineEdit* sortState;               // Text18
    QLabel* dragFromLabel;              // Label1
    QLabel* dropHereLabel;              // Label2
    QLabel* tipsLabel;                  // Label3(0)
    shell::ClickablePanel* tipsPicture; // Image9
    QLineEdit* tipCounter;              // caixa
};

// Makes the three windows known to the registry as "Excel10", "Excel2" and "Form100".
void registerTransferWindows(shell::Suite& suite);

} // namespace document_tools
