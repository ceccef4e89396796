#pragma once

#include "shell/WindowKinds.h"

#include <QRect>
#include <QWidget>
#include <optional>

class QCalendarWidget;
class QLabel;
class QLineEdit;

namespace platform {
class WindowRegistry;
}

namespace shell {

struct Clock;
class DateTargets;

// The date picker: a month calendar whose clicked day goes into the control that the target
// code in its hidden box names, in whichever window registered the code; then the picker
// closes. By keys the arrows move the day, Enter or Space picks it and Esc closes the picker.
// A module with a picker of its own makes one under its own kind, with its own codes.
class DatePickerWindow : public QWidget {
    Q_OBJECT
  public:
    DatePickerWindow(platform::WindowRegistry& windows, const DateTargets& targets,
                     const Clock& clock, const QString& kind = kinds::DatePicker,
                     QWidget* parent = nullptr);

    // Takes the target `code` and shows the date its control holds, or the clock's today when
    // it holds none.
    void pickFor(const QString& code);
    void onDayClicked(const QDate& day);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    platform::WindowRegistry& windows;
    const DateTargets& targets;
    const Clock& clock;
    QCalendarWidget* monthCalendar; // MonthView1
    QLineEdit* targetCodeBox;       // Text1
    QLabel* belowCalendarLabel;     // Label1
    QLabel* hiddenLabel;            // Label2
};

// Shows the picker for `code` beside `beside`, the place on the screen of the date button or the
// cell the picked day goes into: to its right, level with its top, or to its left where the
// screen has no room on the right, and inside the screen's work area. Without a place a picker
// shows where it is.
void DatePicker(platform::WindowRegistry& windows, const QString& code,
                std::optional<QRect> beside = std::nullopt,
                const QString& kind = kinds::DatePicker);

// The place on the screen of `part` of `widget` (in the widget's coordinates).
QRect onScreen(const QWidget& widget, const QRect& part);

} // namespace shell
