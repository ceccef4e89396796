/*
 * Drives the chart generator window through its widgets: loading its controls, choosing chart
 * types, generating from a control sheet, editing amounts in the grid, printing to PDF, resizing,
 * closing and loading stored order data. Most tests go through OpenChart, which registers the
 * window with a WindowRegistry and a source provider that reads the fixture's optional ChartSource
 * at call time, then shows it by kind. Every show after the first returns the same window with one
 * more empty grid row, and a click on "SSCommand2" writes the sheet's periods from the current row
 * on. Chart checks run redrawn() first, because the chart is built and laid out from posted
 * events, and then read the texts the chart scene or the screen draws.
 */
#include "DrawnText.h"
#include "PdfText.h"
#include "ScriptedPrompt.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "measurement_control/ChartDataStore.h"
#include "measurement_control/ChartWindow.h"
#include "measurement_control/StoredChartData.h"
#include "platform/chart/ModelChart.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/TwipsGeometry.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QComboBox>
#include <QFile>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace tst_chart_window {

using measurement_control::ChartDataStore;
using measurement_control::ChartSource;
using measurement_control::ChartWindow;
using platform::chart::ModelChart;

class ChartWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void loadsWithItsControls();
    void chartEntriesSelectTheirTypes();
    void chartButtonAddsRowsToOneWindow();
    void generatesOnceFromTheCurrentRow();
    void generatesNothingOnceTheSheetIsClosed();
    void drawsEveryAmountWithCents();
    void labelsEachBarWithItsOwnPeriod_data();
    void labelsEachBarWithItsOwnPeriod();
    void pieLegendNamesItsSlices_data();
    void pieLegendNamesItsSlices();
    void buildsTheChartOncePerChange();
    void typedAmountsShowWholeInTheSheetsFormat_data();
    void typedAmountsShowWholeInTheSheetsFormat();
    void printsTheWindowPerCopy_data();
    void printsTheWindowPerCopy();
    void printsADeepChartAfterEdits();
    void dataAndChartFollowTheWindow_data();
    void dataAndChartFollowTheWindow();
    void amountsShowWholeOrMarkedAsDrawn_data();
    void amountsShowWholeOrMarkedAsDrawn();
    void closingDropsTheWindow();
    void storeTakesTextAndAmounts();
    void startsFromTheFirstStoredOrder();
    void aFailedLoadClosesTheWindow_data();
    void aFailedLoadClosesTheWindow();
    void readsUnitsByTheirLeadingNumber_data();
    void readsUnitsByTheirLeadingNumber();
};

