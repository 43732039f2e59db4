// XTestKeySender – XTest key events for parsed key strokes.
#include "XTestKeySender.h"

#include "Tastenzustand.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <memory>

namespace Ausgabe {

namespace {

KeySym keysymFuer(const Waehlen::Taste &t)
{
    if (t.taste == 0) {
        const char16_t c = t.zeichen.unicode();
        if (c == u'\n' || c == u'\r')
            return XK_Return;
        if (c == u'\t')
            return XK_Tab;
        // Latin-1 characters have keysyms of the same number; others the Unicode form.
        return c < 0x100 ? KeySym(c) : KeySym(0x01000000 | c);
    }
    if (t.taste >= Qt::Key_F1 && t.taste <= Qt::Key_F35)
        return XK_F1 + (t.taste - Qt::Key_F1);
    switch (t.taste) {
    case Qt::Key_Return: return XK_Return;
    case Qt::Key_Tab: return XK_Tab;
    case Qt::Key_Escape: return XK_Escape;
    case Qt::Key_Backspace: return XK_BackSpace;
    case Qt::Key_Delete: return XK_Delete;
    case Qt::Key_Insert: return XK_Insert;
    case Qt::Key_Home: return XK_Home;
    case Qt::Key_End: return XK_End;
    case Qt::Key_PageUp: return XK_Page_Up;
    case Qt::Key_PageDown: return XK_Page_Down;
    case Qt::Key_Up: return XK_Up;
    case Qt::Key_Down: return XK_Down;
    case Qt::Key_Left: return XK_Left;
    case Qt::Key_Right: return XK_Right;
    case Qt::Key_Pause: return XK_Pause;
    case Qt::Key_CapsLock: return XK_Caps_Lock;
    case Qt::Key_NumLock: return XK_Num_Lock;
    case Qt::Key_ScrollLock: return XK_Scroll_Lock;
    case Qt::Key_Help: return XK_Help;
    case Qt::Key_Print: return XK_Print;
    default: return NoSymbol;
    }
}

void druecken(Display *d, KeySym sym)
{
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), True, CurrentTime);
}

void loslassen(Display *d, KeySym sym)
{
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), False, CurrentTime);
}

} // namespace

bool XTestKeySender::senden(const QList<Waehlen::Taste> &tasten, QString *fehler)
{
    auto ablehnen = [&](const QString &text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return ablehnen(QStringLiteral("Tastenanschläge können auf dieser Oberfläche nicht gesendet werden."));
    std::unique_ptr<Display, int (*)(Display *)> d(XOpenDisplay(nullptr), XCloseDisplay);
    int ereignis = 0, fehlerBasis = 0, major = 0, minor = 0;
    if (!d || !XTestQueryExtension(d.get(), &ereignis, &fehlerBasis, &major, &minor))
        return ablehnen(QStringLiteral("Die Anzeige bietet keine Tastensimulation (XTest)."));
    for (const Waehlen::Taste &t : tasten) {
        const KeySym sym = keysymFuer(t);
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d.get(), sym);
        if (code == 0)
            return ablehnen(QStringLiteral("Die Taste \"") + (t.taste ? QString::number(t.taste) : QString(t.zeichen))
                            + QStringLiteral("\" gibt es auf dieser Tastatur nicht."));
        // A character on the shifted level of its key needs Shift.
        const bool umschalt = t.taste == 0 && XkbKeycodeToKeysym(d.get(), code, 0, 0) != sym
                              && XkbKeycodeToKeysym(d.get(), code, 0, 1) == sym;
        QList<KeySym> mods;
        if (t.modifikatoren & Qt::ControlModifier)
            mods << XK_Control_L;
        if (t.modifikatoren & Qt::AltModifier)
            mods << XK_Alt_L;
        if ((t.modifikatoren & Qt::ShiftModifier) || umschalt)
            mods << XK_Shift_L;
        for (KeySym m : mods)
            druecken(d.get(), m);
        XTestFakeKeyEvent(d.get(), code, True, CurrentTime);
        XTestFakeKeyEvent(d.get(), code, False, CurrentTime);
        for (auto it = mods.rbegin(); it != mods.rend(); ++it)
            loslassen(d.get(), *it);
        XSync(d.get(), False);
    }
    // The keys are processed before the caller goes on.
    WaitSeconds(0);
    return true;
}

} // namespace Ausgabe
