// TastenX11 – Caps Lock from the XKB state of the core keyboard.
#include "TastenX11.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace TastenX11 {

bool capsLock(Display *anzeige)
{
    if (!anzeige)
        return false;
    XkbStateRec zustand{};
    if (XkbGetState(anzeige, XkbUseCoreKbd, &zustand) != Success)
        return false;
    return (zustand.locked_mods & LockMask) != 0;
}

} // namespace TastenX11
