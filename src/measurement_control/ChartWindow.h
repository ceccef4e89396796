#pragma once

#include "measurement_control/ChartGeneration.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace platform {
class WindowRegistry;
}
namespace platform::chart {
class ModelChart;
}

namespace measurement_control {

class ChartDataStore;

// The chart window " Gerador de gráficos": the chart data in a grid beside their chart, the
// control's grand totals, a choice of chart type, and printing of the whole window. Its data
// live as long as the window: closing it drops them, and the next opening starts empty.
class ChartWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ChartWindow(ChartSourceReader readSource, QWidget* parent = nullptr);

    // Appends an empty row to the chart data and makes it the grid's current row: the row
    // the generation fills first.
    void addEmptyRow();

    ChartDataStore& data() const { return *store; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildControls();
    void onChartTypeChosen(int entry);
    void onGenerateClicked();
    void onPrintClicked();
    void showForPrinting(bool printing);

    ChartSourceReader readSource;
    ChartDataStore* store;
    QLabel* heading;                    // Label1
    QGroupBox* dataFrame;               // fraGrid
    QTableView* dataGrid;               // AdoGrdRelatorio
    QLineEdit* plannedTotalBox;         // mskTotal
    QLineEdit* realizedTotalBox;        // txtVendas
    QGroupBox* chartFrame;              // fraProdutos
    platform::chart::ModelChart* chart; // GraficosProdutos
    QComboBox* chartTypeBox;            // Combo1
    QPushButton* generateButton;        // SSCommand2
    QPushButton* printButton;           // SSCommand3
    QPushButton* closeButton;           // SSCommand1
};

// Makes the chart window known to the registry under its kind; `readSource` reads the control
// sheet when "&Gerar Gráfico" is clicked.
void registerChartWindow(platform::WindowRegistry& registry, ChartSourceReader readSource);

// The control sheet's chart button: loads the chart window when it is not loaded, shows it
// modeless (raising it when it is open) and adds an empty row to its chart data.
void showChartWindow(platform::WindowRegistry& registry);

} // namespace measurement_control
