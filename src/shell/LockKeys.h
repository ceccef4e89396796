#pragma once

#include <optional>

namespace shell {

enum class LockKey { CapsLock, NumLock };

// Whether the key's lock is on, as the windowing system tells; nullopt where it cannot be read
// (no X11 display, as under Wayland or offscreen).
std::optional<bool> readLockKey(LockKey key);

} // namespace shell
