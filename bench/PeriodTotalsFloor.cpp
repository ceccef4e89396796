#include "PeriodTotalsFloor.h"

#include "HeldRows.h"

#include <QStringList>
#include <QVariant>

namespace bench {

namespace {

constexpr int periods = PeriodTotalsFloor::periods;

QStringList fields()
{
    QStringList names{QStringLiteral("Un")};
    for (int period = 1; period <= periods; ++period)
        names.append(QStringLiteral("v%1").arg(period));
    return names;
}

} // namespace

PeriodTotalsFloor::PeriodTotalsFloor(const QString& path)
    : locale(QLocale::Portuguese, QLocale::Brazil)
{
    const QVariant planned = QStringLiteral("P");
    const QVariant realized = QStringLiteral("R");
    for (const QVariantList& held : heldRows(path, "SELECT * FROM med", fields())) {
        Row row;
        row.kind = held[0] == planned ? 0 : held[0] == realized ? 1 : -1;
        for (int period = 1; period <= periods; ++period) {
            if (held[period].typeId() == QMetaType::Double)
                row.amounts[size_t(period - 1)] = held[period].toDouble();
        }
        rows.push_back(row);
    }
}

QString PeriodTotalsFloor::run() const
{
    // Planned, then realized: each period's sum and, last, their total.
    std::array<std::array<double, periods + 1>, 2> sums{};
    for (const Row& row : rows) {
        if (row.kind < 0)
            continue;
        std::array<double, periods + 1>& kind = sums[size_t(row.kind)];
        for (int period = 0; period < periods; ++period) {
            kind[size_t(period)] += row.amounts[size_t(period)];
            kind[periods] += row.amounts[size_t(period)];
        }
    }
    QStringList texts;
    for (const auto& kind : sums)
        for (const double sum : kind)
            texts.append(locale.toString(sum, 'f', 2));
    return texts[periods];
}

} // namespace bench
