/*
 * Tests ModelChart, a chart view that draws the series of an item model. Each test gives it a
 * small model of two periods, with amounts in columns "P" and "R", and picks a chart type. It then
 * runs the event loop so the posted build happens, and inspects the series the chart holds.
 * Changes to the model or the type take effect only after built(), so each check on series follows
 * a call to it. The data-driven test ties each name from chartTypeNames to its ChartType, to the
 * series types it draws and to whether it is drawn with depth.
 */
#include "TestMain.h"
#include "platform/chart/ChartTypes.h"
#include "platform/chart/ModelChart.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QGraphicsEffect>
#include <QLineSeries>
#include <QPieSeries>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

// Registers the series type with Qt's meta-type system, so a QList of it can be a QTest data
// column and be read back with QFETCH.
Q_DECLARE_METATYPE(QAbstractSeries::SeriesType)

namespace tst_model_chart {

using platform::chart::ChartType;

class ModelChartTest : public QObject {
    Q_OBJECT
  private slots:
    void everyNameDrawsItsOwnType_data();
    void everyNameDrawsItsOwnType();
    void unknownNamesSelectNothing();
    void followsTheModel();
    void stepsHoldEachValueAcrossItsCategory();
    void piesAreOneRingPerSeries();
    void aPressWhereNothingIsDrawnIsHarmless();
};

namespace {

// Periods with a planned and a realized amount; "abc" is not a number.
QStandardItemModel* periods(QObject* parent)
{
    // The first column holds the category labels; the headers of the other two become the series
    // names, as the "P" checks in followsTheModel and piesAreOneRingPerSeries show.
    auto* model = new QStandardItemModel(0, 3, parent);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Período"), QStringLiteral("P"), QStringLiteral("R")});
    // The second row's realized amount is text, which the chart draws as 0.
    const QList<QList<QVariant>> rows = {{QStringLiteral("Mês 1"), 100.0, 80.0},
                                         {QStringLiteral("Mês 2"), 50.0, QStringLiteral("abc")}};
    for (const QList<QVariant>& values : rows) {
        QList<QStandardItem*> items;
        for (const QVariant& value : values) {
            auto* item = new QStandardItem;
            item->setData(value, Qt::DisplayRole);
            items.append(item);
        }
        model->appendRow(items);
    }
    return model;
}

// Collects the type of each series in the chart's order, so one comparison checks both the count
// and the kinds drawn.
QList<QAbstractSeries::SeriesType> seriesTypes(const platform::chart::ModelChart& chart)
{
    QList<QAbstractSeries::SeriesType> types;
    for (const QAbstractSeries* series : chart.chart()->series())
        types.append(series->type());
    return types;
}

// The chart's build, posted by the changes, run as the event loop runs it.
void built()
{
    QCoreApplication::processEvents();
}

// Gives the pen width of the first line series found, or 0 when the chart has none; it is only
// asked when a line is expected.
int linePenWidth(const platform::chart::ModelChart& chart)
{
    for (const QAbstractSeries* series : chart.chart()->series())
        if (const auto* line = qobject_cast<const QLineSeries*>(series))
            return line->pen().width();
    return 0;
}

} // namespace

// With two data columns, areas, lines, pies and scatter give two series each, while bars give one
// series holding a set per column; a combination draws the bars plus one line. Each "3d" row
// shares its series list with the "2d" row of the same kind and differs only in depth; there is no
// 3d pie or XY row.
void ModelChartTest::everyNameDrawsItsOwnType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QAbstractSeries::SeriesType>>("series");
    QTest::addColumn<bool>("depth");

