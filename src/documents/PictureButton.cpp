/*
 * A QLabel showing a picture that emits pressed, released and clicked as a push button does,
 * whether driven by the mouse or by click().
 */
#include "documents/PictureButton.h"

#include "shell/LabelButton.h"

#include <QMouseEvent>

namespace documents {

PictureButton::PictureButton(QWidget* parent, const QString& name, const QPixmap& picture,
                             const QString& tip)
    : QLabel(parent)
{
    setObjectName(name);
    setPixmap(picture);
    setScaledContents(true);
    setToolTip(tip);
    setCursor(Qt::PointingHandCursor);
    shell::presentAsButton(*this);
}

void PictureButton::click()
{
    // A disabled button emits nothing from click().
    if (!isEnabled())
        return;
    emit pressed();
    emit released();
    emit clicked();
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    emit pressed();
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    emit released();
    // Released goes out for every button; clicked only for a left button let go inside the
    // picture, so a drag off it cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    event->accept();
}

} // namespace documents

#include "moc_PictureButton.cpp"
