#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QDate;
class QWidget;

namespace shell {

// Where the date picker writes a picked day: a control of a window of one kind, how the day
// goes in, and the date the control holds now, on which the picker opens (a null date when it
// holds none).
struct DateTarget {
    QString window;
    std::function<void(QWidget& window, const QDate& day)> write;
    std::function<QDate(const QWidget& window)> read;
};

// A text box that takes the day as text in the short date form, and is repainted.
DateTarget textBoxDate(const QString& window, const QString& box);
// A grid whose current row takes the day as a date in the column bound to `field`; the grid
// is refreshed.
DateTarget gridDate(const QString& window, const QString& grid, const QString& field);

// The date picker's target codes. Each window that offers date buttons registers the codes of
// its controls here, so the picker knows no window of its own. Codes are compared exactly,
// letter case included.
class DateTargets {
  public:
    void add(const QString& code, DateTarget target);
    const DateTarget* find(const QString& code) const; // nullptr for a code nobody registered

  private:
    QHash<QString, DateTarget> targets;
};

} // namespace shell
