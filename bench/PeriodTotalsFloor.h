#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace bench {

// The floor of the control sheet's totals run, which sums the rows its window holds: the rows'
// kind `Un` and values `v1` to `v18`, read by the SQLite C library before the runs
// (bench/HeldRows.h), then at each run summed for kinds "P" and "R", period by period and in
// all, and the 38 sums written as the totals grid shows them, grouped with two decimals.
class PeriodTotalsFloor {
  public:
    explicit PeriodTotalsFloor(const QString& path);
    // The run; the grand planned total's text.
    QString run() const;

  private:
    QList<QVariantList> rows;
    QLocale locale;
};

} // namespace bench
