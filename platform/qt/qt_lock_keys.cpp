#include "platform/lock_keys.h"
#include "platform/qt/qt_backend.h"

#include <QGuiApplication>

// Xlib defines macros (Bool, Status, None, ...) that clash with Qt's names,
// so it comes after every Qt header.
#include <X11/XKBlib.h>

namespace platform {

namespace {

// Indicators are found by name, as keymaps number them differently. The
// names are looked up once: the state is read several times a second.
struct IndicatorAtoms {
    Atom caps;
    Atom num;
    Atom scroll;
};

const IndicatorAtoms& Atoms(Display* display)
{
    static const IndicatorAtoms atoms{XInternAtom(display, "Caps Lock", True), XInternAtom(display, "Num Lock", True),
                                      XInternAtom(display, "Scroll Lock", True)};
    return atoms;
}

std::optional<bool> Indicator(Display* display, Atom name)
{
    int on = 0;
    if (name == 0 || !XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr))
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
    const IndicatorAtoms& atoms = Atoms(display);
    const auto caps = Indicator(display, atoms.caps);
    const auto num = Indicator(display, atoms.num);
    const auto scroll = Indicator(display, atoms.scroll);
    if (!caps && !num && !scroll)
        return std::nullopt;
    return LockKeyState{caps.value_or(false), num.value_or(false), scroll.value_or(false)};
}

}  // namespace platform
