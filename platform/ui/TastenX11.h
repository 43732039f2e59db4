// TastenX11 – the Caps Lock state of an X display.
#pragma once

typedef struct _XDisplay Display;

namespace TastenX11 {

// True while the display's keyboard has the Lock modifier locked (XKB's
// locked modifiers); false where it cannot tell: no display, no XKB.
bool capsLock(Display *anzeige);

} // namespace TastenX11
