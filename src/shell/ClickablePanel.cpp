/*
 * A label that acts as a button. A mouse release or a double click inside it, or its Alt shortcut,
 * goes through click(), which emits clicked only while the panel is enabled.
 */
#include "shell/ClickablePanel.h"

#include "shell/LabelButton.h"

#include <QMouseEvent>
#include <QShortcutEvent>

namespace shell {

ClickablePanel::ClickablePanel(QWidget* parent, Pointer pointer) : QLabel(parent), pointer(pointer)
{
    presentAsButton(*this);
    // Its own buddy: a caption's underlined letter (its & hidden) then runs it with Alt.
    setBuddy(this);
}

bool ClickablePanel::event(QEvent* event)
{
    if (event->type() != QEvent::Shortcut)
        return QLabel::event(event);
    // An ambiguous shortcut, one whose letter several controls share, runs nothing but is still
    // taken as handled.
    if (!static_cast<QShortcutEvent*>(event)->isAmbiguous())
        click();
    return true;
}

void ClickablePanel::click()
{
    if (isEnabled())
        emit clicked();
}

bool ClickablePanel::onPointer(const QMouseEvent& event) const
{
    // A release outside the panel's rectangle, or with another button, cancels the click.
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

} // namespace shell

#include "moc_ClickablePanel.cpp"
