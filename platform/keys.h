#pragma once
// Keys as an accelerator table names them: a virtual-key code and the
// modifiers that must be held with it, the same numbers on every system.

namespace platform {

enum Modifier : unsigned { kShift = 1, kCtrl = 2, kAlt = 4 };

// Virtual-key codes beyond the letters and digits, which are their own
// upper-case ASCII codes.
namespace vk {
inline constexpr int kBack = 0x08;
inline constexpr int kInsert = 0x2D;
inline constexpr int kDelete = 0x2E;
inline constexpr int kF6 = 0x75;
}  // namespace vk

struct KeyStroke {
    unsigned modifiers = 0;  // Modifier bits; all must match exactly
    int key = 0;             // virtual-key code
    bool operator==(const KeyStroke&) const = default;
};

inline KeyStroke Ctrl(int key)
{
    return {.modifiers = kCtrl, .key = key};
}
inline KeyStroke Shift(int key)
{
    return {.modifiers = kShift, .key = key};
}
inline KeyStroke Alt(int key)
{
    return {.modifiers = kAlt, .key = key};
}

}  // namespace platform
