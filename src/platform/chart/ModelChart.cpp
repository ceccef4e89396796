#include "platform/chart/ModelChart.h"

#include "platform/chart/PieLegend.h"
#include "platform/locale/Numbers.h"

#include <QAbstractItemModel>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QGraphicsDropShadowEffect>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPieSeries>
#include <QScatterSeries>
#include <QSet>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

// The labels of the value axes: the user's number format with cents ("1.500.000,00").
const QString amountLabels = QStringLiteral("%.2f");

// Between a pie and its legend.
constexpr int pieLegendGap = 12;

// A value held as a number; any other value (the text a grid shows, an empty cell) counts 0.
double amountOf(const QVariant& value)
{
    return holdsNumber(value) ? value.toDouble() : 0.0;
}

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
            values.append(amountOf(model->index(row, column).data(Qt::EditRole)));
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
    // One shadow stays while the chart keeps its depth: a new one at each redraw of a shown chart
    // had Qt paint items of the dropped axes through it, and the window's next whole paint (the
    // print's) crashed.
    if (chart->graphicsEffect())
        return;
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setOffset(6, 6);
    shadow->setBlurRadius(4);
    shadow->setColor(QColor(0, 0, 0, 110));
    chart->setGraphicsEffect(shadow);
}

// The value axis on the left, from 0 or the least value to the greatest, in round steps.
void attachValueAxis(QChart* chart, const ChartTable& table)
{
    auto* values = new QValueAxis;
    values->setLabelFormat(amountLabels);
    chart->addAxis(values, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series())
        series->attachAxis(values);
    double least = 0;
    double greatest = 0;
    for (const QList<double>& series : table.values) {
        for (const double value : series) {
            least = std::min(least, value);
            greatest = std::max(greatest, value);
        }
    }
    // Rounding an empty range (no rows, or every value 0) gives no range at all.
    if (greatest > least) {
        values->setRange(least, greatest);
        values->applyNiceNumbers();
    }
}

// The category axis keeps one category per distinct name and none for an empty one: a label left
// empty or repeated would take no category of its own and every later label would stand one
// category to the left of its bars. Blanks around a label, which the axis does not show, keep
// each label apart.
QStringList distinctLabels(const QStringList& captions)
{
    QStringList labels;
    QSet<QString> taken;
    for (QString label : captions) {
        while (label.isEmpty() || taken.contains(label))
            label = u' ' + label + u' ';
        taken.insert(label);
        labels.append(label);
    }
    return labels;
}

void attachCategoryAxes(QChart* chart, const ChartTable& table)
{
    auto* categories = new QBarCategoryAxis;
    categories->append(distinctLabels(table.categories));
    categories->setTruncateLabels(false);
    chart->addAxis(categories, Qt::AlignBottom);
    for (QAbstractSeries* series : chart->series())
        series->attachAxis(categories);
    attachValueAxis(chart, table);
}

// The categories' numbers, one tick each, with a step of room on either side.
void attachNumberAxes(QChart* chart, const ChartTable& table)
{
    auto* numbers = new QValueAxis;
    numbers->setLabelFormat(QStringLiteral("%.0f"));
    numbers->setTruncateLabels(false);
    numbers->setRange(0, double(table.categories.size() + 1));
    numbers->setTickType(QValueAxis::TicksDynamic);
    numbers->setTickAnchor(0);
    numbers->setTickInterval(1);
    chart->addAxis(numbers, Qt::AlignBottom);
    for (QAbstractSeries* series : chart->series())
        series->attachAxis(numbers);
    attachValueAxis(chart, table);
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

// Where a ring lies, as a pie's legend names it: "Interno", "Externo", numbered between.
QString ringPlace(qsizetype ring, qsizetype rings)
{
    if (ring == 0)
        return QStringLiteral("Interno");
    if (ring == rings - 1)
        return QStringLiteral("Externo");
    return QStringLiteral("Anel %1").arg(ring + 1);
}

// The names a pie's legend shows: with more than one ring, what each ring shows ("Interno:
// Previsto"), then each category once, in the colour of its innermost slice.
QList<LegendName> pieNames(const QChart& chart, const QStringList& ringNames)
{
    QList<LegendName> names;
    const QList<QAbstractSeries*> rings = chart.series();
    if (rings.isEmpty())
        return names;
    if (rings.size() > 1)
        for (qsizetype ring = 0; ring < rings.size(); ++ring)
            names.append({ringPlace(ring, rings.size()) + QStringLiteral(": ") +
                              ringNames.value(ring, rings[ring]->name()),
                          {}});
    for (QPieSlice* slice : static_cast<QPieSeries*>(rings.first())->slices())
        if (!slice->label().trimmed().isEmpty())
            names.append({slice->label(), slice->color()});
    return names;
}

// A category's slices share its colour, paler ring by ring outwards, so that the legend names
// each category once, beside the chart where every name has the legend's width: a marker per
// slice of every ring above the chart left each name a few pixels, too few for any letter.
void addPieRings(QChart* chart, const ChartTable& table)
{
    const qsizetype rings = table.values.size();
    const qsizetype categories = table.categories.size();
    for (qsizetype series = 0; series < rings; ++series) {
        auto* ring = new QPieSeries;
        ring->setName(table.seriesNames[series]);
        for (qsizetype category = 0; category < categories; ++category)
            ring->append(table.categories[category], table.values[series][category]);
        ring->setHoleSize(0.9 * series / rings);
        ring->setPieSize(0.9 * (series + 1) / rings);
        chart->addSeries(ring);
        // The chart's theme colours a series as it is added.
        for (qsizetype category = 0; category < categories; ++category) {
            const QColor colour = QColor::fromHsv(int(360 * category / categories), 160, 220);
            ring->slices()[category]->setColor(colour.lighter(100 + 40 * int(series)));
        }
    }
}

} // namespace

