#pragma once

#include "platform/chart/ChartTypes.h"

#include <QChartView>
#include <QPointer>

class QAbstractItemModel;

namespace platform::chart {

// A chart drawn from a table model: each row is one category, labelled by its column 0, and
// each further column is one series, named by its header, its values read in the edit role. A
// value that is not held as a number counts 0. The values are written in the user's number
// format; every category label shows whole. The chart follows every change of the model and
// every change of type at once.
class ModelChart : public QChartView {
    Q_OBJECT
  public:
    explicit ModelChart(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model);
    void setType(ChartType type);
    ChartType type() const { return shown; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void redraw();
    void fitCategoryLabels();

    QPointer<QAbstractItemModel> source;
    ChartType shown = ChartType::Bar;
};

} // namespace platform::chart