    using S = QAbstractSeries::SeriesType;
    const QList<S> areas{S::SeriesTypeArea, S::SeriesTypeArea};
    const QList<S> bars{S::SeriesTypeBar};
    const QList<S> combination{S::SeriesTypeBar, S::SeriesTypeLine};
    const QList<S> lines{S::SeriesTypeLine, S::SeriesTypeLine};
    QTest::newRow("2dArea") << "2dArea" << int(ChartType::Area) << areas << false;
    QTest::newRow("2dBar") << "2dBar" << int(ChartType::Bar) << bars << false;
    QTest::newRow("2dCombination")
        << "2dCombination" << int(ChartType::Combination) << combination << false;
    QTest::newRow("2dLine") << "2dLine" << int(ChartType::Line) << lines << false;
    QTest::newRow("2dPie") << "2dPie" << int(ChartType::Pie)
                           << QList<S>{S::SeriesTypePie, S::SeriesTypePie} << false;
    QTest::newRow("2dStep") << "2dStep" << int(ChartType::Step) << lines << false;
    QTest::newRow("2dXY") << "2dXY" << int(ChartType::XY)
                          << QList<S>{S::SeriesTypeScatter, S::SeriesTypeScatter} << false;
    QTest::newRow("3dArea") << "3dArea" << int(ChartType::DeepArea) << areas << true;
    QTest::newRow("3dBar") << "3dBar" << int(ChartType::DeepBar) << bars << true;
    QTest::newRow("3dCombination")
        << "3dCombination" << int(ChartType::DeepCombination) << combination << true;
    QTest::newRow("3dLine") << "3dLine" << int(ChartType::DeepLine) << lines << true;
    QTest::newRow("3dStep") << "3dStep" << int(ChartType::DeepStep) << lines << true;
}

void ModelChartTest::everyNameDrawsItsOwnType()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QList<QAbstractSeries::SeriesType>, series);
    QFETCH(bool, depth);

    // The name must appear exactly once in the list, so no two types share a name.
    QCOMPARE(platform::chart::chartTypeNames().count(name), 1);
    const std::optional<ChartType> named = platform::chart::chartTypeNamed(name);
    QVERIFY(named);
    QCOMPARE(int(*named), type);

    platform::chart::ModelChart chart;
    chart.setModel(periods(&chart));
    chart.setType(*named);
    QCOMPARE(chart.type(), *named);
    built();
    QCOMPARE(seriesTypes(chart), series);
    // Depth shows as a graphics effect on the chart; without depth there is none.
    QCOMPARE(chart.chart()->graphicsEffect() != nullptr, depth);
    // Depth also doubles the line pen, from 2 to 4.
    if (series.contains(QAbstractSeries::SeriesTypeLine))
        QCOMPARE(linePenWidth(chart), depth ? 4 : 2);
}

void ModelChartTest::unknownNamesSelectNothing()
{
    // Twelve names, one per row of everyNameDrawsItsOwnType_data, so each listed name is tested
    // there.
    QCOMPARE(platform::chart::chartTypeNames().size(), 12);
    // Matching is case-sensitive ("2dbar" fails where "2dBar" passes), "3dPie" is not a type, and
    // an empty name selects nothing.
    for (const QString& name : {QStringLiteral("2dbar"), QStringLiteral("3dPie"), QString()})
        QVERIFY(!platform::chart::chartTypeNamed(name));
}

// The chart follows its model, built once for the changes made before the event loop runs.
void ModelChartTest::followsTheModel()
{
    platform::chart::ModelChart chart;
    // Counts builds, to show that several changes made before the event loop runs are drawn by a
    // single build.
    QSignalSpy builds(&chart, &platform::chart::ModelChart::built);
    QStandardItemModel* model = periods(&chart);
    chart.setModel(model);
    built();
    QCOMPARE(builds.count(), 1);
    // The series is looked up again after each build, so the checks see the latest build's series
    // and not one kept from earlier.
    auto bars = [&chart] { return qobject_cast<QBarSeries*>(chart.chart()->series().value(0)); };
    QVERIFY(bars());
    QCOMPARE(bars()->barSets().size(), 2);
    QCOMPARE(bars()->barSets()[0]->label(), QStringLiteral("P"));
    QCOMPARE(bars()->barSets()[1]->at(1), 0.0); // "abc"

    // Three model changes and a type set before the event loop runs give one build: the count goes
    // from 1 to 2, not to 5.
    model->setData(model->index(1, 2), 35.5);
    model->setData(model->index(0, 1), 120.0);
    model->appendRow(
        {new QStandardItem(QStringLiteral("Mês 3")), new QStandardItem(), new QStandardItem()});
    chart.setType(ChartType::Bar);
    built();
    QCOMPARE(builds.count(), 2);
    QCOMPARE(bars()->barSets()[1]->at(1), 35.5);
    QCOMPARE(bars()->barSets()[0]->at(0), 120.0);
    // Three values per set now, since "Mês 3", with empty cells, is a category too.
    QCOMPARE(bars()->barSets()[0]->count(), 3);
    // Removing every row still builds, leaving the sets empty rather than the series gone.
    model->removeRows(0, 3);
    built();
    QCOMPARE(builds.count(), 3);
    QCOMPARE(bars()->barSets()[0]->count(), 0);
}

