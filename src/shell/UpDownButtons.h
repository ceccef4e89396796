#pragma once

#include <QWidget>

namespace shell {

// A pair of small arrow buttons stepping a value up or down.
class UpDownButtons : public QWidget {
    Q_OBJECT
  public:
    explicit UpDownButtons(QWidget* parent = nullptr);

  signals:
    void stepUp();
    void stepDown();
};

} // namespace shell