namespace {

// Object name and registry kind of the chart window; the registry looks the window up by it.
const QString chartKind = QStringLiteral("formgrafmed");

template <typename Control> Control* control(const QWidget* window, const QString& name)
{
    // A missing control stops the whole run through qFatal, not just the current test, so a
    // renamed widget shows at once.
    auto* found = window->findChild<Control*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// A control sheet with three months in use, its totals and its title.
ChartSource threeMonths()
{
    // Totals "-150" and "80" and the title "Obra" are only copied to the boxes; the three month
    // rows carry 100/80, 0/0 and -50/0.
    ChartSource source{{}, QStringLiteral("-150"), QStringLiteral("80"), QStringLiteral("Obra")};
    for (int period = 1; period <= 18; ++period)
        source.periods.append({QStringLiteral("Mês %1").arg(period), period <= 3, "0", "0"});
    source.periods[0].plannedText = QStringLiteral("100");
    source.periods[0].realizedText = QStringLiteral("80");
    source.periods[2].plannedText = QStringLiteral("-50");
    return source;
}

// A control sheet of eighteen months in use, amounts with cents, each realized amount below its
// planned one.
ChartSource eighteenMonthsWithCents()
{
    // Period n gets planned (1761273 + 1000·n),45 and realized (124335 + 10·n),67; period 18, for
    // one, plans 1779273,45, the largest amount on the sheet.
    ChartSource source{
        {}, QStringLiteral("14327401,10"), QStringLiteral("2238041,06"), QStringLiteral("Obra")};
    for (int period = 1; period <= 18; ++period)
        source.periods.append({QStringLiteral("Mês %1").arg(period), true,
                               QStringLiteral("%1,45").arg(1761273 + 1000 * period),
                               QStringLiteral("%1,67").arg(124335 + 10 * period)});
    return source;
}

// The texts the chart draws: its axes' labels, its legend's names.
QStringList chartTexts(ModelChart& chart)
{
    QStringList texts;
    // Only visible text items count, so labels the chart hides on relayout are not read.
    for (const QGraphicsItem* item : chart.scene()->items()) {
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            text && text->isVisible())
            texts.append(text->toPlainText());
    }
    return texts;
}

// A control sheet with the periods of the given captions in use, amounts rising with the period.
ChartSource periodsCaptioned(const QStringList& captions)
{
    // The period at index i plans 100·(i + 1) and realizes 80·(i + 1); the third caption, for one,
    // gets 300 and 240.
    ChartSource source{{}, QStringLiteral("1000"), QStringLiteral("800"), QStringLiteral("Obra")};
    for (qsizetype period = 0; period < captions.size(); ++period)
        source.periods.append({captions[period], true, QString::number(100 * (period + 1)),
                               QString::number(80 * (period + 1))});
    return source;
}

QStringList months(int count)
{
    QStringList captions;
    for (int month = 1; month <= count; ++month)
        captions.append(QStringLiteral("Mês %1").arg(month));
    return captions;
}

// What the chart draws below its plot area in the room of each of `categories` categories side
// by side: the labels whose middle falls in that room, as read on the screen.
QStringList labelsUnderEachCategory(ModelChart& chart, int categories)
{
    // The plot's bottom-left corner goes from chart coordinates to the scene, then to the view,
    // then to the window, the frame drawnTexts reports its rects in.
    const QRectF plot = chart.chart()->plotArea();
    const QPoint plotLeft = chart.mapTo(
        chart.window(), chart.mapFromScene(chart.chart()->mapToScene(plot.bottomLeft())));
    const double room = plot.width() / categories;
    QStringList labels(categories);
    for (const DrawnText& drawn : drawnTexts(chart)) {
        const QPoint middle = drawn.rect.center();
        // A label whose middle lies 200 px right of the plot's left edge, with a 600 px plot and 4
        // categories (room 150), falls in category 1. Labels left of the plot or past its right
        // edge land outside 0..categories-1 and are dropped.
        const int category = int(std::floor((middle.x() - plotLeft.x()) / room));
        // Only labels below the plot's bottom edge count, which keeps the axis values on the left
        // and the legend above out. Several labels in one room are joined without a separator.
        if (middle.y() > plotLeft.y() && category >= 0 && category < categories)
            labels[category] += drawn.visible.trimmed();
    }
    return labels;
}

QStringList rowsOf(const ChartDataStore& store)
{
    // Each grid row as "period|planned|realized" in the texts the store shows, so an empty row
    // reads "||".
    QStringList rows;
    for (int row = 0; row < store.rowCount(); ++row)
        rows.append(QStringLiteral("%1|%2|%3")
                        .arg(store.index(row, 0).data().toString(),
                             store.index(row, 1).data().toString(),
                             store.index(row, 2).data().toString()));
    return rows;
}

// The two tables the window reads, left empty: with only these, loading finds no rows.
const QStringList storedTables{
    "CREATE TABLE Transacoes (PedidoNo INTEGER, ProdutoNo TEXT, UnidadesVendidas TEXT)",
    "CREATE TABLE Produtos (ProdutoNo TEXT, Preco CURRENCY)"};

// A chart data file made by the statements in a folder of the test's own; empty on a failure.
QString storedData(const QTemporaryDir& folder, const QStringList& statements = storedTables)
{
    // The file name is the one the window's load looks for, as the failed-load test shows in its
    // "no file" case.
    const QString path = folder.filePath(QStringLiteral("Prodinfo.mdb"));
    return runSql(path, statements) ? path : QString();
}

// The work an edit or a print posted (the chart's build, then the layout of what it built, the
// items it dropped) run through, as the event loop runs it before the user's next key.
void redrawn()
{
    QApplication::processEvents();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct OpenChart {
    // Declared first, so it is destroyed after the source and the temporary folder.
    platform::WindowRegistry registry;
    // Optional so a test can reset it to stand for a sheet that is closed; the provider then gives
    // nothing to generate from.
    std::optional<ChartSource> source = threeMonths();
    QTemporaryDir folder;

    explicit OpenChart(const QStringList& statements = storedTables)
    {
        // The provider captures this rather than a copy, so any change to source after
        // construction, as most tests make, is what the window reads when it generates.
        measurement_control::registerChartWindow(
            registry, [this] { return source; }, storedData(folder, statements));
    }
    ChartWindow* show()
    {
        // A second call does not open a second window; it adds an empty row to the loaded one and
        // makes it current.
        measurement_control::showChartWindow(registry);
        return registry.loaded<ChartWindow>(chartKind);
    }
};

} // namespace

void ChartWindowTest::initTestCase()
{
    // Brazilian Portuguese as the default locale, so amounts show as "1.234,50" and typed text
    // reads with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void ChartWindowTest::loadsWithItsControls()
{
    QTemporaryDir folder;
    // An empty provider is enough here, since nothing is generated.
    ChartWindow window({}, storedData(folder));
    QVERIFY(window.isLoaded());
    QCOMPARE(window.objectName(), chartKind);
    QCOMPARE(window.windowTitle(), QStringLiteral(" Gerador de gráficos"));
    // Outer size in twips, the unit the window's layout is designed in.
    QCOMPARE(shell::outerSizeTwips(window), QSize(12720, 6750));
    QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(control<QLabel>(&window, "Label1")->text(), QStringLiteral("Controle..."));
    QCOMPARE(control<QGroupBox>(&window, "fraGrid")->title(), QStringLiteral("   Dados   "));
    QCOMPARE(control<QGroupBox>(&window, "fraProdutos")->title(),
             QStringLiteral("   Resultado por período   "));
    auto* grid = control<QTableView>(&window, "AdoGrdRelatorio");
    QCOMPARE(grid->toolTip(), QStringLiteral("Exibe o relatório do produto"));
    QCOMPARE(grid->model()->columnCount(), 3);
    QCOMPARE(grid->model()->rowCount(), 0);
    QStringList captions;
    for (int column = 0; column < 3; ++column)
        captions.append(grid->model()->headerData(column, Qt::Horizontal).toString());
    QCOMPARE(captions, (QStringList{"Período", "P", "R"}));
    QCOMPARE(control<QLabel>(&window, "lblTotal")->text(), QStringLiteral("Total previsto"));
    QCOMPARE(control<QLabel>(&window, "lblSold")->text(), QStringLiteral("Total realizado"));
    // Both total boxes start at "0" before any generation.
    QCOMPARE(control<QLineEdit>(&window, "mskTotal")->text(), QStringLiteral("0"));
    QCOMPARE(control<QLineEdit>(&window, "txtVendas")->text(), QStringLiteral("0"));
    auto* chart = control<ModelChart>(&window, "GraficosProdutos");
    QCOMPARE(chart->toolTip(), QStringLiteral("Exibe a estatistica sobre o produto"));
    QCOMPARE(chart->type(), platform::chart::ChartType::Bar);
    auto* types = control<QComboBox>(&window, "Combo1");
    QCOMPARE(types->currentText(), QStringLiteral("2dBar"));
    QCOMPARE(types->count(), 12);
    QCOMPARE(types->itemText(0), QStringLiteral("2dArea"));
    QCOMPARE(types->itemText(11), QStringLiteral("3dStep"));
    QCOMPARE(control<QPushButton>(&window, "SSCommand2")->text(), QStringLiteral("&Gerar Gráfico"));
    QCOMPARE(control<QPushButton>(&window, "SSCommand3")->text(), QStringLiteral("&Imprimir"));
    QCOMPARE(control<QPushButton>(&window, "SSCommand1")->text(), QStringLiteral("&Fechar"));
}

void ChartWindowTest::chartEntriesSelectTheirTypes()
{
    QTemporaryDir folder;
    ChartWindow window({}, storedData(folder));
    auto* types = control<QComboBox>(&window, "Combo1");
    auto* chart = control<ModelChart>(&window, "GraficosProdutos");
    QSet<int> chosen;
    // Each entry is chosen and then activated by hand, since the window reacts to activated, which
    // setCurrentIndex alone does not send.
    for (int entry = 0; entry < types->count(); ++entry) {
        types->setCurrentIndex(entry);
        emit types->activated(entry);
        QCOMPARE(chart->type(), *platform::chart::chartTypeNamed(types->itemText(entry)));
        chosen.insert(int(chart->type()));
    }
    // Twelve entries give twelve distinct chart types.
    QCOMPARE(chosen.size(), 12);
    // Typing a name without choosing an entry changes nothing.
    QTest::keyClicks(types->lineEdit(), QStringLiteral("2dPie"));
    // DeepStep is the type of the last entry, "3dStep", chosen in the loop; typed text sends no
    // activation, so the type stays.
    QCOMPARE(chart->type(), platform::chart::ChartType::DeepStep);
}

void ChartWindowTest::chartButtonAddsRowsToOneWindow()
{
    OpenChart sheet;
    ChartWindow* first = sheet.show();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    auto* grid = control<QTableView>(first, "AdoGrdRelatorio");
    // The first show leaves one empty row, current.
    QCOMPARE(rowsOf(first->data()), QStringList{"||"});
    QCOMPARE(grid->currentIndex().row(), 0);

    // The same window comes back, now with two empty rows and the second current.
    QCOMPARE(sheet.show(), first);
    QCOMPARE(rowsOf(first->data()), (QStringList{"||", "||"}));
    QCOMPARE(grid->currentIndex().row(), 1);
}

void ChartWindowTest::generatesOnceFromTheCurrentRow()
{
    OpenChart sheet;
    sheet.show();
    ChartWindow* window = sheet.show(); // two empty rows, the second current
    auto* generate = control<QPushButton>(window, "SSCommand2");
    QVERIFY(generate->isEnabled());
    QTest::mouseClick(generate, Qt::LeftButton);

    // The generate button turns off after one generation; closingDropsTheWindow shows a reopened
    // window has it on again.
    QVERIFY(!generate->isEnabled());
    // Generation starts at the current second row, so the first empty row stays. Mês 3's "-50"
    // shows as 50,00 and the empty Mês 2 as 0,00.
    QCOMPARE(rowsOf(window->data()),
             (QStringList{"||", "Mês 1|100,00|80,00", "Mês 2|0,00|0,00", "Mês 3|50,00|0,00"}));
    // The totals are copied as the sheet wrote them, the minus sign of "-150" included.
    QCOMPARE(control<QLineEdit>(window, "mskTotal")->text(), QStringLiteral("-150"));
    QCOMPARE(control<QLineEdit>(window, "txtVendas")->text(), QStringLiteral("80"));
    auto* heading = control<QLabel>(window, "Label1");
    QCOMPARE(heading->text(), QStringLiteral("Obra"));
    // The heading label fits its new text exactly.
    QCOMPARE(heading->width(), heading->sizeHint().width());
    // The chart draws what the grid shows.
    redrawn();
    auto* bars = qobject_cast<QBarSeries*>(
        control<ModelChart>(window, "GraficosProdutos")->chart()->series().value(0));
    QVERIFY(bars);
    // Bar index 3 is Mês 3, after the empty row and Mês 1 and 2, and stands at the size 50, not
    // -50.
    QCOMPARE(bars->barSets().value(0)->at(3), 50.0);
}

void ChartWindowTest::drawsEveryAmountWithCents()
{
    OpenChart sheet;
    sheet.source = eighteenMonthsWithCents();
    ChartWindow* window = sheet.show();
    // Waiting for exposure so the chart lays out at a real size before its texts are read.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::mouseClick(control<QPushButton>(window, "SSCommand2"), Qt::LeftButton);
    auto* chart = control<ModelChart>(window, "GraficosProdutos");
    redrawn();

    // Each period's bars stand at its amounts, worked out here from the texts above.
    auto* bars = qobject_cast<QBarSeries*>(chart->chart()->series().value(0));
    QVERIFY(bars);
    QCOMPARE(bars->barSets().size(), 2);
    for (int period = 1; period <= 18; ++period) {
        // First bar set planned, second realized; period 1, for one, gives 1762273.45 and
        // 124345.67.
        QCOMPARE(bars->barSets()[0]->at(period - 1), 1761273.45 + 1000 * period);
        QCOMPARE(bars->barSets()[1]->at(period - 1), 124335.67 + 10 * period);
    }
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // Matches amounts grouped and with cents in the Brazilian way, such as "1.779.273,45", and not
    // the period numbers or captions.
    const QRegularExpression amount(QStringLiteral("^\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    const auto amountLabels = [&](const QStringList& texts) {
        QList<double> amounts;
        for (const QString& text : texts) {
            if (amount.match(text).hasMatch())
                amounts.append(brazil.toDouble(text));
        }
        return amounts;
    };
    QStringList texts = chartTexts(*chart);
    for (int period = 1; period <= 18; ++period)
        QVERIFY2(texts.contains(QStringLiteral("Mês %1").arg(period)), qPrintable(texts.join('|')));
    QList<double> axis = amountLabels(texts);
    // The amount axis shows at least three values, and its top reaches the largest planned amount,
    // 1779273.45.
    QVERIFY2(axis.size() >= 3, qPrintable(texts.join('|')));
    QVERIFY(*std::max_element(axis.begin(), axis.end()) >= 1761273.45 + 18000);

    // The points over the periods' numbers: each number once, the axes around every point.
    auto* types = control<QComboBox>(window, "Combo1");
    // The XY type draws the periods on a numeric axis instead of captions.
    types->setCurrentIndex(types->findText(QStringLiteral("2dXY")));
    emit types->activated(types->currentIndex());
    QCOMPARE(chart->type(), platform::chart::ChartType::XY);
    // The chart lays out its new axes once back in the event loop.
    QTRY_VERIFY(!chartTexts(*chart).contains(QStringLiteral("Mês 1")) &&
                chartTexts(*chart).contains(QStringLiteral("1")));
    texts = chartTexts(*chart);
    QStringList numbers;
    for (const QString& text : std::as_const(texts)) {
        if (QRegularExpression(QStringLiteral("^\\d+$")).match(text).hasMatch())
            numbers.append(text);
    }
    // Exactly once each: a number drawn twice would mean overlapping or repeated axis labels.
    for (int period = 1; period <= 18; ++period)
        QVERIFY2(numbers.count(QString::number(period)) == 1, qPrintable(texts.join(u'|')));
    axis = amountLabels(texts);
    QVERIFY2(!axis.isEmpty(), qPrintable(texts.join('|')));
    QVERIFY(*std::max_element(axis.begin(), axis.end()) >= 1761273.45 + 18000);

    // The grid shows every amount whole, within the margins its cells keep on either side.
    auto* grid = control<QTableView>(window, "AdoGrdRelatorio");
    // The style's focus-frame margin plus one, counted on both sides of the text, is the room the
    // test allows each cell beyond its text width.
    const int textMargin =
        grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        for (const int column : {1, 2}) {
            const QString text = grid->model()->index(row, column).data().toString();
            QVERIFY2(grid->fontMetrics().horizontalAdvance(text) + 2 * textMargin <=
                         grid->columnWidth(column),
                     qPrintable(text));
        }
    }
}

void ChartWindowTest::labelsEachBarWithItsOwnPeriod_data()
{
    // A press is a show of the window from the sheet; each press after the first leaves one more
    // empty row ahead of the current one.
    QTest::addColumn<int>("chartPresses"); // of the sheet's chart button before "Gerar Gráfico"
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("chart pressed twice, twelve months") << 2 << months(12);
    // A repeated caption must label both of its bars, not merge them.
    QTest::newRow("a caption repeated") << 1 << QStringList{"Mês 1", "Mês 2", "Mês 2", "Mês 4"};
    // Three presses leave two empty rows, and the empty caption must label its bar with nothing.
    QTest::newRow("chart pressed three times, a caption empty, one repeated")
        << 3 << QStringList{"Mês 1", "", "Mês 1", "Mês 4"};
}

// Each bar stands over the label of its own period: a row left empty by a second press of the
// chart button stands over no label, and two periods of one caption each over that caption.
void ChartWindowTest::labelsEachBarWithItsOwnPeriod()
{
    QFETCH(int, chartPresses);
    QFETCH(QStringList, captions);
    OpenChart sheet;
    sheet.source = periodsCaptioned(captions);
    ChartWindow* window = nullptr;
    for (int press = 0; press < chartPresses; ++press)
        window = sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::mouseClick(control<QPushButton>(window, "SSCommand2"), Qt::LeftButton);
    redrawn();

    // The rows the presses left empty before the current one, then the periods.
    const QStringList expected = QStringList(chartPresses - 1) + captions;
    auto* chart = control<ModelChart>(window, "GraficosProdutos");
    QCOMPARE(labelsUnderEachCategory(*chart, int(expected.size())), expected);
}

void ChartWindowTest::pieLegendNamesItsSlices_data()
{
    QTest::addColumn<int>("periods");
    QTest::newRow("twelve months") << 12;
    QTest::newRow("sixteen months, more than the legend's font holds") << 16;
    QTest::newRow("seventeen months") << 17;
    QTest::newRow("a year and a half, the most a sheet holds") << 18;
}

// Drawn as a pie at the window's first size, the chart's legend says which ring is planned and
// which realized and names each slice by its period, whole and in a font that reads well, up to
// the eighteen periods a control sheet holds.
void ChartWindowTest::pieLegendNamesItsSlices()
{
    QFETCH(int, periods);
    OpenChart sheet;
    sheet.source = periodsCaptioned(months(periods));
    sheet.show();
    // Two shows, so the generated periods start at the second row, after an empty one.
    ChartWindow* window = sheet.show(); // an empty row before the twelve months
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(control<QPushButton>(window, "SSCommand2"), Qt::LeftButton);
    auto* types = control<QComboBox>(window, "Combo1");
    // The combo needs keyboard focus for the Down keys to reach it; clickToFocus reports whether
    // it got there.
    QVERIFY(clickToFocus(*types));
    // Stepping down one entry per key until "2dPie" is current, bounded by the entry count so a
    // missing entry cannot loop forever.
    for (int key = 0; key < types->count() && types->currentText() != QStringLiteral("2dPie");
         ++key)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(types->currentText(), QStringLiteral("2dPie"));
    redrawn();

    auto* chart = control<ModelChart>(window, "GraficosProdutos");
    QStringList legend;
    for (const DrawnText& drawn : drawnTexts(*chart)) {
        // Texts drawn outside the chart widget, the grid's among them, are not legend text.
        if (!chart->isAncestorOf(drawn.widget))
            continue;
        legend.append(drawn.visible.trimmed());
        QVERIFY2(!drawn.glyphCut, qPrintable(drawn.text));
        // No legend name may be cut or shrunk below 6.5 points, even with eighteen slices.
        QVERIFY2(drawn.font.pointSizeF() >= 6.5, qPrintable(drawn.text));
    }
    // Both lists are sorted, so the legend's order is not checked, only its names.
    legend.sort();
    QStringList expected = months(periods) << QStringLiteral("Interno: Previsto")
                                           << QStringLiteral("Externo: Realizado");
    expected.sort();
    QCOMPARE(legend, expected);
}

// One open of the window and one generation build the chart once each, whatever the number of
// changes the data announce on the way.
void ChartWindowTest::buildsTheChartOncePerChange()
{
    OpenChart sheet;
    sheet.source = periodsCaptioned(months(12));
    ChartWindow* window = sheet.show();
    auto* chart = control<ModelChart>(window, "GraficosProdutos");
    // The spy starts after the window is shown, so builds counted are those the events posted by
    // the open go on to run.
    QSignalSpy builds(chart, &ModelChart::built);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    redrawn();
    // One build for the open, however many change signals the empty row sent.
    QCOMPARE(builds.count(), 1);
    QTest::mouseClick(control<QPushButton>(window, "SSCommand2"), Qt::LeftButton);
    redrawn();
    // One more build for the generation, which writes three columns of twelve rows.
    QCOMPARE(builds.count(), 2);
}

void ChartWindowTest::typedAmountsShowWholeInTheSheetsFormat_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("P") << 1 << "1897527,33"
                       << "1.897.527,33";
    // Four decimals round to two on display: ",9375" shows as ",94".
    QTest::newRow("R, four decimals") << 2 << "2739810,9375"
                                      << "2.739.810,94";
    // The widest amounts a cell is tested with, eight whole digits with cents.
    QTest::newRow("P, widest") << 1 << "99999999,99"
                               << "99.999.999,99";
    QTest::newRow("R, widest") << 2 << "99999999,99"
                               << "99.999.999,99";
}

// An amount typed into the grid shows as the control sheet shows money, whole in its cell.
void ChartWindowTest::typedAmountsShowWholeInTheSheetsFormat()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    OpenChart sheet;
    ChartWindow* window = sheet.show(); // one empty row
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* grid = control<QTableView>(window, "AdoGrdRelatorio");
    const QModelIndex cell = grid->model()->index(0, column);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    // F2 opens the editor on the clicked cell, and Return commits what typeIntoFocus typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    typeIntoFocus(typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents(); // the columns follow the change

