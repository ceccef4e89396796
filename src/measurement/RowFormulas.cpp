#include "measurement/RowFormulas.h"

#include "measurement/RowFields.h"
#include "platform/locale/Numbers.h"

#include <array>

namespace measurement {

namespace {

// The formula cells, in the order of formulaFields().
enum Cell {
    prunit,
    qcontrato,
    vcontrato,
    medidoq,
    medidov,
    amedirq,
    amedirr,
    medq,
    medperc,
    medv,
    acumulq,
    acumulv,
    saldop,
    saldoq,
    saldov,
    cellCount
};

// The cells that become 0 when they do not hold a number, in the order they are cleaned.
constexpr std::array<Cell, 10> quantityCleaned = {qcontrato, prunit,  medidoq, amedirq,   medq,
                                                  medv,      amedirr, acumulq, vcontrato, acumulv};
constexpr std::array<Cell, 10> percentageCleaned = {
    qcontrato, prunit, medidoq, amedirq, medperc, medv, amedirr, acumulq, vcontrato, acumulv};

// A cell's number: a stored number as it is, typed text as the user's locale reads it.
std::optional<double> cellNumber(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (platform::holdsNumber(value))
        return value.toDouble();
    return platform::readNumber(value.toString());
}

// Text with something in it; an emptied cell stays empty.
bool holdsTypedText(const QVariant& value)
{
    return !value.isNull() && !platform::holdsNumber(value) &&
           !value.toString().trimmed().isEmpty();
}

class Row {
  public:
    explicit Row(const RowCells& cells)
    {
        for (int cell = 0; cell < cellCount; ++cell) {
            original[cell] = cells.value(formulaFields()[cell]);
            const std::optional<double> read = cellNumber(original[cell]);
            number[cell] = read.value_or(0.0);
            numeric[cell] = read.has_value();
        }
    }

    double operator[](Cell cell) const { return number[cell]; }

    void set(Cell cell, double value)
    {
        number[cell] = value;
        written[cell] = QVariant(value);
    }

    template <std::size_t n> void clean(const std::array<Cell, n>& cells)
    {
        for (const Cell cell : cells) {
            if (!numeric[cell])
                written[cell] = QVariant(0);
        }
    }

    // What goes back into the grid: every cell written, and every other cell that holds text,
    // as its number (0 for text that is none), so the row's write never meets a number in the
    // user's format, which the file does not read, nor text it would refuse.
    platform::db::FieldValues changes() const
    {
        platform::db::FieldValues result;
        for (int cell = 0; cell < cellCount; ++cell) {
            if (written[cell].isValid())
                result.append({formulaFields()[cell], written[cell]});
            else if (holdsTypedText(original[cell]))
                result.append(
                    {formulaFields()[cell], numeric[cell] ? QVariant(number[cell]) : QVariant(0)});
        }
        return result;
    }

  private:
    std::array<QVariant, cellCount> original;
    std::array<double, cellCount> number{};
    std::array<bool, cellCount> numeric{};
    std::array<QVariant, cellCount> written;
};

void quantityFormulas(Row& row, std::optional<double> contractValue)
{
    row.clean(quantityCleaned);
    row.set(vcontrato, row[prunit] * row[qcontrato]);
    row.set(medidov, row[prunit] * row[medidoq]);
    row.set(amedirq, row[qcontrato] - row[medidoq]);
    row.set(amedirr, row[prunit] * row[amedirq]);
    row.set(medv, row[prunit] * row[medq]);
    row.set(acumulq, row[medidoq] + row[medq]);
    row.set(acumulv, row[medidov] + row[medv]);
    row.set(saldoq, row[qcontrato] - row[acumulq]);
    row.set(saldov, row[vcontrato] - row[acumulv]);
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
    row.set(vcontrato, row[prunit] * row[qcontrato]);
    row.set(medidov, row[prunit] * row[medidoq]);
    row.set(amedirq, row[qcontrato] - row[medidoq]);
    row.set(amedirr, row[prunit] * row[amedirq]);
    if (row[qcontrato] != 0) {
        row.set(medq, row[qcontrato] * row[medperc]);
        row.set(medv, row[prunit] * row[medq]);
        row.set(acumulq, row[medidoq] + row[medq]);
        row.set(acumulv, row[medidov] + row[medv]);
        row.set(saldoq, row[qcontrato] - row[acumulq]);
        row.set(saldov, row[vcontrato] - row[acumulv]);
        if (contractValue)
            row.set(saldop, row[saldov] / *contractValue);
    }
    if (!contractValue)
        row.set(saldop, 0);
}

} // namespace

const QStringList& formulaFields()
{
    using namespace rowFields;
    static const QStringList fields = {
        unitPrice,           contractedQuantity, contractedValue, earlierQuantity, earlierValue,
        quantityLeftBefore,  valueLeftBefore,    periodQuantity,  periodShare,     periodValue,
        accumulatedQuantity, accumulatedValue,   openShare,       openQuantity,    openValue};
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
