#include "measurement/SheetTotals.h"

#include "platform/database/Database.h"
#include "platform/locale/DisplayFormat.h"
#include "platform/locale/Numbers.h"

#include <algorithm>
#include <cmath>

namespace measurement {

namespace {

// The largest whole amount the money type holds (its ten-thousandths fit 64 bits).
constexpr double largestMoney = 922337203685477.0;

// An amount in ten-thousandths as the file's money type reads it. A stored amount below ten
// million lies within noise of its whole ten-thousandths, where rounding the product gives what
// reading it on 15 digits gives, without formatting every value of a long sheet as text.
qint64 tenThousandthsOf(double amount)
{
    const double scaled = amount * 10000.0;
    const double whole = std::round(scaled);
    if (std::fabs(scaled) < 1e11 && std::fabs(scaled - whole) < 1e-3)
        return qint64(whole);
    return platform::db::toTenThousandths(amount);
}

// A total of the lines as the sheet shows them, each to the cent (a line a file written
// before keeps with more decimals included).
class MoneyTotal {
  public:
    void add(double amount)
    {
        if (std::fabs(amount) <= largestMoney)
            addTenThousandths(tenThousandthsOf(amount));
        else
            add(amount, std::nullopt);
    }

    // An amount the rows keep in ten-thousandths.
    void addTenThousandths(qint64 amount)
    {
        const qint64 shown = platform::db::toTheCent(amount);
        add(platform::db::fromTenThousandths(shown), shown);
    }

    ColumnTotal total() const
    {
        return {exact ? platform::db::fromTenThousandths(*exact) : approximate, exact};
    }

  private:
    void add(double amount, std::optional<qint64> tenThousandths)
    {
        approximate += amount;
        qint64 sum = 0;
        if (exact && tenThousandths && !__builtin_add_overflow(*exact, *tenThousandths, &sum))
            exact = sum;
        else
            exact.reset();
    }

    std::optional<qint64> exact = 0;
    double approximate = 0;
};

// Whether s lies outside the bounds 99% and 101% of v, both in ten-thousandths; the products
// are taken in 128 bits, so no amount the money type holds overflows them.
bool outsideBounds(qint64 s, qint64 v)
{
    const __int128 scaled = static_cast<__int128>(s) * 100;
    const __int128 first = static_cast<__int128>(v) * 99;
    const __int128 second = static_cast<__int128>(v) * 101;
    return scaled < std::min(first, second) || scaled > std::max(first, second);
}

bool isPercent(const QString& format)
{
    return format.contains(QLatin1Char('%')) ||
           format.trimmed().compare(QLatin1String("Percent"), Qt::CaseInsensitive) == 0;
}

} // namespace

SheetTotals sumRows(int rowCount, const StoredValue& value,
                    const StoredTenThousandths& tenThousandths)
{
    std::array<MoneyTotal, totalledColumns.size()> money;
    double openShare = 0;
    for (int row = 0; row < rowCount; ++row) {
        for (std::size_t index = 0; index < totalledColumns.size(); ++index) {
            const files::measurementFile::Column column = totalledColumns[index];
            const std::optional<qint64> kept =
                tenThousandths ? tenThousandths(row, column) : std::nullopt;
            if (kept && column != files::measurementFile::saldop) {
                money[index].addTenThousandths(*kept);
                continue;
            }
            const std::optional<double> number = kept ? platform::db::fromTenThousandths(*kept)
                                                      : platform::storedNumber(value(row, column));
            if (!number)
                continue;
            if (column == files::measurementFile::saldop)
                openShare += *number * 100;
            else
                money[index].add(*number);
        }
    }
    SheetTotals totals;
    for (std::size_t index = 0; index < totalledColumns.size(); ++index) {
        totals.columns[index] = totalledColumns[index] == files::measurementFile::saldop
                                    ? ColumnTotal{openShare, std::nullopt}
                                    : money[index].total();
    }
    return totals;
}

QList<FooterText> footerTexts(const SheetTotals& totals, const ColumnFormat& formatOf)
{
    QList<FooterText> home;
    QList<FooterText> description;
    for (std::size_t index = 0; index < totalledColumns.size(); ++index) {
        const files::measurementFile::Column column = totalledColumns[index];
        const QString format = formatOf(column);
        // The open share is summed in percent; a percent format scales the share itself.
        const double value = column == files::measurementFile::saldop && isPercent(format)
                                 ? totals.columns[index].value / 100
                                 : totals.columns[index].value;
        const QString text = platform::DisplayFormat(format).display(value);
        home.append({files::measurementFile::homeSection(column), column, text});
        description.append({files::measurementFile::description, column, text});
    }
    return home + description;
}

platform::MessageRequest nothingToTotalMessage()
{
    return {QStringLiteral("Não há valores a serem totalizados"), QString(),
            platform::PromptIcon::None, platform::PromptButtons::Ok};
}

bool contractValueDiffers(const ColumnTotal& contracted, const QString& contractValueText)
{
    const double contractValue = platform::readNumber(contractValueText).value_or(0.0);
    if (contracted.tenThousandths && std::fabs(contractValue) <= largestMoney)
        return outsideBounds(*contracted.tenThousandths,
                             platform::db::toTenThousandths(contractValue));
    const double first = 0.99 * contractValue;
    const double second = 1.01 * contractValue;
    return contracted.value < std::min(first, second) || contracted.value > std::max(first, second);
}

platform::MessageRequest contractValueDiffersMessage()
{
    return {QStringLiteral("O Valor do contrato digitado na caixa de texto está com diferença "
                           "maior que 1% da somatória dos lançamentos da planilha."),
            QString(), platform::PromptIcon::None, platform::PromptButtons::Ok};
}

} // namespace measurement
