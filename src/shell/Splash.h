#pragma once

#include <QWidget>
#include <functional>

class QTimer;

namespace shell {

// The start-up splash: shows the suite's picture until its timer opens the main window.
class spc2 : public QWidget {
    Q_OBJECT
  public:
    static constexpr int delayMilliseconds = 2150;

    explicit spc2(std::function<void()> showMainWindow, QWidget* parent = nullptr);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void onOpeningTimeout();

    std::function<void()> showMainWindow;
    QTimer* openingTimer; // Timer1
};

} // namespace shell
