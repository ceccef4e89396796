#include "measurement_control/ChartWindow.h"

#include "measurement_control/AmountFormats.h"
#include "measurement_control/ChartDataStore.h"
#include "measurement_control/PeriodTotals.h"
#include "measurement_control/StoredChartData.h"
#include "platform/chart/ModelChart.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/NumberCellDelegate.h"
#include "platform/locale/Numbers.h"
#include "platform/prompt/Prompt.h"
#include "platform/report/PicturePrint.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/ControlKit.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowKeys.h"
#include "shell/WindowKinds.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace measurement_control {

namespace {

using shell::setGeometryTwips;

// The window's first size, and the twips the chart frame and the chart stay narrower than it.
constexpr int designWidth = 12720;
constexpr int designHeight = 6750;
constexpr int chartFrameMargin = 4335;
constexpr int chartMargin = 4575;
constexpr int chartLeft = 4080;
constexpr int printedChartLeft = 780;
constexpr int gridWidth = 3375;
// The most the periods' names take before the chart gives the data grid room for them.
constexpr int longestPeriodWidth = 1500;

// The width of the widest text a column of the chart data shows.
int widestText(const QAbstractItemModel& data, int column, const QFontMetrics& metrics)
{
    int widest = 0;
    for (int row = 0; row < data.rowCount(); ++row)
        widest =
            std::max(widest, metrics.horizontalAdvance(data.index(row, column).data().toString()));
    return widest;
}

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace

ChartWindow::ChartWindow(ChartSourceReader reader, const QString& storedDataPath, QWidget* parent)
    : QWidget(parent, Qt::Window), readSource(std::move(reader)), store(new ChartDataStore(this))
{
    setObjectName(shell::kinds::ChartGenerator);
    setWindowTitle(QStringLiteral(" Gerador de gráficos"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    buildControls();
    shell::setOuterSizeTwips(*this, designWidth, designHeight);
    firstSize = size();
    layOut();
    centreOnScreen(*this);
    loaded = loadStoredRows(storedDataPath);
}

bool ChartWindow::loadStoredRows(const QString& path)
{
    std::variant<StoredChartData, ChartLoadFailure> read;
    {
        const platform::BusyPointer busy;
        read = readStoredChartData(path);
    }
    if (const auto* failure = std::get_if<ChartLoadFailure>(&read)) {
        platform::showMessage(chartLoadMessage(*failure));
        return false;
    }
    const auto& stored = std::get<StoredChartData>(read);
    if (stored.rows.isEmpty())
        return true;
    store->writeRows(0, stored.rows);
    // Each box's running sum is followed by a line break, as the next sum once read it back; the
    // sums show as "Gerar" shows the sheet's totals.
    for (const auto& [box, sum] : {std::pair{plannedTotalBox, stored.plannedSum},
                                   std::pair{realizedTotalBox, stored.realizedSum}})
        box->setText(platform::formatNumber(sum, moneyFormat) + QStringLiteral("\r\n"));
    return true;
}

void ChartWindow::buildControls()
{
    QFont headingFont = font();
    headingFont.setPointSize(12);
    heading = shell::kit::placedLabel(this, QStringLiteral("Label1"), chartLeft, 0,
                                      QStringLiteral("Controle..."), headingFont);

    dataFrame = shell::kit::frame(this, QStringLiteral("fraGrid"), QStringLiteral("   Dados   "));
    dataGrid = shell::kit::named<QTableView>(dataFrame, QStringLiteral("AdoGrdRelatorio"));
    dataGrid->setModel(store);
    new platform::grid::NumberCellDelegate(dataGrid);
    dataGrid->setToolTip(QStringLiteral("Exibe o relatório do produto"));
    dataGrid->verticalHeader()->hide();
    // Tab goes on to the window's buttons; the arrows walk the cells.
    dataGrid->setTabKeyNavigation(false);
    connect(store, &QAbstractItemModel::dataChanged, this, &ChartWindow::layOut);
    // Queued: the grid takes in the new rows first.
    connect(store, &QAbstractItemModel::rowsInserted, this, &ChartWindow::layOut,
            Qt::QueuedConnection);
    auto* plannedLabel =
        shell::kit::label(dataFrame, QStringLiteral("lblTotal"), QStringLiteral("Total previsto"));
    plannedTotalBox = shell::kit::box(dataFrame, QStringLiteral("mskTotal"), QStringLiteral("0"));
    auto* realizedLabel =
        shell::kit::label(dataFrame, QStringLiteral("lblSold"), QStringLiteral("Total realizado"));
    realizedTotalBox = shell::kit::box(dataFrame, QStringLiteral("txtVendas"), QStringLiteral("0"));

    chartFrame = shell::kit::frame(this, QStringLiteral("fraProdutos"),
                                   QStringLiteral("   Resultado por período   "));
    chart = new platform::chart::ModelChart(chartFrame);
    chart->setObjectName(QStringLiteral("GraficosProdutos"));
    chart->setToolTip(QStringLiteral("Exibe a estatistica sobre o produto"));
    chart->setModel(store);
    // The sheet's words for its "P" and "R" rows, as the total boxes beside say them.
    chart->setRingNames({QStringLiteral("Previsto"), QStringLiteral("Realizado")});
    chart->move(platform::twips(120), platform::twips(240));

    chartTypeBox = shell::kit::named<QComboBox>(this, QStringLiteral("Combo1"));
    chartTypeBox->setEditable(true);
    chartTypeBox->setInsertPolicy(QComboBox::NoInsert);
    chartTypeBox->addItems(platform::chart::chartTypeNames());
    chartTypeBox->setEditText(QStringLiteral("2dBar"));
    connect(chartTypeBox, &QComboBox::activated, this, &ChartWindow::onChartTypeChosen);

    generateButton =
        shell::kit::button(this, QStringLiteral("SSCommand2"), QStringLiteral("&Gerar Gráfico"));
    connect(generateButton, &QPushButton::clicked, this, &ChartWindow::onGenerateClicked);
    printButton =
        shell::kit::button(this, QStringLiteral("SSCommand3"), QStringLiteral("&Imprimir"));
    connect(printButton, &QPushButton::clicked, this, &ChartWindow::onPrintClicked);
    closeButton = shell::kit::button(this, QStringLiteral("SSCommand1"), QStringLiteral("&Fechar"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    shell::keys::escapeClicks(this, closeButton);
    dataSide = {
        {dataFrame, {{75, 480, 3855, 4290}, true}}, {dataGrid, {{225, 300, gridWidth, 3015}, true}},
        {plannedLabel, {{240, 3480, 1500, 315}}},   {plannedTotalBox, {{1800, 3480, 1815, 315}}},
        {realizedLabel, {{240, 3840, 1500, 315}}},  {realizedTotalBox, {{1800, 3840, 1815, 315}}},
        {chartTypeBox, {{120, 4920, 3735, 315}}},   {generateButton, {{240, 5400, 3615, 375}}},
        {printButton, {{240, 5880, 1695, 375}}},    {closeButton, {{2160, 5880, 1695, 375}}}};
}

// The data grid grows with the window, so that a larger window shows more of the chart data
// whole: by the whole height the window gains and by half the width, the chart by the other
// half. Past that it is wider by what its amounts need beyond its design, the chart narrower by
// as much. Below the least width the chart would get none: the last valid widths stay.
void ChartWindow::layOut()
{
    using platform::twips;
    const QSize grown = (size() - firstSize).expandedTo(QSize(0, 0));
    const int wider = grown.width() / 2 + std::max(0, fitAmountColumns() - twips(gridWidth));
    for (const auto& [control, place] : dataSide) {
        const QRect at(twips(place.twips.x()), twips(place.twips.y()), twips(place.twips.width()),
                       twips(place.twips.height()));
        control->setGeometry(place.grows ? at.adjusted(0, 0, wider, grown.height())
                                         : at.translated(0, grown.height()));
    }
    fitPeriodColumn();
    const int left = printing ? twips(printedChartLeft) : twips(chartLeft) + wider;
    heading->move(left, heading->y());
    const int outer = shell::outerSizeTwips(*this).width();
    if (outer - chartMargin <= 0)
        return;
    chartFrame->setGeometry(left, twips(480), twips(outer - chartFrameMargin) - wider, twips(5850));
    chart->resize(twips(outer - chartMargin) - wider, twips(5475));
}

// The amounts take their room first, each column as wide as a real contract's figures or the
// widest amount it holds; the periods' names their heading and their widest name, up to a
// limit. The width the grid needs for them, with its frame and the room of a vertical scroll
// bar, whether or not the rows need one yet.
int ChartWindow::fitAmountColumns()
{
    using platform::grid::GridColumn;
    GridColumn amount({}, {}, moneyFormat, GridColumn::Holds::Money);
    amount.contractFigures = true;
    // The cell's text margins, and its grid line.
    const int margins =
        2 * (dataGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, dataGrid) + 1) +
        1;
    const QFontMetrics metrics = dataGrid->fontMetrics();
    const int periods =
        std::max(dataGrid->horizontalHeader()->sectionSizeHint(ChartDataStore::PeriodColumn),
                 widestText(*store, ChartDataStore::PeriodColumn, metrics) + margins);
    int needed = 2 * dataGrid->frameWidth() +
                 dataGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, dataGrid) +
                 std::min(periods, platform::twips(longestPeriodWidth));
    for (const int column : {ChartDataStore::PlannedColumn, ChartDataStore::RealizedColumn}) {
        const int widest = std::max(metrics.horizontalAdvance(widestValue(amount)),
                                    widestText(*store, column, metrics));
        dataGrid->setColumnWidth(column, widest + margins);
        needed += widest + margins;
    }
    return needed;
}

// The periods' names take what the amounts leave of the grid's width.
void ChartWindow::fitPeriodColumn()
{
    const int amounts = dataGrid->columnWidth(ChartDataStore::PlannedColumn) +
                        dataGrid->columnWidth(ChartDataStore::RealizedColumn);
    const int room = dataGrid->width() - 2 * dataGrid->frameWidth() -
                     dataGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, dataGrid);
    dataGrid->setColumnWidth(ChartDataStore::PeriodColumn, room - amounts);
}

void ChartWindow::addEmptyRow()
{
    dataGrid->setCurrentIndex(store->index(store->appendEmptyRow(), 0));
}

void ChartWindow::onChartTypeChosen(int entry)
{
    if (const auto type = platform::chart::chartTypeNamed(chartTypeBox->itemText(entry)))
        chart->setType(*type);
}

void ChartWindow::onGenerateClicked()
{
    generateButton->setEnabled(false);
    const std::optional<ChartSource> source = readSource ? readSource() : std::nullopt;
    if (!source)
        return;
    const GeneratedChart generated = generateChart(*source);
    const int current = dataGrid->currentIndex().row();
    const int first = current >= 0 ? current : store->rowCount();
    store->writeRows(first, generated.rows);
    if (!generated.rows.isEmpty())
        dataGrid->setCurrentIndex(store->index(first + int(generated.rows.size()) - 1, 0));
    plannedTotalBox->setText(generated.plannedTotal);
    realizedTotalBox->setText(generated.realizedTotal);
    heading->setText(generated.heading);
    heading->adjustSize();
}

void ChartWindow::showForPrinting(bool printing)
{
    for (QWidget* control : std::initializer_list<QWidget*>{dataFrame, generateButton, printButton,
                                                            closeButton, chartTypeBox})
        control->setVisible(!printing);
    this->printing = printing;
    if (printing)
        showMaximized();
    else
        showNormal();
    layOut();
}

void ChartWindow::onPrintClicked()
{
    showForPrinting(true);
    bool printed = false;
    {
        QPrinter printer(QPrinter::HighResolution);
        if (platform::prompt().printer(printer, {QStringLiteral("Imprimir gráfico")}))
            printed = platform::report::printPicture(printer, grab(), printer.copyCount());
    }
    if (!printed)
        platform::showMessage(QStringLiteral("Não é possível imprimir o Gráfico"));
    showForPrinting(false);
}

void ChartWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void registerChartWindow(platform::WindowRegistry& registry, ChartSourceReader readSource,
                         const QString& storedDataPath)
{
    registry.add(shell::kinds::ChartGenerator,
                 [readSource = std::move(readSource), storedDataPath] {
                     return new ChartWindow(readSource, storedDataPath);
                 });
}

void showChartWindow(platform::WindowRegistry& registry)
{
    auto* window = registry.window<ChartWindow>(shell::kinds::ChartGenerator);
    if (!window)
        return;
    if (!window->isLoaded()) {
        registry.close(shell::kinds::ChartGenerator);
        return;
    }
    registry.show(shell::kinds::ChartGenerator);
    window->addEmptyRow();
}

} // namespace measurement_control

#include "moc_ChartWindow.cpp"
