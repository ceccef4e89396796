#include "shell/DateTargets.h"

#include "platform/grid/DataGrid.h"
#include "platform/locale/Dates.h"

#include <QLineEdit>
#include <utility>

namespace shell {

DateTarget textBoxDate(const QString& window, const QString& box)
{
    return {window, [box](QWidget& holder, const QDate& day) {
                if (auto* target = holder.findChild<QLineEdit*>(box)) {
                    target->setText(platform::formatShortDate(day));
                    target->repaint();
                }
            }};
}

DateTarget gridDate(const QString& window, const QString& grid, const QString& field)
{
    return {window, [grid, field](QWidget& holder, const QDate& day) {
                auto* target = holder.findChild<platform::grid::DataGrid*>(grid);
                if (!target)
                    return;
                for (int column = 0; column < target->columnCount(); ++column) {
                    if (target->column(column).dataField == field) {
                        target->setCellValue(column, day);
                        target->refresh();
                        return;
                    }
                }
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
