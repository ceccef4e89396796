#pragma once

#include "platform/chart/ChartTypes.h"

#include <QChartView>
#include <QPointer>

class QAbstractItemModel;

namespace platform::chart {

class PieLegend;

// A chart drawn from a table model: each row is one category, labelled by its column 0 under its
// own bars whatever the other rows' labels (empty, repeated), and each further column is one
// series, named by its header, its values read in the edit role. A value that is not held as a
// number counts 0. The values are written in the user's number format; every category label
// shows whole; a pie's legend names its slices and, with more than one series, which ring
// shows which. The chart follows the changes of its model and
// of its type once the event loop runs, built once for all the changes made meanwhile: a model
// announces one edit in several signals.
class ModelChart : public QChartView {
    Q_OBJECT
  public:
    explicit ModelChart(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model);
    void setType(ChartType type);
    // What a pie's legend calls its rings, from the centre out ("Previsto", "Realizado"); the
    // series' own names where not given.
    void setRingNames(const QStringList& names);
    ChartType type() const { return shown; }

  signals:
    // The chart was built anew from its model.
    void built();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void buildSoon();
    void build();
    void fitCategoryLabels();
    void fitLegend();

    QPointer<QAbstractItemModel> source;
    QStringList ringNames;
    ChartType shown = ChartType::Bar;
    bool buildDue = false;
    QFont legendFont; // as the chart's theme gives it
    QMargins plainMargins;
    PieLegend* pieLegend;
};

} // namespace platform::chart
