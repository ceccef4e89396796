#include "shell/ClickablePanel.h"

#include "shell/LabelButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>

namespace shell {

ClickablePanel::ClickablePanel(QWidget* parent) : QLabel(parent)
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

void ClickablePanel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

void ClickablePanel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    paintFocusFrame(*this, contentsRect().adjusted(2, 2, -2, -2));
}

} // namespace shell

#include "moc_ClickablePanel.cpp"
