#pragma once

namespace shell::text_window {

// The help and notes windows' shared design, in twips: the space between controls and the size
// of their command buttons.
inline constexpr int gap = 60;
inline constexpr int buttonWidth = 1095;
inline constexpr int buttonHeight = 345;

} // namespace shell::text_window
