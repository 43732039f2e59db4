// TestSystembereich – the selection of a notification area, held through Xlib.
#include "TestSystembereich.h"

#include <X11/Xlib.h>

TestSystembereich::TestSystembereich(const QString &anzeige)
{
    Display *d = XOpenDisplay(anzeige.toLocal8Bit().constData());
    if (!d)
        return;
    m_anzeige = d;
    const Atom auswahl = XInternAtom(d, "_NET_SYSTEM_TRAY_S0", False);
    if (XGetSelectionOwner(d, auswahl) != None)
        return;
    const Window fenster = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, auswahl, fenster, CurrentTime);
    XSync(d, False);
    m_laeuft = XGetSelectionOwner(d, auswahl) == fenster;
}

TestSystembereich::~TestSystembereich()
{
    // The selection and the window go with the connection.
    if (m_anzeige)
        XCloseDisplay(static_cast<Display *>(m_anzeige));
}