    grid->scrollTo(cell);
    // Only the visible part of the cell counts, since columns may have widened past the viewport.
    const QRect inView = grid->visualRect(cell).intersected(grid->viewport()->rect());
    QCOMPARE(cell.data().toString(), shown);
    const int textMargin =
        grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int needed = grid->fontMetrics().horizontalAdvance(shown) + 2 * textMargin;
    QVERIFY2(needed <= inView.width(),
             qPrintable(QStringLiteral("%1 px in %2 px").arg(needed).arg(inView.width())));
}

void ChartWindowTest::generatesNothingOnceTheSheetIsClosed()
{
    OpenChart sheet;
    sheet.source.reset();
    ChartWindow* window = sheet.show();
    QTest::mouseClick(control<QPushButton>(window, "SSCommand2"), Qt::LeftButton);
    QCOMPARE(rowsOf(window->data()), QStringList{"||"});
    QCOMPARE(control<QLineEdit>(window, "mskTotal")->text(), QStringLiteral("0"));
    QCOMPARE(control<QLabel>(window, "Label1")->text(), QStringLiteral("Controle..."));
}

void ChartWindowTest::printsTheWindowPerCopy_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("pages");

    // Cancelling gives no PDF; -1 is the page count this row expects from a file that was never
    // written.
    QTest::newRow("cancelled") << false << 1 << -1;
    QTest::newRow("two copies") << true << 2 << 2;
}

