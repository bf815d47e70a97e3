#pragma once
// The keyboard's lock keys, as the X server's indicators show them.

#include <optional>

namespace platform {

struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The current state; nothing when the display is not X11 (offscreen,
// Wayland) or the server keeps no such indicators.
std::optional<LockKeyState> ReadLockKeys();

}  // namespace platform
