// TestBildschirm – held keys and mapped windows on a test's X server.
#include "TestBildschirm.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

TestBildschirm::TestBildschirm(const QString &anzeige)
    : m_x(XOpenDisplay(anzeige.toLatin1().constData()))
{
    if (m_x) {
        XSelectInput(m_x, DefaultRootWindow(m_x), SubstructureNotifyMask);
        XSync(m_x, False);
    }
}

TestBildschirm::~TestBildschirm()
{
    if (m_x) {
        tasten({}, false);
        XCloseDisplay(m_x);
    }
}

void TestBildschirm::tasten(const QList<unsigned long> &symbole, bool druecken)
{
    if (!m_x)
        return;
    const QList<unsigned long> alle = symbole.isEmpty() ? QList<unsigned long>{XK_Control_L, XK_Shift_L, XK_Alt_L}
                                                        : symbole;
    for (unsigned long s : alle)
        XTestFakeKeyEvent(m_x, XKeysymToKeycode(m_x, s), druecken ? True : False, CurrentTime);
    XSync(m_x, False);
}

int TestBildschirm::gezeigt()
{
    while (m_x && XPending(m_x)) {
        XEvent e;
        XNextEvent(m_x, &e);
        if (e.type == MapNotify && !e.xmap.override_redirect)
            m_gezeigt.insert(e.xmap.window);
    }
    return int(m_gezeigt.size());
}

QStringList TestBildschirm::netWmZustand(unsigned long fenster)
{
    QStringList namen;
    if (!m_x)
        return namen;
    Atom art = None;
    int format = 0;
    unsigned long anzahl = 0;
    unsigned long rest = 0;
    unsigned char *daten = nullptr;
    if (XGetWindowProperty(m_x, fenster, XInternAtom(m_x, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &art,
                           &format, &anzahl, &rest, &daten)
            == Success
        && daten && format == 32) {
        const auto *atome = reinterpret_cast<const Atom *>(daten);
        for (unsigned long i = 0; i < anzahl; ++i) {
            if (char *name = XGetAtomName(m_x, atome[i])) {
                namen << QString::fromLatin1(name);
                XFree(name);
            }
        }
    }
    if (daten)
        XFree(daten);
    return namen;
}

QRect TestBildschirm::rahmen(unsigned long fenster)
{
    XWindowAttributes a;
    if (!m_x || !XGetWindowAttributes(m_x, fenster, &a))
        return {};
    int x = 0;
    int y = 0;
    Window kind = None;
    XTranslateCoordinates(m_x, fenster, DefaultRootWindow(m_x), 0, 0, &x, &y, &kind);
    long rand[4] = {0, 0, 0, 0}; // left, right, top, bottom
    Atom art = None;
    int format = 0;
    unsigned long anzahl = 0;
    unsigned long rest = 0;
    unsigned char *daten = nullptr;
    if (XGetWindowProperty(m_x, fenster, XInternAtom(m_x, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL,
                           &art, &format, &anzahl, &rest, &daten)
            == Success
        && daten && format == 32 && anzahl == 4) {
        const auto *werte = reinterpret_cast<const long *>(daten);
        for (int i = 0; i < 4; ++i)
            rand[i] = werte[i];
    }
    if (daten)
        XFree(daten);
    return QRect(int(x - rand[0]), int(y - rand[2]), int(a.width + rand[0] + rand[1]), int(a.height + rand[2] + rand[3]));
}
