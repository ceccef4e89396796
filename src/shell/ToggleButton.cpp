/*
 * A check box painted and sized as a push button, its ticked state shown by a sunken face.
 */
#include "shell/ToggleButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace shell {

ToggleButton::ToggleButton(QWidget* parent) : QCheckBox(parent)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

// Builds the push-button style option from the check box's state: ticked draws on and sunken,
// unticked off and raised, and a held-down press sinks it either way. With no features set, it is
// drawn as a plain button, neither default nor flat.
void ToggleButton::initButtonStyle(QStyleOptionButton& option) const
{
    option.initFrom(this);
    option.text = text();
    option.features = QStyleOptionButton::None;
    if (isChecked())
        option.state |= QStyle::State_On | QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Off | QStyle::State_Raised;
    if (isDown())
        option.state |= QStyle::State_Sunken;
}

// Measured as a push button around the caption, mnemonic marks included, with no room for a check
// box indicator.
QSize ToggleButton::sizeHint() const
{
    QStyleOptionButton option;
    initButtonStyle(option);
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, textSize, this);
}

// Layouts cannot squeeze the button below the size that fits its caption.
QSize ToggleButton::minimumSizeHint() const
{
    return sizeHint();
}

// The whole face takes the click, not only the box and caption of a check box.
bool ToggleButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void ToggleButton::paintEvent(QPaintEvent*)
{
    // Draws the push-button control element in place of the check box's own painting.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initButtonStyle(option);
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace shell

#include "moc_ToggleButton.cpp"
