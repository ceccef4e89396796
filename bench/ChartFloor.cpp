#include "ChartFloor.h"

#include "SqliteFloor.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLocale>
#include <QTableWidget>
#include <QValueAxis>

namespace bench {

void drawChartFloor(const QString& storedDataPath, const QList<ChartPeriod>& periods)
{
    sqliteFloor(storedDataPath,
                {{"SELECT DISTINCT PedidoNo FROM Transacoes ORDER BY PedidoNo LIMIT 1"},
                 {"SELECT Produtos.ProdutoNo, Produtos.Preco, Transacoes.UnidadesVendidas FROM "
                  "Produtos, Transacoes WHERE Transacoes.PedidoNo = (SELECT min(PedidoNo) FROM "
                  "Transacoes) AND Produtos.ProdutoNo = Transacoes.ProdutoNo"}});
    // The chart window's places, in pixels: the window, its data grid and its chart.
    QWidget window;
    window.resize(848, 450);
    auto* table = new QTableWidget(int(periods.size()), 3, &window);
    table->setGeometry(20, 52, 225, 201);
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Período"), QStringLiteral("Previsto"), QStringLiteral("Realizado")});
    auto* planned = new QBarSet(QStringLiteral("Previsto"));
    auto* realized = new QBarSet(QStringLiteral("Realizado"));
    QStringList names;
    const QLocale locale;
    for (int row = 0; row < periods.size(); ++row) {
        const ChartPeriod& period = periods[row];
        table->setItem(row, 0, new QTableWidgetItem(period.name));
        table->setItem(row, 1, new QTableWidgetItem(locale.toString(period.planned, 'f', 2)));
        table->setItem(row, 2, new QTableWidgetItem(locale.toString(period.realized, 'f', 2)));
        planned->append(period.planned);
        realized->append(period.realized);
        names.append(period.name);
    }
    auto* bars = new QBarSeries;
    bars->append(planned);
    bars->append(realized);
    auto* chart = new QChart;
    chart->addSeries(bars);
    auto* categories = new QBarCategoryAxis;
    categories->append(names);
    chart->addAxis(categories, Qt::AlignBottom);
    bars->attachAxis(categories);
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(values, Qt::AlignLeft);
    bars->attachAxis(values);
    auto* view = new QChartView(chart, &window);
    view->setGeometry(280, 48, 547, 365);
    window.show();
    window.grab();
}

} // namespace bench