void ChartWindowTest::printsTheWindowPerCopy()
{
    QFETCH(bool, chosen);
    QFETCH(int, copies);
    QFETCH(int, pages);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("grafico.pdf"));
    ScriptedPrompt prompt;
    // An empty path stands for a cancelled printer choice; the extra Ok answers the message that
    // follows.
    prompt.answerPrinter(chosen ? pdf : QString(), copies);
    if (!chosen)
        prompt.answer(platform::PromptAnswer::Ok);
    OpenChart sheet;
    ChartWindow* window = sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::mouseClick(control<QPushButton>(window, "SSCommand3"), Qt::LeftButton);

    // Every scripted answer was used: the printer choice, plus the message when cancelled.
    QCOMPARE(prompt.pending(), 0);
    QCOMPARE(prompt.asked().first().kind, ScriptedPrompt::Kind::Printer);
    QCOMPARE(prompt.asked().first().text, QStringLiteral("Imprimir gráfico"));
    if (!chosen) {
        QCOMPARE(prompt.last().text, QStringLiteral("Não é possível imprimir o Gráfico"));
        QCOMPARE(prompt.last().title, platform::programTitle());
    }
    QCOMPARE(prompt.asked().size(), chosen ? 1 : 2);
    QCOMPARE(pdfPageCount(pdf), pages);
    // After printing, cancelled or not, the window is back at its size and every control shows
    // again.
    QVERIFY(!window->isMaximized());
    for (const char* name : {"fraGrid", "SSCommand1", "SSCommand2", "SSCommand3", "Combo1"})
        QVERIFY2(control<QWidget>(window, name)->isVisible(), name);
    // Beside the data again, which are wider than their design by what their amounts need.
    const int amountsRoom =
        control<QWidget>(window, "AdoGrdRelatorio")->width() - platform::twips(3375);
    QCOMPARE(control<QWidget>(window, "fraProdutos")->x(), platform::twips(4080) + amountsRoom);
    QCOMPARE(control<QWidget>(window, "Label1")->x(), platform::twips(4080) + amountsRoom);
}

