/*
 * Reads the chart data kept in a separate database file. It opens the file with the Transacoes and
 * Produtos tables and their fields required, takes the lowest order number, and joins that order's
 * transactions to product prices to build rows and two sums. Each failure becomes a
 * ChartLoadFailure with the same number, the error text and the component of its step;
 * chartLoadMessage joins these as "number : text : component".
 */
#include "measurement_control/StoredChartData.h"

#include "platform/database/Database.h"

#include <QRegularExpression>

namespace measurement_control {

namespace {

// The data provider gives this one number for every failure it reports.
constexpr qint64 dataProviderFailure = -2147467259;

// Component names given with failures: the first for the open and the order query, the second for
// the join.
const QString orderList = QStringLiteral("AdoDatPedidos");
const QString chartData = QStringLiteral("AdoDatRelatorios");

// A missing file, table or field is worded around error.detail; any other failure gives the detail
// alone.
QString openFailureText(const platform::db::OpenError& error)
{
    using platform::db::OpenFailure;
    switch (error.failure) {
    case OpenFailure::Missing:
        return QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(error.detail);
    case OpenFailure::MissingTable:
        return QStringLiteral("Não foi possível encontrar a tabela '%1'.").arg(error.detail);
    case OpenFailure::MissingField:
        return QStringLiteral("Não foi possível encontrar o campo '%1'.").arg(error.detail);
    default:
        return error.detail;
    }
}

} // namespace

QString chartLoadMessage(const ChartLoadFailure& failure)
{
    return QString::number(failure.number) + QStringLiteral(" : ") + failure.description +
           QStringLiteral(" : ") + failure.component;
}

// Reads the number at the start of the text, after blanks, with an optional sign and a point as
// the decimal mark, and ignores the rest: "1,5 m" gives 1, " -.5x" gives -0.5, and text without
// such a start gives 0.
double leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

std::variant<StoredChartData, ChartLoadFailure> readStoredChartData(const QString& path)
{
    platform::db::OpenError error;
    platform::db::Database file = platform::db::Database::open(
        path,
        {{{QStringLiteral("Transacoes"),
           {QStringLiteral("PedidoNo"), QStringLiteral("ProdutoNo"),
            QStringLiteral("UnidadesVendidas")}},
          {QStringLiteral("Produtos"), {QStringLiteral("ProdutoNo"), QStringLiteral("Preco")}}},
         false,
         true},
        &error);
    if (!file.isOpen())
        return ChartLoadFailure{dataProviderFailure, openFailureText(error), orderList};
    // With ORDER BY and LIMIT 1, only the lowest order number is read; with no transactions, the
    // result has no rows.
    const std::vector<platform::db::Row> orders = file.select(
        QStringLiteral("SELECT DISTINCT PedidoNo FROM Transacoes ORDER BY PedidoNo LIMIT 1"));
    if (!file.lastError().isEmpty())
        return ChartLoadFailure{dataProviderFailure, file.lastError(), orderList};
    StoredChartData stored;
    if (orders.empty())
        return stored;
    const std::vector<platform::db::Row> rows = file.select(
        QStringLiteral("SELECT Produtos.ProdutoNo, Produtos.Preco, Transacoes.UnidadesVendidas "
                       "FROM Produtos, Transacoes WHERE Transacoes.PedidoNo = ? AND "
                       "Produtos.ProdutoNo = Transacoes.ProdutoNo"),
        {orders.front().values.value(0)});
    if (!file.lastError().isEmpty())
        return ChartLoadFailure{dataProviderFailure, file.lastError(), chartData};
    for (const platform::db::Row& row : rows) {
        const double price = row.values.value(1).toDouble();
        // Units are read as text through leadingNumber, so any trailing text is dropped; a price
        // that is no number becomes 0.
        const double units = leadingNumber(row.values.value(2).toString());
        stored.rows.append({row.values.value(0).toString(), price, units});
        // A price of 2.5 with units "4" adds 10 to plannedSum and 4 to realizedSum.
        stored.plannedSum += price * units;
        stored.realizedSum += units;
    }
    return stored;
}

} // namespace measurement_control
