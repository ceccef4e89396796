#include "shell/LockKeys.h"

#include <QGuiApplication>

#if defined(SERVENTA_HAS_XKB) && QT_CONFIG(xcb)
// After Qt's headers: X11's macros (None, Bool, KeyPress) would clash with Qt's names.
#include <X11/XKBlib.h>
#endif

namespace shell {

std::optional<bool> readLockKey(LockKey key)
{
#if defined(SERVENTA_HAS_XKB) && QT_CONFIG(xcb)
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    // The keyboard's indicators by name: the bit of each one differs between keyboard maps.
    const Atom indicator = XInternAtom(display, key == LockKey::CapsLock ? "Caps Lock" : "Num Lock",
                                       /*only_if_exists=*/True);
    Bool on = False;
    if (indicator == None ||
        !XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on != False;
#else
    Q_UNUSED(key);
    return std::nullopt;
#endif
}

} // namespace shell
