#pragma once

#include <QMap>
#include <QString>
#include <functional>

class QFrame;

namespace shell {

// The tips rotation of a window: each click steps a counter kept in the window, shows the
// text of the new value in the window's message area, and at the reset value starts again,
// so that the next click shows the intro.
class TipCycler {
  public:
    struct Counter {
        std::function<QString()> read;
        std::function<void(const QString&)> write;
    };

    TipCycler(Counter counter, std::function<void(const QString&)> showText,
              QMap<int, QString> texts, int resetValue, int resetTo = 0);

    // Each click first toggles the border of the window's tips picture: none, then a single
    // line, then none again.
    void toggleBorderOf(QFrame& picture);

    void click();

  private:
    Counter counter;
    std::function<void(const QString&)> showText;
    QMap<int, QString> texts;
    int resetValue;
    int resetTo;
    QFrame* picture = nullptr;
};

// A picture's border as its toggle state: a single line after the first call, none after the
// second. Returns whether it now has the border.
bool toggleBorder(QFrame& picture);

} // namespace shell
