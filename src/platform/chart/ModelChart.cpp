#include "platform/chart/ModelChart.h"

#include <QAbstractItemModel>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QGraphicsDropShadowEffect>
#include <QLineSeries>
#include <QPieSeries>
#include <QScatterSeries>
#include <QValueAxis>

namespace platform::chart {

namespace {

// The rows of the model as the chart reads them.
struct ChartTable {
    QStringList categories;
    QStringList seriesNames;
    QList<QList<double>> values; // per series, per category
};

ChartTable readTable(const QAbstractItemModel* model)
{
    ChartTable table;
    if (!model)
        return table;
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row)
        table.categories.append(model->index(row, 0).data().toString());
    for (int column = 1; column < model->columnCount(); ++column) {
        table.seriesNames.append(model->headerData(column, Qt::Horizontal).toString());
        QList<double> values;
        for (int row = 0; row < rows; ++row)
            values.append(model->index(row, column).data().toDouble());
        table.values.append(values);
    }
    return table;
}

// The depth look: everything the chart draws casts a shadow down and to the right.
void setDepth(QChart* chart, bool depth)
{
    if (!depth) {
        chart->setGraphicsEffect(nullptr);
        return;
    }
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setOffset(6, 6);
    shadow->setBlurRadius(4);
    shadow->setColor(QColor(0, 0, 0, 110));
    chart->setGraphicsEffect(shadow);
}

void attachCategoryAxes(QChart* chart, const ChartTable& table)
{
    auto* categories = new QBarCategoryAxis;
    categories->append(table.categories);
    chart->addAxis(categories, Qt::AlignBottom);
    auto* values = new QValueAxis;
    chart->addAxis(values, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(categories);
        series->attachAxis(values);
    }
    // Rounding an empty range (no rows, or every value 0) gives no range at all.
    if (values->max() > values->min())
        values->applyNiceNumbers();
}

void attachNumberAxes(QChart* chart)
{
    auto* numbers = new QValueAxis;
    numbers->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(numbers, Qt::AlignBottom);
    auto* values = new QValueAxis;
    chart->addAxis(values, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(numbers);
        series->attachAxis(values);
    }
}

QBarSeries* barsOf(const ChartTable& table, qsizetype firstSeries, qsizetype lastSeries)
{
    auto* bars = new QBarSeries;
    for (qsizetype series = firstSeries; series < lastSeries; ++series) {
        auto* set = new QBarSet(table.seriesNames[series]);
        set->append(table.values[series]);
        bars->append(set);
    }
    return bars;
}

// A line over the categories; a step line holds each value across its category's width.
QLineSeries* lineOf(const ChartTable& table, qsizetype series, bool steps, int penWidth)
{
    auto* line = new QLineSeries;
    line->setName(table.seriesNames[series]);
    const QList<double>& values = table.values[series];
    for (qsizetype category = 0; category < values.size(); ++category) {
        if (steps) {
            line->append(category - 0.5, values[category]);
            line->append(category + 0.5, values[category]);
        } else {
            line->append(category, values[category]);
        }
    }
    QPen pen = line->pen();
    pen.setWidth(penWidth);
    line->setPen(pen);
    return line;
}

void addPieRings(QChart* chart, const ChartTable& table)
{
    const qsizetype rings = table.values.size();
    for (qsizetype series = 0; series < rings; ++series) {
        auto* ring = new QPieSeries;
        ring->setName(table.seriesNames[series]);
        for (qsizetype category = 0; category < table.categories.size(); ++category)
            ring->append(table.categories[category], table.values[series][category]);
        ring->setHoleSize(0.9 * series / rings);
        ring->setPieSize(0.9 * (series + 1) / rings);
        chart->addSeries(ring);
    }
}

} // namespace

ModelChart::ModelChart(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    // The chart's own background would cast the depth shadow as one rectangle.
    chart()->setBackgroundVisible(false);
    setBackgroundBrush(Qt::white);
    redraw();
}

void ModelChart::setModel(QAbstractItemModel* model)
{
    if (source)
        source->disconnect(this);
    source = model;
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &ModelChart::redraw);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ModelChart::redraw);
        connect(model, &QAbstractItemModel::dataChanged, this, &ModelChart::redraw);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ModelChart::redraw);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ModelChart::redraw);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ModelChart::redraw);
    }
    redraw();
}

void ModelChart::setType(ChartType type)
{
    shown = type;
    redraw();
}

void ModelChart::redraw()
{
    QChart* drawing = chart();
    drawing->removeAllSeries();
    for (QAbstractAxis* axis : drawing->axes()) {
        drawing->removeAxis(axis);
        delete axis;
    }
    const ChartTable table = readTable(source);
    const ChartType family = flatFamily(shown);
    const int penWidth = hasDepth(shown) ? 4 : 2;
    const qsizetype seriesCount = table.values.size();
    switch (family) {
    case ChartType::Bar:
        drawing->addSeries(barsOf(table, 0, seriesCount));
        break;
    case ChartType::Combination:
        if (seriesCount > 0)
            drawing->addSeries(barsOf(table, 0, 1));
        for (qsizetype series = 1; series < seriesCount; ++series)
            drawing->addSeries(lineOf(table, series, false, penWidth));
        break;
    case ChartType::Area:
        for (qsizetype series = 0; series < seriesCount; ++series) {
            auto* area = new QAreaSeries(lineOf(table, series, false, penWidth));
            area->setName(table.seriesNames[series]);
            area->setOpacity(0.6);
            drawing->addSeries(area);
        }
        break;
    case ChartType::Line:
    case ChartType::Step:
        for (qsizetype series = 0; series < seriesCount; ++series)
            drawing->addSeries(lineOf(table, series, family == ChartType::Step, penWidth));
        break;
    case ChartType::XY:
        for (qsizetype series = 0; series < seriesCount; ++series) {
            auto* points = new QScatterSeries;
            points->setName(table.seriesNames[series]);
            for (qsizetype category = 0; category < table.categories.size(); ++category)
                points->append(double(category + 1), table.values[series][category]);
            drawing->addSeries(points);
        }
        break;
    case ChartType::Pie:
        addPieRings(drawing, table);
        break;
    default:
        break;
    }
    if (family == ChartType::XY)
        attachNumberAxes(drawing);
    else if (family != ChartType::Pie)
        attachCategoryAxes(drawing, table);
    setDepth(drawing, hasDepth(shown));
}

} // namespace platform::chart

#include "moc_ModelChart.cpp"
