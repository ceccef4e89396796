#include "platform/window/ModalRun.h"

#include <QEvent>
#include <QList>

namespace platform {

namespace {

// While it lives, the windows `dialog` belongs to are not deleted: a deferred delete of one (a
// window that deletes itself on close) closes the dialog instead and is posted again when this
// goes, from the loop the run was started in.
class WindowsHeld final : public QObject {
  public:
    explicit WindowsHeld(QDialog& dialog) : dialog(&dialog)
    {
        for (QWidget* above = dialog.parentWidget(); above; above = above->parentWidget()) {
            above = above->window();
            above->installEventFilter(this);
            held.append(above);
        }
    }
    ~WindowsHeld() override
    {
        for (const QPointer<QWidget>& window : held) {
            if (!window)
                continue;
            window->removeEventFilter(this);
            if (waiting.contains(window.data()))
                window->deleteLater();
        }
    }
    WindowsHeld(const WindowsHeld&) = delete;
    WindowsHeld& operator=(const WindowsHeld&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete)
            return false;
        if (!waiting.contains(watched))
            waiting.append(watched);
        if (dialog)
            dialog->reject();
        return true;
    }

  private:
    QPointer<QDialog> dialog;
    QList<QPointer<QWidget>> held;
    QList<QObject*> waiting;
};

} // namespace

int runModal(QDialog& dialog)
{
    const QPointer<QDialog> running(&dialog);
    const WindowsHeld held(dialog);
    const int result = dialog.exec();
    return running ? result : int(QDialog::Rejected);
}

} // namespace platform
