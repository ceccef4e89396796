#pragma once

#include "shell/WindowKinds.h"

#include <QPoint>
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

// Shows the picker for `code`; a button caller places it at the button's left + 700 and
// top + 1500 twips (the button's place in its window, taken as a place on the screen).
void DatePicker(platform::WindowRegistry& windows, const QString& code,
                std::optional<QPoint> buttonTwips = std::nullopt,
                const QString& kind = kinds::DatePicker);

} // namespace shell
