#pragma once

#include <QWidget>
#include <functional>

class QTimer;

namespace shell {

// The start-up splash ("spc2"): shows the suite's picture until its timer opens the main window.
class SplashWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int delayMilliseconds = 2150;

    explicit SplashWindow(std::function<void()> showMainWindow, QWidget* parent = nullptr);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void onOpeningTimeout();

    std::function<void()> showMainWindow;
    QTimer* openingTimer; // Timer1
};

} // namespace shell
