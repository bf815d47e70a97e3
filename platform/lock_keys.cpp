#include "platform/lock_keys.h"

#include <QGuiApplication>

// Xlib defines macros (Bool, Status, None, ...) that clash with Qt's names,
// so it comes after every Qt header.
#include <X11/XKBlib.h>

namespace platform {

namespace {

// Indicators are found by name, as keymaps number them differently.
std::optional<bool> Indicator(Display* display, const char* name)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0)
        return std::nullopt;
    int on = 0;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on != 0;
}

}  // namespace

std::optional<LockKeyState> ReadLockKeys()
{
    auto* app = qGuiApp;
    if (app == nullptr)
        return std::nullopt;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr)
        return std::nullopt;
    const auto caps = Indicator(display, "Caps Lock");
    const auto num = Indicator(display, "Num Lock");
    const auto scroll = Indicator(display, "Scroll Lock");
    if (!caps && !num && !scroll)
        return std::nullopt;
    return LockKeyState{caps.value_or(false), num.value_or(false), scroll.value_or(false)};
}

}  // namespace platform
