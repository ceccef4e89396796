/*
 * Records each control's width at construction as its own; apply() gives every control still alive
 * the room left of its parent's contents edge, clamped between zero and that width.
 */
#include "sheets/EdgeFit.h"

#include <algorithm>

namespace sheets {

EdgeFit::EdgeFit(const QList<QWidget*>& kept)
{
    for (QWidget* control : kept)
        controls.emplace_back(control, control->width());
}

void EdgeFit::apply() const
{
    for (const auto& [control, ownWidth] : controls) {
        if (!control)
            continue;
        // E.g. contents right 499, x 400: room 100, so a 150-wide control shrinks to 100.
        const int room = control->parentWidget()->contentsRect().right() + 1 - control->x();
        control->resize(std::clamp(room, 0, ownWidth), control->height());
    }
}

} // namespace sheets
