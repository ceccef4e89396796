/*
 * A small tool window with a month calendar, and the DatePicker function that shows it for a
 * caller's code. The code goes into the hidden Text1 box. A click on a day looks that code up in
 * DateTargets and writes the day into the caller's window if the registry still has it loaded. The
 * picker then closes.
 */
#include "shell/DatePicker.h"

#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/DateTargets.h"
#include "shell/WindowKinds.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>

namespace shell {

Calenda::Calenda(platform::WindowRegistry& windows, const DateTargets& targets, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      windows(windows), targets(targets)
{
    setObjectName(kinds::DatePicker);
    setWindowTitle(QStringLiteral("  Vadrel-Medic"));
    setFixedSize(platform::twips(2520), platform::twips(2385));
    // The default place, kept when DatePicker is given no button point.
    move(platform::twips(4605), platform::twips(615));

    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setGeometry(0, 0, platform::twips(2490), platform::twips(2370));
    // Today comes from the system clock here, not from a Clock.
    MonthView1->setSelectedDate(QDate::currentDate());
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(0, platform::twips(2370));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();
    // clicked comes from a mouse click on a date in the calendar.
    connect(MonthView1, &QCalendarWidget::clicked, this, &Calenda::MonthView1_DateClick);
}

void Calenda::MonthView1_DateClick(const QDate& day)
{
    // A caller that has closed meanwhile is not made again: the day goes nowhere.
    if (const DateTarget* target = targets.find(Text1->text()))
        if (QWidget* window = windows.loaded(target->window))
            target->write(*window, day);
    // The picker closes whether or not a target took the day.
    close();
}

void DatePicker(platform::WindowRegistry& windows, const QString& code,
                std::optional<QPoint> buttonTwips)
{
    windows.show(kinds::DatePicker);
    // If the registry has no picker loaded after show, the code is not set.
    QWidget* picker = windows.loaded(kinds::DatePicker);
    if (!picker)
        return;
    picker->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(code);
    // The picker's top left goes 700 twips right of and 1500 twips below the button: a button at
    // (1000, 2000) twips puts it at (1700, 3500).
    if (buttonTwips)
        picker->move(platform::twips(buttonTwips->x() + 700),
                     platform::twips(buttonTwips->y() + 1500));
}

} // namespace shell
