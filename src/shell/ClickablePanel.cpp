#include "shell/ClickablePanel.h"

#include "shell/LabelButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>

namespace shell {

ClickablePanel::ClickablePanel(QWidget* parent, Pointer pointer) : QLabel(parent), pointer(pointer)
{
    setFocusPolicy(Qt::StrongFocus);
    presentAsButton(*this);
    // Its own buddy: a caption's underlined letter (its & hidden) then runs it with Alt.
    setBuddy(this);
}

bool ClickablePanel::event(QEvent* event)
{
    if (event->type() != QEvent::Shortcut)
        return QLabel::event(event);
    setFocus(Qt::ShortcutFocusReason);
    if (!static_cast<QShortcutEvent*>(event)->isAmbiguous())
        click();
    return true;
}

void ClickablePanel::click()
{
    if (isEnabled())
        emit clicked();
}

void ClickablePanel::keyPressEvent(QKeyEvent* event)
{
    if (!pressesButton(*event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        click();
}

bool ClickablePanel::onPointer(const QMouseEvent& event) const
{
    return event.button() == Qt::LeftButton && rect().contains(event.position().toPoint());
}

void ClickablePanel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (pointer == Pointer::Click && onPointer(*event))
        click();
}

void ClickablePanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (pointer == Pointer::DoubleClick && onPointer(*event))
        click();
}

void ClickablePanel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    paintFocusFrame(*this, contentsRect().adjusted(2, 2, -2, -2));
}

} // namespace shell

#include "moc_ClickablePanel.cpp"
