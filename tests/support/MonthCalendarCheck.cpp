#include "MonthCalendarCheck.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace {

QStringList cutDays(QTableView& days)
{
    QStringList cut;
    const int margin = days.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &days) + 1;
    for (int column = 0; column < days.model()->columnCount(); ++column) {
        const QModelIndex heading = days.model()->index(0, column);
        const QRect cell = days.visualRect(heading);
        if (cell.isEmpty() || !days.viewport()->rect().contains(cell))
            cut.append(QStringLiteral("column %1 ends outside the calendar").arg(column));
        const QString text = heading.data().toString();
        const QFont font = heading.data(Qt::FontRole).value<QFont>();
        const int width = QFontMetrics(font).horizontalAdvance(text);
        if (width + 2 * margin > cell.width())
            cut.append(QStringLiteral("heading \"%1\" needs %2 pixels in %3")
                           .arg(text)
                           .arg(width + 2 * margin)
                           .arg(cell.width()));
    }
    return cut;
}

QStringList cutCaption(QCalendarWidget& calendar)
{
    QStringList cut;
    const auto buttons = calendar.findChildren<QToolButton*>();
    for (QToolButton* button : buttons)
        if (button->isVisible() && button->width() < button->sizeHint().width())
            cut.append(QStringLiteral("caption \"%1\" needs %2 pixels in %3")
                           .arg(button->text())
                           .arg(button->sizeHint().width())
                           .arg(button->width()));
    return cut;
}

} // namespace

QStringList cutMonthCalendarTexts(QCalendarWidget& calendar)
{
    auto* days = calendar.findChild<QTableView*>();
    if (!days)
        return {QStringLiteral("no day table")};
    QStringList cut = cutDays(*days);
    const int year = calendar.yearShown();
    const int month = calendar.monthShown();
    for (int shown = 1; shown <= 12; ++shown) {
        calendar.setCurrentPage(year, shown);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        cut += cutCaption(calendar);
    }
    calendar.setCurrentPage(year, month);
    cut.removeDuplicates();
    return cut;
}
