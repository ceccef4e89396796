#pragma once

#include <QLocale>
#include <QString>

#include <array>
#include <vector>

namespace bench {

// The floor of the control sheet's totals run, which sums the rows its window holds: the rows'
// kind `Un` and values `v1` to `v18`, read by the SQLite C library before the runs
// (bench/HeldRows.h) and kept as plain numbers (a row's kind, its amounts, naught where a cell
// holds no number), then at each run summed for kinds "P" and "R", period by period and in
// all, and the 38 sums written as the totals grid shows them, grouped with two decimals.
class PeriodTotalsFloor {
  public:
    explicit PeriodTotalsFloor(const QString& path);
    // The run; the grand planned total's text.
    QString run() const;

    static constexpr int periods = 18;

  private:
    struct Row {
        int kind = -1; // 0 planned, 1 realized, -1 neither
        std::array<double, periods> amounts{};
    };
    std::vector<Row> rows;
    QLocale locale;
};

} // namespace bench
