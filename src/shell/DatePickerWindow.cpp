#include "shell/DatePickerWindow.h"

#include "platform/window/FramePlacement.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Clock.h"
#include "shell/ControlKit.h"
#include "shell/DateTargets.h"
#include "shell/MonthCalendarFit.h"
#include "shell/WindowKeys.h"
#include "shell/WindowKinds.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>

namespace shell {

DatePickerWindow::DatePickerWindow(platform::WindowRegistry& windows, const DateTargets& targets,
                                   const Clock& clock, const QString& kind, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      windows(windows), targets(targets), clock(clock)
{
    setObjectName(kind);
    setWindowTitle(QStringLiteral("  Vadrel-Medic"));
    // Wide enough for the title bar to show the title whole; the calendar fills the width.
    const int width = std::max(platform::twips(2520), platform::titleBarWidth(*this));
    setFixedSize(width, platform::twips(2385));
    move(platform::twips(4605), platform::twips(615));

    monthCalendar = kit::monthCalendar(this, QStringLiteral("MonthView1"));
    monthCalendar->setGeometry(0, 0, width - platform::twips(30), platform::twips(2370));
    monthCalendar->setSelectedDate(clock.today());
    monthCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    fitMonthCalendar(*monthCalendar);
    targetCodeBox = new QLineEdit(this);
    targetCodeBox->setObjectName(QStringLiteral("Text1"));
    targetCodeBox->hide();
    belowCalendarLabel = new QLabel(this);
    belowCalendarLabel->setObjectName(QStringLiteral("Label1"));
    belowCalendarLabel->move(0, platform::twips(2370));
    hiddenLabel = new QLabel(this);
    hiddenLabel->setObjectName(QStringLiteral("Label2"));
    hiddenLabel->hide();
    connect(monthCalendar, &QCalendarWidget::clicked, this, &DatePickerWindow::onDayClicked);
    // The arrows move the day; Enter (the calendar's activation) or Space picks it, Esc leaves.
    connect(monthCalendar, &QCalendarWidget::activated, this, &DatePickerWindow::onDayClicked);
    monthCalendar->findChild<QAbstractItemView*>()->installEventFilter(this);
    keys::escapeRuns(this, [this] { close(); });
}

bool DatePickerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Space &&
        static_cast<const QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        onDayClicked(monthCalendar->selectedDate());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DatePickerWindow::pickFor(const QString& code)
{
    targetCodeBox->setText(code);
    QDate shown;
    if (const DateTarget* target = targets.find(code))
        if (const QWidget* window = windows.loaded(target->window))
            shown = target->read(*window);
    monthCalendar->setSelectedDate(shown.isValid() ? shown : clock.today());
}

void DatePickerWindow::onDayClicked(const QDate& day)
{
    // A caller that has closed meanwhile is not made again: the day goes nowhere.
    if (const DateTarget* target = targets.find(targetCodeBox->text()))
        if (QWidget* window = windows.loaded(target->window))
            target->write(*window, day);
    close();
}

namespace {

// The gap between the picker's frame and what it fills.
constexpr int besideGap = 2;

void placeBeside(QWidget& picker, const QRect& beside)
{
    const QScreen* screen = QGuiApplication::screenAt(beside.center());
    if (!screen)
        screen = picker.screen() ? picker.screen() : QGuiApplication::primaryScreen();
    const QRect workArea = screen->availableGeometry();
    const QSize frame = platform::frameRect(picker).size();
    int left = beside.right() + 1 + besideGap;
    if (left + frame.width() > workArea.right() + 1)
        left = beside.left() - besideGap - frame.width();
    platform::placeFrame(picker, {left, beside.top()});
}

} // namespace

void DatePicker(platform::WindowRegistry& windows, const QString& code, std::optional<QRect> beside,
                const QString& kind)
{
    windows.show(kind);
    QWidget* picker = windows.loaded(kind);
    if (!picker)
        return;
    if (auto* shown = qobject_cast<DatePickerWindow*>(picker))
        shown->pickFor(code);
    if (!beside)
        return;
    placeBeside(*picker, *beside);
    // Again once the window manager has framed it, with the frame's real size, in place of the
    // centring its load asked for.
    platform::whenFramed(*picker,
                         [beside = *beside](QWidget& framed) { placeBeside(framed, beside); });
}

QRect onScreen(const QWidget& widget, const QRect& part)
{
    return part.translated(widget.mapToGlobal(QPoint(0, 0)));
}

} // namespace shell

#include "moc_DatePickerWindow.cpp"
