/*
 * Puts an event filter on the box and parents it to the box, so it is deleted with the box. The
 * filter clears the focus in the box's window when a press or double click reaches the box while
 * it is disabled.
 */
#include "platform/window/DisabledBoxClicks.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

class DisabledClickWatch : public QObject {
  public:
    explicit DisabledClickWatch(QWidget& box) : QObject(&box) { box.installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* box = qobject_cast<QWidget*>(watched);
        if (box && !box->isEnabled() &&
            (event->type() == QEvent::MouseButtonPress ||
             event->type() == QEvent::MouseButtonDblClick)) {
            QWidget* focused = QApplication::focusWidget();
            if (focused && focused->window() == box->window())
                focused->clearFocus();
        }
        // The event is never consumed here, so it is handled as usual.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void clickWhileDisabledLeavesNoFocus(QWidget& box)
{
    // Each call adds another watch.
    new DisabledClickWatch(box);
}

} // namespace platform
