#include "shell/DateTargets.h"

#include "platform/grid/DataGrid.h"
#include "platform/locale/Dates.h"

#include <QLineEdit>
#include <utility>

namespace shell {

namespace {

QDate dateIn(const QString& text)
{
    return platform::readDate(text).value_or(QDate());
}

int columnOf(const platform::grid::DataGrid& grid, const QString& field)
{
    for (int column = 0; column < grid.columnCount(); ++column)
        if (grid.column(column).dataField == field)
            return column;
    return -1;
}

} // namespace

DateTarget textBoxDate(const QString& window, const QString& box)
{
    return {window,
            [box](QWidget& holder, const QDate& day) {
                if (auto* target = holder.findChild<QLineEdit*>(box)) {
                    target->setText(platform::formatShortDate(day));
                    target->repaint();
                }
            },
            [box](const QWidget& holder) {
                const auto* source = holder.findChild<QLineEdit*>(box);
                return source ? dateIn(source->text()) : QDate();
            }};
}

DateTarget gridDate(const QString& window, const QString& grid, const QString& field)
{
    return {window,
            [grid, field](QWidget& holder, const QDate& day) {
                auto* target = holder.findChild<platform::grid::DataGrid*>(grid);
                if (const int column = target ? columnOf(*target, field) : -1; column >= 0) {
                    target->setCellValue(column, day);
                    target->refresh();
                }
            },
            [grid, field](const QWidget& holder) {
                const auto* source = holder.findChild<platform::grid::DataGrid*>(grid);
                const int column = source ? columnOf(*source, field) : -1;
                return column >= 0 ? dateIn(source->cellValue(column).toString()) : QDate();
            }};
}

void DateTargets::add(const QString& code, DateTarget target)
{
    targets.insert(code, std::move(target));
}

const DateTarget* DateTargets::find(const QString& code) const
{
    const auto found = targets.constFind(code);
    return found == targets.constEnd() ? nullptr : &*found;
}

} // namespace shell
