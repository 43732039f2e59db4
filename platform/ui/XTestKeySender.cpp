// XTestKeySender – XTest key events for parsed key strokes.
#include "XTestKeySender.h"

#include "TastenWahl.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QThread>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <memory>

namespace Tastensender {

namespace {

using Anzeige = std::unique_ptr<Display, int (*)(Display *)>;

const QString kNichtHier = QStringLiteral("Tastenanschläge können auf dieser Oberfläche nicht gesendet werden.");

bool istX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// X errors of a window that went away meanwhile are answers, not reasons to end the program.
int fehlerHinnehmen(Display *, XErrorEvent *) { return 0; }

class FehlerHinnehmen
{
public:
    FehlerHinnehmen() : m_vorher(XSetErrorHandler(fehlerHinnehmen)) {}
    ~FehlerHinnehmen() { XSetErrorHandler(m_vorher); }
    FehlerHinnehmen(const FehlerHinnehmen &) = delete;
    FehlerHinnehmen &operator=(const FehlerHinnehmen &) = delete;

private:
    int (*m_vorher)(Display *, XErrorEvent *);
};

// The parent of a process, 0 when unknown.
qint64 elternProzess(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // "pid (name) state ppid …": the name may hold blanks and parentheses.
    const QByteArray s = f.readAll();
    const qsizetype zu = s.lastIndexOf(')');
    if (zu < 0)
        return 0;
    const QList<QByteArray> felder = s.mid(zu + 2).split(' ');
    return felder.size() > 1 ? felder[1].toLongLong() : 0;
}

// True when pid is ahn or one of the processes ahn started (at any depth).
bool stammtVon(qint64 pid, qint64 ahn)
{
    for (int tiefe = 0; pid > 1 && tiefe < 64; ++tiefe) {
        if (pid == ahn)
            return true;
        pid = elternProzess(pid);
    }
    return false;
}

// The 32-bit values of a window's property of the type; empty when missing.
QList<unsigned long> eigenschaft(Display *d, Window w, const char *name, Atom typ, long hoechstens)
{
    QList<unsigned long> werte;
    const Atom atom = XInternAtom(d, name, True);
    if (atom == None)
        return werte;
    Atom gelesen = None;
    int format = 0;
    unsigned long anzahl = 0, rest = 0;
    unsigned char *daten = nullptr;
    if (XGetWindowProperty(d, w, atom, 0, hoechstens, False, typ, &gelesen, &format, &anzahl, &rest, &daten) != Success
        || !daten)
        return werte;
    if (format == 32)
        for (unsigned long i = 0; i < anzahl; ++i)
            werte.append(reinterpret_cast<unsigned long *>(daten)[i]);
    XFree(daten);
    return werte;
}

qint64 fensterPid(Display *d, Window w)
{
    const QList<unsigned long> pid = eigenschaft(d, w, "_NET_WM_PID", XA_CARDINAL, 1);
    return pid.size() == 1 ? qint64(pid[0]) : 0;
}

bool sichtbar(Display *d, Window w)
{
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// True when the window manager keeps the window minimised (WM_STATE Iconic).
bool minimiert(Display *d, Window w)
{
    const Atom zustand = XInternAtom(d, "WM_STATE", True);
    return zustand != None && eigenschaft(d, w, "WM_STATE", zustand, 2).value(0) == IconicState;
}

// A window of the process pid or of one it started, shown or minimised.
bool istProgrammFenster(Display *d, Window w, qint64 pid)
{
    const qint64 p = fensterPid(d, w);
    return p > 0 && stammtVon(p, pid) && (sichtbar(d, w) || minimiert(d, w));
}

// The top-level windows of the program, bottom to top as the server stacks
// them: children of the root and, under a window manager that frames them,
// the children of the frames.
void fensterSammeln(Display *d, Window w, qint64 pid, int tiefe, QList<Window> *gefunden)
{
    Window wurzel = 0, eltern = 0, *kinder = nullptr;
    unsigned int anzahl = 0;
    if (!XQueryTree(d, w, &wurzel, &eltern, &kinder, &anzahl))
        return;
    for (unsigned int i = 0; i < anzahl; ++i) {
        if (istProgrammFenster(d, kinder[i], pid))
            gefunden->append(kinder[i]);
        else if (tiefe > 1)
            fensterSammeln(d, kinder[i], pid, tiefe - 1, gefunden);
    }
    if (kinder)
        XFree(kinder);
}

// True when the keyboard focus lies on the window or inside it.
bool hatFokus(Display *d, Window fenster)
{
    Window w = 0;
    int zurueck = 0;
    XGetInputFocus(d, &w, &zurueck);
    while (w != None && w != PointerRoot) {
        if (w == fenster)
            return true;
        Window wurzel = 0, eltern = 0, *kinder = nullptr;
        unsigned int anzahl = 0;
        if (!XQueryTree(d, w, &wurzel, &eltern, &kinder, &anzahl))
            return false;
        if (kinder)
            XFree(kinder);
        if (w == wurzel)
            return false;
        w = eltern;
    }
    return false;
}

// True when the window holds the focus or the window manager names it the
// active one (it may give the focus to its frame).
bool imFokus(Display *d, Window w)
{
    return hatFokus(d, w) || eigenschaft(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW, 1).value(0) == w;
}

void kurzWarten(int ms)
{
    QCoreApplication::processEvents();
    QThread::msleep(ms);
    QCoreApplication::processEvents();
}

// Asks the window manager to activate the window (a minimised one comes up);
// without one, the window is mapped and given the focus directly.
bool nachVorne(Display *d, Window w)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2; // a request on the user's behalf
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    // Mapping a minimised window asks for it back (a window manager takes it as that request).
    if (!sichtbar(d, w))
        XMapRaised(d, w);
    else
        XRaiseWindow(d, w);
    XSync(d, False);
    for (int i = 0; i < 50; ++i) {
        if (hatFokus(d, w))
            return true;
        if (i > 0 && i % 10 == 0 && sichtbar(d, w)) {
            XSetInputFocus(d, w, RevertToParent, CurrentTime);
            XSync(d, False);
        }
        kurzWarten(20);
    }
    return hatFokus(d, w);
}

KeySym keysymFuer(const Taste &t)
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

QString tastenName(const Taste &t)
{
    return t.taste ? QString::fromLatin1(XKeysymToString(keysymFuer(t)) ? XKeysymToString(keysymFuer(t)) : "?")
                   : QString(t.zeichen);
}

// The layout as the active group of the keyboard has it.
struct Tastatur {
    QList<TastenBelegung> tasten;
    unsigned erster = 8, letzter = 255;
    unsigned gesperrt = 0;   // locked modifiers (Caps Lock, Num Lock)
    unsigned druckbar = 0;   // level modifiers we can press: Shift, AltGr
    KeyCode modTaste[8] = {}; // the key that sets each of them
};

bool tastaturLesen(Display *d, Tastatur *t)
{
    std::unique_ptr<XkbDescRec, void (*)(XkbDescPtr)> xkb(
        XkbGetMap(d, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd), [](XkbDescPtr p) { XkbFreeKeyboard(p, 0, True); });
    XkbStateRec zustand{};
    if (!xkb || XkbGetState(d, XkbUseCoreKbd, &zustand) != Success)
        return false;
    t->erster = xkb->min_key_code;
    t->letzter = xkb->max_key_code;
    t->gesperrt = zustand.locked_mods;
    for (unsigned code = t->erster; code <= t->letzter; ++code) {
        TastenBelegung b;
        b.code = code;
        if (const int gruppen = XkbKeyNumGroups(xkb.get(), code); gruppen > 0) {
            const int g = zustand.group % gruppen;
            const XkbKeyTypePtr typ = XkbKeyKeyType(xkb.get(), code, g);
            b.typ.maske = typ->mods.mask;
            for (int i = 0; i < typ->map_count; ++i)
                if (typ->map[i].active)
                    b.typ.ebenen.append({typ->map[i].mods.mask, typ->map[i].level});
            for (int l = 0; l < typ->num_levels; ++l)
                b.zeichen.append(quint32(XkbKeySymEntry(xkb.get(), code, l, g)));
        }
        t->tasten.append(b);
    }
    // Shift and the AltGr key are pressed to reach a level; Caps Lock and
    // Num Lock never, since pressing them would change the lock.
    XModifierKeymap *mm = XGetModifierMapping(d);
    if (!mm)
        return false;
    for (const KeySym sym : {KeySym(XK_Shift_L), KeySym(XK_ISO_Level3_Shift), KeySym(XK_Mode_switch)}) {
        const KeyCode code = XKeysymToKeycode(d, sym);
        for (int mod = 0; code && mod < 8; ++mod)
            for (int j = 0; j < mm->max_keypermod; ++j)
                if (mm->modifiermap[mod * mm->max_keypermod + j] == code && mod != LockMapIndex && !t->modTaste[mod]) {
                    t->druckbar |= 1u << mod;
                    t->modTaste[mod] = code;
                }
    }
    XFreeModifiermap(mm);
    return true;
}

} // namespace

quint64 XTestKeySender::programmFenster(qint64 pid, QString *fehler)
{
    if (!istX11()) {
        if (fehler)
            *fehler = kNichtHier;
        return 0;
    }
    // Our own windows are never a target.
    if (pid <= 0 || pid == QCoreApplication::applicationPid())
        return 0;
    Anzeige d(XOpenDisplay(nullptr), XCloseDisplay);
    if (!d)
        return 0;
    FehlerHinnehmen hinnehmen;
    // The window manager's list of its windows, bottom to top, where it keeps
    // one; else the server's order.
    QList<Window> fenster;
    for (const Window w : eigenschaft(d.get(), DefaultRootWindow(d.get()), "_NET_CLIENT_LIST_STACKING", XA_WINDOW, 65536))
        if (istProgrammFenster(d.get(), w, pid))
            fenster.append(w);
    if (fenster.isEmpty())
        fensterSammeln(d.get(), DefaultRootWindow(d.get()), pid, 2, &fenster);
    for (const Window w : std::as_const(fenster))
        if (imFokus(d.get(), w))
            return w;
    return fenster.isEmpty() ? 0 : fenster.last();
}

qsizetype XTestKeySender::senden(const QList<Taste> &tasten, quint64 fenster, QString *fehler)
{
    qsizetype raus = 0; // keys that went out
    auto ablehnen = [&](const QString &text) {
        if (fehler)
            *fehler = text;
        return raus;
    };
    if (!istX11())
        return ablehnen(kNichtHier);
    Anzeige d(XOpenDisplay(nullptr), XCloseDisplay);
    int ereignis = 0, fehlerBasis = 0, major = 0, minor = 0;
    if (!d || !XTestQueryExtension(d.get(), &ereignis, &fehlerBasis, &major, &minor))
        return ablehnen(QStringLiteral("Die Anzeige bietet keine Tastensimulation (XTest)."));
    FehlerHinnehmen hinnehmen;
    const Window ziel = Window(fenster);
    if (!nachVorne(d.get(), ziel))
        return ablehnen(QStringLiteral("Das Fenster des gestarteten Programms hat den Fokus nicht."));
    Tastatur tastatur;
    if (!tastaturLesen(d.get(), &tastatur))
        return ablehnen(QStringLiteral("Die Tastaturbelegung kann nicht gelesen werden."));
    auto taste = [&](KeyCode code, bool unten) {
        XTestFakeKeyEvent(d.get(), code, unten ? True : False, CurrentTime);
    };
    for (const Taste &t : tasten) {
        // A key goes out only while the program's window has the focus.
        if (!hatFokus(d.get(), ziel))
            return ablehnen(raus == 0 ? QStringLiteral("Das Fenster des gestarteten Programms hat den Fokus nicht.")
                                      : QStringLiteral("Das Fenster des gestarteten Programms hat den Fokus verloren."));
        const KeySym sym = keysymFuer(t);
        if (sym == NoSymbol)
            return ablehnen(QStringLiteral("Die Taste \"") + tastenName(t)
                            + QStringLiteral("\" kann auf dieser Tastatur nicht gesendet werden."));
        std::optional<TastenWahl> wahl
            = TasteWaehlen(tastatur.tasten, tastatur.druckbar, tastatur.gesperrt, quint32(sym));
        // A character the layout lacks goes through a free key mapped to it for this stroke.
        unsigned frei = 0;
        if (!wahl) {
            frei = FreieTaste(tastatur.tasten, tastatur.erster, tastatur.letzter);
            if (!frei)
                return ablehnen(QStringLiteral("Das Zeichen \"") + tastenName(t)
                                + QStringLiteral("\" kann auf dieser Tastatur nicht gesendet werden."));
            KeySym belegung[2] = {sym, sym};
            XChangeKeyboardMapping(d.get(), int(frei), 2, belegung, 1);
            XSync(d.get(), False);
            kurzWarten(50); // the program learns the new mapping before the key comes
            wahl = TastenWahl{frei, 0};
        }
        QList<KeyCode> mods;
        for (int mod = 0; mod < 8; ++mod)
            if (wahl->mods & (1u << mod))
                mods << tastatur.modTaste[mod];
        if (t.modifikatoren & Qt::ControlModifier)
            mods << XKeysymToKeycode(d.get(), XK_Control_L);
        if (t.modifikatoren & Qt::AltModifier)
            mods << XKeysymToKeycode(d.get(), XK_Alt_L);
        if ((t.modifikatoren & Qt::ShiftModifier) && !(wahl->mods & ModShift))
            mods << XKeysymToKeycode(d.get(), XK_Shift_L);
        for (const KeyCode m : mods)
            taste(m, true);
        taste(KeyCode(wahl->code), true);
        taste(KeyCode(wahl->code), false);
        for (auto it = mods.rbegin(); it != mods.rend(); ++it)
            taste(*it, false);
        XSync(d.get(), False);
        if (frei) {
            kurzWarten(50);
            KeySym leer[2] = {NoSymbol, NoSymbol};
            XChangeKeyboardMapping(d.get(), int(frei), 2, leer, 1);
            XSync(d.get(), False);
        }
        ++raus;
    }
    // The keys are processed before the caller goes on.
    kurzWarten(100);
    return raus;
}

void installXTest()
{
    static XTestKeySender sender;
    setKeySender(&sender);
}

} // namespace Tastensender
