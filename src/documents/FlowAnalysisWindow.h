#pragma once

#include "documents/DocumentToolWindows.h"

#include <QWidget>

#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}
namespace shell {
struct Suite;
class TipCycler;
} // namespace shell

namespace documents {

// The flow analysis (Form11): the register's entries above; a click on the button of any of
// their cells lists below every entry holding the same value in that field, with that field's
// column marked. Three views choose which columns both halves show.
class FlowAnalysisWindow : public QWidget {
    Q_OBJECT
  public:
    FlowAnalysisWindow(shell::Suite& suite, const RegisterSheetState& sheet,
                       QWidget* parent = nullptr);
    ~FlowAnalysisWindow() override;

    // The cell button of the upper grid's column.
    void analyse(int column);
    void showView(int view);
    int markedColumn() const { return marked; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildStrip(const QColor& stripColour);
    void buildUpperGrid();
    void buildLowerGrids();
    void resetMarks();
    void hideViewRanges();
    void markColumn(int column);
    void repaintGrids();
    void applyResizeRule();

    shell::Suite& suite;
    platform::db::DataControl* documents; // Data1
    platform::db::DataControl* matches;   // Data2
    QFrame* strip;                        // Picture1
    QLabel* tipsLabel;                    // Label3(0)
    QLineEdit* dateText;                  // Text2
    platform::grid::DataGrid* upperGrid;  // TDBGrid1
    // TDBGrid3, TDBGrid2 and TDBGrid4, in the order of the views.
    std::vector<platform::grid::DataGrid*> lowerGrids;
    std::unique_ptr<shell::TipCycler> tips;
    int marked = -1;
};

} // namespace documents