// Each amount typed into the grid redraws the chart; a chart printed after some edits, deep or
// flat in turn, still paints whole.
void ChartWindowTest::printsADeepChartAfterEdits()
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("grafico.pdf"));
    ScriptedPrompt prompt;
    OpenChart sheet;
    ChartWindow* window = sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(control<QPushButton>(window, "SSCommand2"), Qt::LeftButton);
    auto* types = control<QComboBox>(window, "Combo1");
    auto* grid = control<QTableView>(window, "AdoGrdRelatorio");
    // Rounds alternate 3dBar on even rounds and 2dLine on odd ones, editing the planned column on
    // even rounds and the realized column on odd ones.
    for (int round = 0; round < 6; ++round) {
        const int entry =
            types->findText(round % 2 ? QStringLiteral("2dLine") : QStringLiteral("3dBar"));
        types->setCurrentIndex(entry);
        emit types->activated(entry);
        for (int row = 0; row < 3; ++row) {
            const QModelIndex cell = grid->model()->index(row, 1 + round % 2);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(cell).center());
            // Distinct amounts per edit: round 3, row 2, for one, types 7·2 + 3 + 1 = 18.
            typeIntoFocus(QString::number(7 * row + round + 1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            redrawn();
        }
        // The printer answer is set again each round, as each print takes one; each round's print
        // overwrites the same PDF, which must hold one page.
        prompt.answerPrinter(pdf, 1);
        QTest::mouseClick(control<QPushButton>(window, "SSCommand3"), Qt::LeftButton);
        QCOMPARE(pdfPageCount(pdf), 1);
        redrawn();
    }
}

