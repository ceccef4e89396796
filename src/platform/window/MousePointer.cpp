/*
 * Keeps at most one override on Qt's application cursor stack: each change first pops every
 * override, so an empty stack means the arrow.
 */
#include "platform/window/MousePointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

void setDefaultPointer()
{
    // Pops until none is left, however many were pushed, here or elsewhere.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void setProgramPointer(Qt::CursorShape shape)
{
    setDefaultPointer();
    if (shape != Qt::ArrowCursor)
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

Qt::CursorShape programPointer()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

BusyPointer::BusyPointer()
{
    setProgramPointer(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    setDefaultPointer();
}

} // namespace platform