ModelChart::ModelChart(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    chart()->setLocalizeNumbers(true);
    // The chart's own background would cast the depth shadow as one rectangle.
    chart()->setBackgroundVisible(false);
    setBackgroundBrush(Qt::white);
    legendFont = chart()->legend()->font();
    plainMargins = chart()->margins();
    pieLegend = new PieLegend(chart());
    buildSoon();
}

void ModelChart::setModel(QAbstractItemModel* model)
{
    if (source)
        source->disconnect(this);
    source = model;
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &ModelChart::buildSoon);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ModelChart::buildSoon);
        connect(model, &QAbstractItemModel::dataChanged, this, &ModelChart::buildSoon);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ModelChart::buildSoon);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ModelChart::buildSoon);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ModelChart::buildSoon);
    }
    buildSoon();
}

void ModelChart::setType(ChartType type)
{
    shown = type;
    buildSoon();
}

void ModelChart::setRingNames(const QStringList& names)
{
    ringNames = names;
    buildSoon();
}

// Every series and axis is made anew for a change, so the changes that come together (the rows
// a generation writes and those it appends, a row added and made current) are built once.
void ModelChart::buildSoon()
{
    if (buildDue)
        return;
    buildDue = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            buildDue = false;
            build();
        },
        Qt::QueuedConnection);
}

void ModelChart::build()
{
    QChart* drawing = chart();
    drawing->setLocale(QLocale());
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
            QLineSeries* upper = lineOf(table, series, false, penWidth);
            auto* area = new QAreaSeries(upper);
            // An area series does not own its line: the line goes with the area when the chart
            // drops its series.
            upper->setParent(area);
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
        attachNumberAxes(drawing, table);
    else if (family != ChartType::Pie)
        attachCategoryAxes(drawing, table);
    drawing->legend()->setAlignment(Qt::AlignTop);
    drawing->legend()->setVisible(family != ChartType::Pie);
    pieLegend->setVisible(family == ChartType::Pie);
    setDepth(drawing, hasDepth(shown));
    fitCategoryLabels();
    fitLegend();
    emit built();
}

// Category labels stand upright when side by side the widest would not fit its category.
void ModelChart::fitCategoryLabels()
{
    for (QAbstractAxis* axis : chart()->axes(Qt::Horizontal)) {
        auto* categories = qobject_cast<QBarCategoryAxis*>(axis);
        if (!categories || categories->count() == 0)
            continue;
        const QFontMetrics metrics(categories->labelsFont());
        int widest = 0;
        for (const QString& label : categories->categories())
            widest = std::max(widest, metrics.horizontalAdvance(label.trimmed()));
        const qreal room = chart()->plotArea().width() / categories->count();
        categories->setLabelsAngle(widest + metrics.averageCharWidth() > room ? -90 : 0);
    }
}

// A pie's legend stands beside it, in the chart's height, the pie keeping the rest of the width.
void ModelChart::fitLegend()
{
    QChart* drawing = chart();
    if (flatFamily(shown) != ChartType::Pie) {
        drawing->setMargins(plainMargins);
        return;
    }
    const QRectF whole = drawing->rect();
    const qreal height = whole.height() - plainMargins.top() - plainMargins.bottom();
    const qreal width = pieLegend->layOut(pieNames(*drawing, ringNames), legendFont, height);
    drawing->setMargins(plainMargins + QMargins(0, 0, int(std::ceil(width)) + pieLegendGap, 0));
    const QRectF taken = pieLegend->boundingRect();
    pieLegend->setPos(whole.right() - plainMargins.right() - taken.width(),
                      whole.top() + plainMargins.top() + (height - taken.height()) / 2);
}

void ModelChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    fitCategoryLabels();
    fitLegend();
}

// Qt 6.4's chart view asks the item under a pressed button which buttons it takes without
// checking that there is one, and this chart draws no background: a press where it draws nothing
// would crash. The chart view adds only its rubber band to the graphics view's press, and this
// chart has none, so such a press goes to the graphics view itself.
void ModelChart::mousePressEvent(QMouseEvent* event)
{
    if (itemAt(event->position().toPoint()) == nullptr)
        QGraphicsView::mousePressEvent(event);
    else
        QChartView::mousePressEvent(event);
}

} // namespace platform::chart

#include "moc_ModelChart.cpp"
