#pragma once

class QWidget;

namespace shell {

// The short wipe a toolbar plays over its window's strip before a command when the effects
// switch is on; it returns once the wipe has run, in half of `duration` milliseconds. Callers
// pass their style number as the original effect took it; every style plays the same wipe.
void TransitionEffect(QWidget& strip, int duration, int style);

// How many effects the program has played: what tests count.
int transitionEffectsPlayed();

} // namespace shell
