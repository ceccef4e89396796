#pragma once

class QCalendarWidget;

namespace shell {

// Makes a month calendar show its seven day columns, its weekday headings and its caption whole
// at the size its window gives it, without growing it: the columns share the width equally,
// and the headings and the caption (month, year and arrows) take the largest font, up to the
// calendar's own, in which their texts fit, whatever fonts the machine has. Call it once the
// calendar has its size and its heading format.
void fitMonthCalendar(QCalendarWidget& calendar);

} // namespace shell