void ModelChartTest::stepsHoldEachValueAcrossItsCategory()
{
    platform::chart::ModelChart chart;
    chart.setModel(periods(&chart));
    chart.setType(ChartType::Step);
    built();
    const auto* planned = qobject_cast<QLineSeries*>(chart.chart()->series().value(0));
    QVERIFY(planned);
    // Each value spans its category from half a step before to half a step after, with a vertical
    // jump at the border: "Mês 1" (category 0) holds 100 from -0.5 to 0.5, then "Mês 2" holds 50
    // from 0.5 to 1.5.
    const QList<QPointF> expected{{-0.5, 100}, {0.5, 100}, {0.5, 50}, {1.5, 50}};
    QCOMPARE(planned->points(), expected);
}

void ModelChartTest::piesAreOneRingPerSeries()
{
    platform::chart::ModelChart chart;
    chart.setModel(periods(&chart));
    chart.setType(ChartType::Pie);
    built();
    // Series 0, from column "P", is the inner ring; series 1, from "R", is the outer one.
    const auto* inner = qobject_cast<QPieSeries*>(chart.chart()->series().value(0));
    const auto* outer = qobject_cast<QPieSeries*>(chart.chart()->series().value(1));
    QVERIFY(inner && outer);
    QCOMPARE(inner->name(), QStringLiteral("P"));
    QCOMPARE(inner->holeSize(), 0.0);
    // The outer ring's hole equals the inner pie's size, so the two rings meet with no gap or
    // overlap; the outer ring holds the realized amounts, 80 for "Mês 1".
    QCOMPARE(outer->holeSize(), inner->pieSize());
    QCOMPARE(outer->slices().value(0)->label(), QStringLiteral("Mês 1"));
    QCOMPARE(outer->slices().value(0)->value(), 80.0);
}

// The chart draws no background: a press, then a drag, on a part of the view where the chart
// draws nothing (the chart not yet laid out to the view's size, as a resize leaves it for a
// moment) is a press on the view and nothing more.
void ModelChartTest::aPressWhereNothingIsDrawnIsHarmless()
{
    platform::chart::ModelChart chart;
    chart.setModel(periods(&chart));
    chart.resize(400, 300);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    built();
    // Shrinking the chart item to 100 by 100 leaves the point (300, 250) of the 400 by 300 view
    // with nothing drawn under it, which the next check confirms.
    chart.chart()->setGeometry(0, 0, 100, 100);
    const QPoint bare(300, 250);
    QCOMPARE(chart.itemAt(bare), nullptr);
    QTest::mousePress(chart.viewport(), Qt::LeftButton, {}, bare);
    QTest::mouseMove(chart.viewport(), bare + QPoint(20, 20));
    QTest::mouseRelease(chart.viewport(), Qt::LeftButton, {}, bare + QPoint(20, 20));
    // The chart keeps its one bar series: the press and drag changed nothing it draws.
    QCOMPARE(chart.chart()->series().size(), 1);
}

} // namespace tst_model_chart

SERVENTA_TEST_WIDGETS_MAIN(tst_model_chart, ModelChartTest)
#include "tst_model_chart.moc"