void ChartWindowTest::dataAndChartFollowTheWindow_data()
{
    QTest::addColumn<int>("wider"); // twips
    QTest::addColumn<int>("taller");
    // True when the window grows: the grid then takes half the added width. Narrower, the grid
    // keeps its width.
    QTest::addColumn<bool>("dataGrows"); // past the first size: else narrower than it
    QTest::newRow("wider by 1000") << 1000 << 0 << true;
    QTest::newRow("taller by 600") << 0 << 600 << true;
    QTest::newRow("wider by 3000 and taller by 1500") << 3000 << 1500 << true;
    QTest::newRow("narrower by 1000") << -1000 << 0 << false;
}

// Past the window's first size the data grid takes half the width it gains and all the height,
// its boxes and the buttons under it moving down; the chart frame and the chart take the other
// half of the width. Narrower, the chart alone narrows.
void ChartWindowTest::dataAndChartFollowTheWindow()
{
    QFETCH(int, wider);
    QFETCH(int, taller);
    QFETCH(bool, dataGrows);
    OpenChart sheet;
    ChartWindow* window = sheet.show();
    auto* data = control<QWidget>(window, "AdoGrdRelatorio");
    auto* frame = control<QWidget>(window, "fraProdutos");
    auto* chart = control<QWidget>(window, "GraficosProdutos");
    auto* close = control<QWidget>(window, "SSCommand1");
    const int outer = shell::outerSizeTwips(*window).width();
    // What the amounts take past the grid's design comes off the chart.
    const int amountsRoom = data->width() - platform::twips(3375);
    QVERIFY(amountsRoom >= 0);
    // The frame is 4335 twips narrower than the window and the chart 4575, so the chart sits 240
    // twips inside its frame.
    QCOMPARE(frame->width(), platform::twips(outer - 4335) - amountsRoom);
    QCOMPARE(chart->width(), platform::twips(outer - 4575) - amountsRoom);
    QCOMPARE(data->height(), platform::twips(3015));
    const QRect before[] = {data->geometry(), frame->geometry(), chart->geometry(),
                            close->geometry()};

    const QSize grown(platform::twips(wider), platform::twips(taller));
    window->resize(window->size() + grown);
    // Half the added width goes to the grid, the rest to the frame and chart. For narrowing, 0
    // here leaves the whole loss to the chart side.
    const int dataWider = dataGrows ? grown.width() / 2 : 0;
    // One pixel of slack because an odd added width, such as 67 px, splits as 33 and 34.
    const auto near = [](int shown, int expected) { return std::abs(shown - expected) <= 1; };
    QVERIFY2(near(data->width(), before[0].width() + dataWider),
             qPrintable(QString::number(data->width())));
    QCOMPARE(data->height(), before[0].height() + grown.height());
    QVERIFY(near(frame->x(), before[1].x() + dataWider));
    QVERIFY(near(frame->width(), before[1].width() + grown.width() - dataWider));
    QVERIFY(near(chart->width(), before[2].width() + grown.width() - dataWider));
    // The frame's height stays at its design whatever the window's height.
    QCOMPARE(frame->height(), platform::twips(5850));
    // The close button keeps its x and size and moves down by all the added height.
    QCOMPARE(close->geometry(), before[3].translated(0, grown.height()));

    // Too narrow for the chart: the last valid widths stay.
    const int chartWidth = chart->width();
    // Far narrower than the window's design, which would leave the chart a negative width.
    window->resize(platform::twips(3000), window->height());
    QCOMPARE(chart->width(), chartWidth);
}

