#include "measurement/RowFormulas.h"

#include "files/MeasurementFile.h"
#include "platform/locale/Numbers.h"

#include <array>

namespace measurement {

namespace {

using namespace files::measurementFile;

// The numeric columns the formulas read or write, in column order.
constexpr std::array<Column, 15> formulaColumns = {prunit,  qcontrato, vcontrato, medidoq, medidov,
                                                   amedirq, amedirr,   medq,      medperc, medv,
                                                   acumulq, acumulv,   saldop,    saldoq,  saldov};

// The cells that become 0 when they do not hold a number, in the order they are cleaned.
constexpr std::array<Column, 10> quantityCleaned = {
    qcontrato, prunit, medidoq, amedirq, medq, medv, amedirr, acumulq, vcontrato, acumulv};
constexpr std::array<Column, 10> percentageCleaned = {
    qcontrato, prunit, medidoq, amedirq, medperc, medv, amedirr, acumulq, vcontrato, acumulv};

// Text with something in it; an emptied cell stays empty.
bool holdsTypedText(const QVariant& value)
{
    return !platform::holdsNumber(value) && !platform::isBlank(value);
}

class Row {
  public:
    explicit Row(const RowCells& cells)
    {
        for (const Column cell : formulaColumns) {
            original[cell] = cells.value(itemFields()[cell]);
            const std::optional<double> read = platform::heldOrTypedNumber(original[cell]);
            number[cell] = read.value_or(0.0);
            numeric[cell] = read.has_value();
        }
    }

    double operator[](Column cell) const { return number[cell]; }

    void set(Column cell, double value)
    {
        number[cell] = value;
        written[cell] = QVariant(value);
    }

    void setCents(Column cell, qint64 cents) { set(cell, platform::db::fromCents(cents)); }

    // An empty input becomes 0; typed text that is no number is computed as 0 but stays, for
    // the file to refuse naming its column.
    void clean(const std::array<Column, 10>& cells)
    {
        for (const Column cell : cells) {
            if (!numeric[cell] && !holdsTypedText(original[cell]))
                written[cell] = QVariant(0);
        }
    }

    // What goes back into the grid: every cell written, and every other cell that holds text
    // reading as a number, as that number, so the row's write never meets a number in the
    // user's format, which the file does not read.
    platform::db::FieldValues changes() const
    {
        platform::db::FieldValues result;
        for (const Column cell : formulaColumns) {
            if (written[cell].isValid())
                result.append({itemFields()[cell], written[cell]});
            else if (numeric[cell] && holdsTypedText(original[cell]))
                result.append({itemFields()[cell], QVariant(number[cell])});
        }
        return result;
    }

  private:
    std::array<QVariant, columnCount> original;
    std::array<double, columnCount> number{};
    std::array<bool, columnCount> numeric{};
    std::array<QVariant, columnCount> written;
};

// The money of a row in cents. Each value of a quantity is its price times it, to the cent; what
// the period measured is the accumulated value less the earlier one, and a balance the contract
// less a value, so every line adds up as printed (earlier + this period = accumulated, contract
// - accumulated = balance), the accumulated value hands over whole to the next period's earlier
// one, and a line measured in full leaves nothing open.
struct RowMoney {
    qint64 contract = 0;
    qint64 before = 0;
};

RowMoney earlierMoney(Row& row)
{
    const RowMoney money{platform::db::valueInCents(row[qcontrato], row[prunit]),
                         platform::db::valueInCents(row[medidoq], row[prunit])};
    row.setCents(vcontrato, money.contract);
    row.setCents(medidov, money.before);
    row.setCents(amedirr, money.contract - money.before);
    return money;
}

void periodMoney(Row& row, const RowMoney& money)
{
    const qint64 accumulated = platform::db::valueInCents(row[acumulq], row[prunit]);
    row.setCents(medv, accumulated - money.before);
    row.setCents(acumulv, accumulated);
    row.setCents(saldov, money.contract - accumulated);
}

void quantityFormulas(Row& row, std::optional<double> contractValue)
{
    row.clean(quantityCleaned);
    row.set(amedirq, row[qcontrato] - row[medidoq]);
    row.set(acumulq, row[medidoq] + row[medq]);
    row.set(saldoq, row[qcontrato] - row[acumulq]);
    periodMoney(row, earlierMoney(row));
    if (row[qcontrato] != 0) {
        row.set(medperc, row[medq] / row[qcontrato]);
        if (contractValue)
            row.set(saldop, row[saldov] / *contractValue);
    }
    if (!contractValue)
        row.set(saldop, 0);
}

void percentageFormulas(Row& row, std::optional<double> contractValue)
{
    row.clean(percentageCleaned);
    const RowMoney money = earlierMoney(row);
    row.set(amedirq, row[qcontrato] - row[medidoq]);
    if (row[qcontrato] != 0) {
        row.set(medq, row[qcontrato] * row[medperc]);
        row.set(acumulq, row[medidoq] + row[medq]);
        row.set(saldoq, row[qcontrato] - row[acumulq]);
        periodMoney(row, money);
        if (contractValue)
            row.set(saldop, row[saldov] / *contractValue);
    }
    if (!contractValue)
        row.set(saldop, 0);
}

} // namespace

const QStringList& formulaFields()
{
    static const QStringList fields = [] {
        QStringList names;
        for (const Column column : formulaColumns)
            names << itemFields()[column];
        return names;
    }();
    return fields;
}

std::optional<double> formulaContractValue(const QString& text)
{
    const std::optional<double> value = platform::readNumber(text);
    if (!value || *value == 0)
        return std::nullopt;
    return value;
}

platform::db::FieldValues recomputeRow(SheetMode mode, const RowCells& cells,
                                       const QString& contractValueText)
{
    Row row(cells);
    const std::optional<double> contractValue = formulaContractValue(contractValueText);
    if (mode == SheetMode::Quantity)
        quantityFormulas(row, contractValue);
    else
        percentageFormulas(row, contractValue);
    return row.changes();
}

} // namespace measurement
