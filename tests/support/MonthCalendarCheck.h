#pragma once

#include <QStringList>

class QCalendarWidget;

// What a shown month calendar cannot show whole, one line each: a day column that ends outside
// the calendar, a weekday heading wider than its column (measured with the heading's own font
// against the column less the cell margins), or a caption button narrower than its text asks,
// in any month of the year shown. Empty when everything shows. Leaves the calendar on the
// month it showed.
QStringList cutMonthCalendarTexts(QCalendarWidget& calendar);
