#include "shell/MonthCalendarFit.h"

#include "shell/FontFit.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QStyle>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <algorithm>

namespace shell {

namespace {

constexpr int daysInAWeek = 7;
void fitHeadings(QCalendarWidget& calendar, QTableView& days)
{
    const int columnWidth = days.maximumViewportSize().width() / daysInAWeek;
    // The calendar's cells draw their text inside the item delegate's margin on either side.
    const int margin = days.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &days) + 1;
    QStringList headings;
    for (int column = 0; column < daysInAWeek; ++column)
        headings.append(days.model()->index(0, column).data().toString());
    const QFont font = largestFittingFont(calendar.font(), [&](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        return std::all_of(headings.cbegin(), headings.cend(), [&](const QString& heading) {
            return metrics.horizontalAdvance(heading) + 2 * margin <= columnWidth;
        });
    });
    QTextCharFormat format = calendar.headerTextFormat();
    format.setFont(font);
    calendar.setHeaderTextFormat(format);
}

void fitCaption(QCalendarWidget& calendar)
{
    auto* caption = calendar.findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    auto* monthButton = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    if (!caption || !monthButton)
        return;
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months.append(calendar.locale().standaloneMonthName(month, QLocale::LongFormat));
    const QFont font = largestFittingFont(calendar.font(), [&](const QFont& candidate) {
        caption->setFont(candidate);
        const QFontMetrics metrics(candidate);
        int widestMonth = 0;
        for (const QString& month : months)
            widestMonth = std::max(widestMonth, metrics.horizontalAdvance(month));
        // The caption's width with the widest month's name in the month button.
        const int needed = caption->sizeHint().width() +
                           (widestMonth - metrics.horizontalAdvance(monthButton->text()));
        return needed <= calendar.width();
    });
    caption->setFont(font);
}

} // namespace

void fitMonthCalendar(QCalendarWidget& calendar)
{
    auto* days = calendar.findChild<QTableView*>();
    if (!days)
        return;
    // Left to itself the table keeps each column as wide as the calendar's font asks and pushes
    // the last days out of the window.
    days->horizontalHeader()->setMinimumSectionSize(0);
    calendar.layout()->activate();
    fitHeadings(calendar, *days);
    fitCaption(calendar);
}

} // namespace shell
