#pragma once

#include <QDialog>
#include <QPointer>

#include <utility>

namespace platform {

// Runs `dialog` modal (exec()) and gives its result. The windows it belongs to (its parent's
// window, and theirs in turn) may close while it runs, by a timer or another window's command;
// one that would be deleted meanwhile waits until the run has returned, so the work after it
// finds its windows whole, and the dialog closes as it goes. A dialog deleted some other way
// while it runs gives Rejected.
int runModal(QDialog& dialog);

// A modal dialog made on the heap, never on the stack: a window deleted while it runs deletes its
// children, and so a dialog on the stack twice. Empty (false) once the dialog has gone by its
// parent's delete; deleted with this otherwise.
template <typename Dialog> class ModalDialog {
  public:
    template <typename... Arguments>
    explicit ModalDialog(Arguments&&... arguments)
        : dialog(new Dialog(std::forward<Arguments>(arguments)...))
    {
    }
    ~ModalDialog() { delete dialog.data(); }
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    Dialog* get() const { return dialog.data(); }
    Dialog* operator->() const { return dialog.data(); }
    Dialog& operator*() const { return *dialog; }
    explicit operator bool() const { return !dialog.isNull(); }

    int exec() { return dialog ? runModal(*dialog) : QDialog::Rejected; }

  private:
    QPointer<Dialog> dialog;
};

} // namespace platform
