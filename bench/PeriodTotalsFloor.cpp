#include "PeriodTotalsFloor.h"

#include "HeldRows.h"

#include <QStringList>

#include <array>

namespace bench {

namespace {

constexpr int periods = 18;

QStringList fields()
{
    QStringList names{QStringLiteral("Un")};
    for (int period = 1; period <= periods; ++period)
        names.append(QStringLiteral("v%1").arg(period));
    return names;
}

} // namespace

PeriodTotalsFloor::PeriodTotalsFloor(const QString& path)
    : rows(heldRows(path, "SELECT * FROM med", fields())),
      locale(QLocale::Portuguese, QLocale::Brazil)
{
}

QString PeriodTotalsFloor::run() const
{
    // Planned, then realized: each period's sum and, last, their total.
    std::array<std::array<double, periods + 1>, 2> sums{};
    const QVariant planned = QStringLiteral("P");
    const QVariant realized = QStringLiteral("R");
    for (const QVariantList& row : rows) {
        const int kind = row[0] == planned ? 0 : row[0] == realized ? 1 : -1;
        if (kind < 0)
            continue;
        for (int period = 1; period <= periods; ++period) {
            if (row[period].typeId() != QMetaType::Double)
                continue;
            const double amount = row[period].toDouble();
            sums[kind][period - 1] += amount;
            sums[kind][periods] += amount;
        }
    }
    QStringList texts;
    for (const auto& kind : sums)
        for (const double sum : kind)
            texts.append(locale.toString(sum, 'f', 2));
    return texts[periods];
}

} // namespace bench
