/*
 * Draws a floor of the chart window with plain Qt widgets and Qt Charts. It reads the first
 * order's product rows from the stored data file, builds the window's controls, a three-column
 * table and a two-set bar chart from those rows, and renders the window with grab(). It then
 * writes the generated periods after the stored rows, rebuilds the chart on both, and renders
 * again. writeRows and buildChart are each called twice: first on the stored periods, then on the
 * grown data.
 */
#include "ChartFloor.h"

#include "HeldRows.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>

namespace bench {

namespace {

// The rows of the chart data file's first order: each product's price and units sold.
QList<ChartPeriod> storedPeriods(const QString& path)
{
    QList<ChartPeriod> periods;
    // The column list names the columns in the order the lambda reads them by index. The subquery
    // picks the order with the smallest PedidoNo.
    eachRow(
        path,
        "SELECT Produtos.ProdutoNo, Produtos.Preco, Transacoes.UnidadesVendidas FROM Produtos, "
        "Transacoes WHERE Transacoes.PedidoNo = (SELECT min(PedidoNo) FROM Transacoes) AND "
        "Produtos.ProdutoNo = Transacoes.ProdutoNo",
        {QStringLiteral("ProdutoNo"), QStringLiteral("Preco"), QStringLiteral("UnidadesVendidas")},
        [&periods](const QVariantList& row) {
            periods.append({row[0].toString(), row[1].toDouble(), row[2].toDouble()});
        });
    return periods;
}

// The table's rows from `first` on hold the periods' names and amounts.
void writeRows(QTableWidget& table, int first, const QList<ChartPeriod>& periods)
{
    const QLocale locale;
    // The row count only grows. Writing 3 periods from row 0 into a 4-row table keeps 4 rows.
    table.setRowCount(std::max(table.rowCount(), first + int(periods.size())));
    for (int row = 0; row < periods.size(); ++row) {
        const ChartPeriod& period = periods[row];
        // The table takes ownership of each new item and replaces any item already in that cell.
        table.setItem(first + row, 0, new QTableWidgetItem(period.name));
        table.setItem(first + row, 1,
                      new QTableWidgetItem(locale.toString(period.planned, 'f', 2)));
        table.setItem(first + row, 2,
                      new QTableWidgetItem(locale.toString(period.realized, 'f', 2)));
    }
}

// The chart's series and axes made anew for these periods.
void buildChart(QChart& chart, const QList<ChartPeriod>& periods)
{
    // removeAllSeries deletes the old series. The axes must be deleted by hand, since removeAxis
    // only gives up the chart's ownership.
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    auto* planned = new QBarSet(QStringLiteral("Previsto"));
    auto* realized = new QBarSet(QStringLiteral("Realizado"));
    QStringList names;
    for (const ChartPeriod& period : periods) {
        planned->append(period.planned);
        realized->append(period.realized);
        names.append(period.name);
    }
    auto* bars = new QBarSeries;
    bars->append(planned);
    bars->append(realized);
    // The chart takes ownership of the series, and addAxis gives it the axes. An axis must be
    // added to the chart before the series can attach to it.
    chart.addSeries(bars);
    auto* categories = new QBarCategoryAxis;
    categories->append(names);
    chart.addAxis(categories, Qt::AlignBottom);
    bars->attachAxis(categories);
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%.2f"));
    chart.addAxis(values, Qt::AlignLeft);
    bars->attachAxis(values);
}

// The window's controls beside its table and chart, bare, the total boxes showing the sums.
void buildControls(QWidget& window, const QList<ChartPeriod>& stored, const QStringList& chartTypes)
{
    const QLocale locale;
    double planned = 0;
    double realized = 0;
    // The total boxes sum only the stored periods; the generated ones written later do not change
    // them.
    for (const ChartPeriod& period : stored) {
        planned += period.planned;
        realized += period.realized;
    }
    // Every control is a child of `window` and is deleted with it. None is positioned or laid out.
    new QLabel(QStringLiteral("Controle..."), &window);
    auto* data = new QGroupBox(QStringLiteral("   Dados   "), &window);
    new QGroupBox(QStringLiteral("   Resultado por período   "), &window);
    for (const auto& [caption, sum] : {std::pair{QStringLiteral("Total previsto"), planned},
                                       std::pair{QStringLiteral("Total realizado"), realized}}) {
        new QLabel(caption, data);
        new QLineEdit(locale.toString(sum, 'f', 2), data);
    }
    auto* chartType = new QComboBox(&window);
    chartType->setEditable(true);
    chartType->addItems(chartTypes);
    for (const char* caption : {"&Gerar Gráfico", "&Imprimir", "&Fechar"})
        new QPushButton(QString::fromUtf8(caption), &window);
}

} // namespace

void drawChartFloor(const QString& storedDataPath, const QList<ChartPeriod>& generated,
                    const QStringList& chartTypes)
{
    const QList<ChartPeriod> stored = storedPeriods(storedDataPath);
    // The chart window's places, in pixels: the window, its data grid and its chart.
    QWidget window;
    // These pixel sizes match the chart window's layout.
    window.resize(848, 450);
    buildControls(window, stored, chartTypes);
    auto* table = new QTableWidget(0, 3, &window);
    table->setGeometry(20, 52, 225, 201);
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Período"), QStringLiteral("Previsto"), QStringLiteral("Realizado")});
    writeRows(*table, 0, stored);
    // One empty row is added after the stored rows, matching the empty period appended to the
    // chart below.
    table->setRowCount(int(stored.size()) + 1);
    auto* chart = new QChart;
    // The empty ChartPeriod adds one blank category: 3 stored periods draw 4 category slots.
    buildChart(*chart, stored + QList<ChartPeriod>{{}});
    auto* view = new QChartView(chart, &window);
    view->setGeometry(280, 48, 547, 365);
    window.show();
    // grab() renders the shown window at once, so the first draw is done before the update begins.
    window.grab();

    // The generated rows start right after the stored ones and overwrite the empty row. With 3
    // stored periods, they begin at row 3.
    writeRows(*table, int(stored.size()), generated);
    // The chart is rebuilt from scratch on stored plus generated periods, this time without a
    // blank category.
    buildChart(*chart, stored + generated);
    window.grab();
}

} // namespace bench
