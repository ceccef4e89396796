/*
 * Plays a blocking wipe over a strip widget and counts every call for tests.
 */
#include "shell/TransitionEffect.h"

#include "platform/window/Pace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>
#include <QWidget>

namespace shell {

namespace {

// Counted before the early return, so a call that plays nothing is counted too.
int played = 0;

// A band of light sweeping left to right over the strip.
class Wipe : public QWidget {
  public:
    explicit Wipe(QWidget& strip) : QWidget(&strip)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(strip.rect());
        show();
        raise();
    }
    void setProgress(double value)
    {
        progress = value;
        repaint();
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The part right of the edge is covered in translucent white: at width 200 and progress
        // 0.25, the edge is 50 and 150 pixels are covered.
        const int edge = static_cast<int>(width() * progress);
        painter.fillRect(QRect(edge, 0, width() - edge, height()), QColor(255, 255, 255, 110));
    }

  private:
    double progress = 0;
};

} // namespace

void TransitionEffect(QWidget& strip, int duration, int)
{
    ++played;
    const int length = platform::paced(duration / 2);
    // A zero or negative paced length, or a hidden strip, returns at once with no wipe.
    if (length <= 0 || !strip.isVisible())
        return;
    Wipe wipe(strip);
    QElapsedTimer clock;
    clock.start();
    // Pumps events, leaving user input out, so the wipe repaints while clicks and keys wait; the
    // overlay is a local, so it goes when the call returns.
    while (clock.elapsed() < length) {
        wipe.setProgress(static_cast<double>(clock.elapsed()) / length);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
}

int transitionEffectsPlayed()
{
    return played;
}

} // namespace shell
