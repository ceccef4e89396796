#pragma once

#include "measurement_control/ChartGeneration.h"

#include <QRect>
#include <QWidget>

#include <utility>
#include <vector>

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
    // Starts with the rows of the chart data file at `storedDataPath`. When they cannot be read
    // the window says why and stays unusable: isLoaded() is false and its opener closes it.
    ChartWindow(ChartSourceReader readSource, const QString& storedDataPath,
                QWidget* parent = nullptr);

    bool isLoaded() const { return loaded; }

    // Appends an empty row to the chart data and makes it the grid's current row: the row
    // the generation fills first.
    void addEmptyRow();

    ChartDataStore& data() const { return *store; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Where a control of the data side stands in the window's first size, in twips, and whether
    // it grows with the window or follows its bottom edge down.
    struct DataSidePlace {
        QRect twips;
        bool grows = false;
    };

    void buildControls();
    bool loadStoredRows(const QString& path);
    void layOut();
    int fitAmountColumns();
    void fitPeriodColumn();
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
    bool loaded;
    bool printing = false; // the chart alone, maximised, at the left
    QSize firstSize;       // the data side grows past it
    std::vector<std::pair<QWidget*, DataSidePlace>> dataSide;
};

// Makes the chart window known to the registry under its kind; `readSource` reads the control
// sheet when "&Gerar Gráfico" is clicked; `storedDataPath` is the chart data file it starts from.
void registerChartWindow(platform::WindowRegistry& registry, ChartSourceReader readSource,
                         const QString& storedDataPath);

// The control sheet's chart button: loads the chart window when it is not loaded, shows it
// modeless (raising it when it is open) and adds an empty row to its chart data. A window whose
// load failed is closed, and the program goes on: ending it would lose the user's open files.
void showChartWindow(platform::WindowRegistry& registry);

} // namespace measurement_control
