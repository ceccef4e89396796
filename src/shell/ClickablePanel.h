#pragma once

#include <QLabel>

namespace shell {

// A 3-D panel or a picture that a window uses as a button: a left click on it (a double click,
// for a picture that a stray click must leave alone), Enter or Space while it has the focus, or
// Alt with the underlined letter of its caption runs its command. It takes the focus by Tab and
// shows it with a dotted frame; assistive technology sees a push button.
class ClickablePanel : public QLabel {
    Q_OBJECT
  public:
    enum class Pointer { Click, DoubleClick };
    explicit ClickablePanel(QWidget* parent = nullptr, Pointer pointer = Pointer::Click);

  public slots:
    // Runs the command as a click does; a disabled panel does nothing.
    void click();

  signals:
    void clicked();

  protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    bool onPointer(const QMouseEvent& event) const;

    Pointer pointer;
};

} // namespace shell
