/*
 * Two stacked arrow buttons that only re-emit their clicks as step signals; the value itself lives
 * elsewhere.
 */
#include "shell/UpDownButtons.h"

#include "platform/window/FocusGuard.h"
#include <QKeySequence>

#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

UpDownButtons::UpDownButtons(QWidget* parent) : QWidget(parent)
{
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    // No margins or spacing, so the two 12-pixel buttons stack into exactly 24 pixels.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up, down}) {
        // Wide enough that the counter box beside them, made the same size, shows "10 / 10".
        button->setFixedSize(40, 12);
        layout->addWidget(button);
    }
    // Alt+Up and Alt+Down run the buttons through runByKey as well as clicks do.
    platform::runByKey(*up, QKeySequence(Qt::ALT | Qt::Key_Up));
    platform::runByKey(*down, QKeySequence(Qt::ALT | Qt::Key_Down));
    for (QToolButton* button : {up, down})
        platform::takesNoFocus(*button);
    // Connected to the signals themselves, so a click emits stepUp or stepDown straight through.
    connect(up, &QToolButton::clicked, this, &UpDownButtons::stepUp);
    connect(down, &QToolButton::clicked, this, &UpDownButtons::stepDown);
}

} // namespace shell

#include "moc_UpDownButtons.cpp"