void ChartWindowTest::amountsShowWholeOrMarkedAsDrawn_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("halfAColumn"); // scrolled sideways by half a column
    QTest::newRow("first size") << false << false;
    QTest::newRow("first size, half a column scrolled") << false << true;
    QTest::newRow("maximised") << true << false;
}

// The amounts of a generation, read as the grid draws them: each whole in the part of its cell
// in view, or "###" with the whole amount in its tip. Unscrolled, at the window's first size as
// maximised, the grid shows both amount columns whole, each amount in the grid's own font.
void ChartWindowTest::amountsShowWholeOrMarkedAsDrawn()
{
    QFETCH(bool, maximised);
    QFETCH(bool, halfAColumn);
    OpenChart sheet;
    // One month whose amounts are wide enough to need the grid's extra amount width.
    sheet.source = ChartSource{
        {}, QStringLiteral("2716049,27"), QStringLiteral("1276997,51"), QStringLiteral("Obra")};
    sheet.source->periods.append({QStringLiteral("Mês 1"), true, QStringLiteral("2716049,27"),
                                  QStringLiteral("1276997,51")});
    ChartWindow* window = sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (maximised) {
        window->showMaximized();
        QTRY_VERIFY(window->isMaximized());
    }
    QTest::mouseClick(control<QPushButton>(window, "SSCommand2"), Qt::LeftButton);
    auto* grid = control<QTableView>(window, "AdoGrdRelatorio");
    QApplication::processEvents();
    if (halfAColumn) {
        // Scrolling sideways by half the first column cuts into the cells; then only
        // numberShownFault, which accepts "###", judges them.
        grid->horizontalScrollBar()->setValue(grid->columnWidth(0) / 2);
        QApplication::processEvents();
    }
    // Faults are gathered for both columns before failing, so one run reports every one.
    QStringList faults;
    for (const auto& [column, amount] : {std::pair{1, QStringLiteral("2.716.049,27")},
                                         std::pair{2, QStringLiteral("1.276.997,51")}}) {
        const QRect cell = grid->visualRect(grid->model()->index(0, column));
        const QRect inView = cell.intersected(grid->viewport()->rect());
        if (!halfAColumn && inView != cell)
            faults << QStringLiteral("column %1 is not whole in view").arg(column);
        // A cell wholly out of view has nothing drawn to check.
        if (inView.isEmpty())
            continue;
        // drawnTexts reports rects in window coordinates, so the visible cell is mapped there
        // before the font check.
        const QRect inWindow(grid->viewport()->mapTo(window, inView.topLeft()), inView.size());
        for (const DrawnText& drawn : drawnTexts(*grid->viewport()))
            if (!halfAColumn && inWindow.contains(drawn.rect.center()) &&
                drawn.font.pointSizeF() != grid->font().pointSizeF())
                faults << QStringLiteral("column %1 drawn smaller").arg(column);
        if (!halfAColumn && drawnIn(*grid->viewport(), inView) != amount)
            faults << QStringLiteral("column %1 shows %2")
                          .arg(column)
                          .arg(drawnIn(*grid->viewport(), inView));
        const QString fault = numberShownFault(*grid->viewport(), inView, amount);
        if (!fault.isEmpty())
            faults << QStringLiteral("column %1 %2").arg(column).arg(fault);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void ChartWindowTest::closingDropsTheWindow()
{
    OpenChart sheet;
    ChartWindow* first = sheet.show();
    QTest::mouseClick(control<QPushButton>(first, "SSCommand2"), Qt::LeftButton);
    // A QPointer turns null once the window is deleted; QTRY_VERIFY waits for that, as the
    // deletion runs from the event loop.
    QPointer<ChartWindow> closed = first;
    QTest::mouseClick(control<QPushButton>(first, "SSCommand1"), Qt::LeftButton);
    // The registry no longer holds the window right after the click.
    QVERIFY(!sheet.registry.loaded(chartKind));
    QTRY_VERIFY(closed.isNull());

    // A fresh window with the starting state: one empty row, default heading and totals, generate
    // enabled again.
    ChartWindow* reopened = sheet.show();
    QVERIFY(reopened);
    QVERIFY(control<QPushButton>(reopened, "SSCommand2")->isEnabled());
    QCOMPARE(control<QLabel>(reopened, "Label1")->text(), QStringLiteral("Controle..."));
    QCOMPARE(control<QLineEdit>(reopened, "mskTotal")->text(), QStringLiteral("0"));
    QCOMPARE(rowsOf(reopened->data()), QStringList{"||"});
}

void ChartWindowTest::storeTakesTextAndAmounts()
{
    ChartDataStore store;
    // The tester checks the model's signals and indexes on every change below and fails the test
    // through QtTest.
    QAbstractItemModelTester tester(&store, QAbstractItemModelTester::FailureReportingMode::QtTest);
    store.appendEmptyRow();
    // Writing from row 0 fills the appended empty row and adds a second; amounts show with two
    // decimals and thousands dots.
    store.writeRows(0, {{"Mês 1", 1.5, 2}, {"Mês 2", 1234.5, 0}});
    QCOMPARE(rowsOf(store), (QStringList{"Mês 1|1,50|2,00", "Mês 2|1.234,50|0,00"}));

    QVERIFY(store.setData(store.index(1, 1), QStringLiteral("1.500,25")));
    // Text with no amount in it is refused and leaves the row as it was.
    QVERIFY(!store.setData(store.index(1, 2), QStringLiteral("abc")));
    QVERIFY(store.setData(store.index(1, 0), QStringLiteral("Semana 2")));
    QCOMPARE(rowsOf(store), (QStringList{"Mês 1|1,50|2,00", "Semana 2|1.500,25|0,00"}));
    // The edit role gives the number behind "1.500,25", not its text.
    QCOMPARE(store.index(1, 1).data(Qt::EditRole), QVariant(1500.25));
    // Amount columns align right.
    QCOMPARE(store.index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
             int(Qt::AlignRight));
}

// The rows of the first order, by product, with the running sums in the total boxes, shown as
// the sheet shows money: 3 x 1.500,25 + 2 x 20 planned, 3 + 2 realized.
void ChartWindowTest::startsFromTheFirstStoredOrder()
{
    // Orders 7, 9 and 8 are inserted in that order; only order 7's two lines appear. Its "2 cx"
    // counts as 2 units by its leading number, and product C of orders 8 and 9 never shows.
    OpenChart sheet(storedTables +
                    QStringList{"INSERT INTO Produtos VALUES ('A', 1500.25), ('B', 20), ('C', 99)",
                                "INSERT INTO Transacoes VALUES (7, 'A', '3'), (7, 'B', '2 cx'), "
                                "(9, 'C', '1'), (8, 'C', '4')"});
    ChartWindow* window = sheet.show();
    QVERIFY(window);
    // An empty row follows the loaded rows.
    QCOMPARE(rowsOf(window->data()), (QStringList{"A|1.500,25|3,00", "B|20,00|2,00", "||"}));
    // 3 × 1.500,25 + 2 × 20 = 4.500,75 + 40 = 4.540,75, written with a line break at the end of
    // the box text.
    QCOMPARE(control<QLineEdit>(window, "mskTotal")->text(), QStringLiteral("4.540,75\r\n"));
    QCOMPARE(control<QLineEdit>(window, "txtVendas")->text(), QStringLiteral("5,00\r\n"));
}

void ChartWindowTest::aFailedLoadClosesTheWindow_data()
{
    // An empty list means the file is never made; the path then points at nothing.
    QTest::addColumn<QStringList>("statements"); // none: no file
    // The reason holds "%1" where the file's path goes.
    QTest::addColumn<QString>("reason");         // "%1": the file's path
    QTest::addColumn<QString>("component");

    QTest::newRow("no file") << QStringList{} << "Não foi possível encontrar o arquivo '%1'."
                             << "AdoDatPedidos";
    QTest::newRow("no products") << QStringList{storedTables[0]}
                                 << "Não foi possível encontrar a tabela 'Produtos'."
                                 << "AdoDatPedidos";
}

// The window says why, with the data control that failed, and closes; the program goes on.
void ChartWindowTest::aFailedLoadClosesTheWindow()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, reason);
    QFETCH(QString, component);

    ScriptedPrompt prompt;
    prompt.answer(platform::PromptAnswer::Ok);
    platform::WindowRegistry registry;
    QTemporaryDir folder;
    const QString path = statements.isEmpty() ? folder.filePath(QStringLiteral("Prodinfo.mdb"))
                                              : storedData(folder, statements);
    QVERIFY(!path.isEmpty());
    measurement_control::registerChartWindow(registry, {}, path);
    measurement_control::showChartWindow(registry);

    QCOMPARE(prompt.pending(), 0);
    QCOMPARE(prompt.asked().size(), 1);
    // The message joins the number, the reason and the failing component with " : ".
    QCOMPARE(prompt.last().text, "-2147467259 : " + reason.arg(path) + " : " + component);
    QCOMPARE(prompt.last().title, platform::programTitle());
    QCOMPARE(prompt.last().buttons, platform::PromptButtons::Ok);
    // After the message the window is not left in the registry.
    QVERIFY(!registry.loaded(chartKind));
    // Loading must not leave behind a file at the missing path.
    if (statements.isEmpty())
        QVERIFY(!QFile::exists(path));
}

void ChartWindowTest::readsUnitsByTheirLeadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("whole") << "12" << 12.0;
    // A leading space and the trailing unit are skipped, and the point counts as the decimal mark
    // even with Brazilian Portuguese as the default locale.
    QTest::newRow("decimal point and unit") << " 2.5 m3" << 2.5;
    QTest::newRow("sign") << "-3" << -3.0;
    // No leading number, as with an empty text, reads as 0.
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void ChartWindowTest::readsUnitsByTheirLeadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(measurement_control::leadingNumber(text), number);
}

} // namespace tst_chart_window

SERVENTA_TEST_WIDGETS_MAIN(tst_chart_window, ChartWindowTest)
#include "tst_chart_window.moc"
