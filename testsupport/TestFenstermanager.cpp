// TestFenstermanager – openbox on a test's X server.
#include "TestFenstermanager.h"

#include "Kindende.h"
#include "TestUmgebung.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

int &aktive()
{
    static int n = 0;
    return n;
}

// Why the last window manager started here did not come up.
QString &fehlerText()
{
    static QString f;
    return f;
}

// The longest wait for a window manager that neither manages the screen nor
// ends: a safety net for a hung one, far beyond any start on a busy machine.
constexpr int kGrenzeMs = 120000;

QString programmPfad() { return QStandardPaths::findExecutable(QStringLiteral("openbox")); }

// Whether a window manager has announced itself on the display's screen.
bool verwaltet(Display *x)
{
    Atom art = None;
    int format = 0;
    unsigned long anzahl = 0;
    unsigned long rest = 0;
    unsigned char *daten = nullptr;
    const bool da = XGetWindowProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False), 0,
                                       1, False, XA_WINDOW, &art, &format, &anzahl, &rest, &daten)
                        == Success
                    && daten && anzahl == 1;
    if (daten)
        XFree(daten);
    return da;
}

// A connection to the test's X server for one question.
struct Verbindung
{
    Display *x = XOpenDisplay(TestXvfb::display().toLatin1().constData());
    ~Verbindung()
    {
        if (x)
            XCloseDisplay(x);
    }
};

// The 32-bit values of the window's property (at most 64).
QList<unsigned long> werte(Display *x, unsigned long fenster, const char *name, Atom art)
{
    QList<unsigned long> liste;
    Atom gefunden = None;
    int format = 0;
    unsigned long anzahl = 0;
    unsigned long rest = 0;
    unsigned char *daten = nullptr;
    if (XGetWindowProperty(x, fenster, XInternAtom(x, name, False), 0, 64, False, art, &gefunden, &format, &anzahl,
                           &rest, &daten)
            == Success
        && daten && format == 32) {
        const auto *w = reinterpret_cast<const unsigned long *>(daten);
        for (unsigned long i = 0; i < anzahl; ++i)
            liste << w[i];
    }
    if (daten)
        XFree(daten);
    return liste;
}

// Motif's flags: which parts of the hints hold, and the bits for all, the
// minimise and the maximise function and button.
constexpr unsigned long kMwmFunktionen = 1;
constexpr unsigned long kMwmKnoepfe = 2;
constexpr unsigned long kMwmAlle = 1;
constexpr unsigned long kMwmFunktionMinimieren = 8;
constexpr unsigned long kMwmFunktionMaximieren = 16;
constexpr unsigned long kMwmKnopfMinimieren = 32;
constexpr unsigned long kMwmKnopfMaximieren = 64;

// Whether a part of the Motif hints asks for the bit; "all" names the bits
// it leaves out.
bool verlangt(unsigned long teil, unsigned long bit)
{
    return (teil & kMwmAlle) ? !(teil & bit) : (teil & bit) != 0;
}

} // namespace

TestFenstermanager::TestFenstermanager(const QString &anzeige)
    : m_heim(TestTemporaerBasis() + QStringLiteral("/openbox-XXXXXX"))
{
    const QString programm = programmPfad();
    fehlerText() = anzeige.isEmpty()   ? QStringLiteral("Es läuft kein X-Server für den Fenstermanager: ") + TestXvfb::warum()
                   : programm.isEmpty() ? QStringLiteral("openbox ist nicht installiert.")
                                        : QString();
    if (!fehlerText().isEmpty())
        return;
    Display *x = XOpenDisplay(anzeige.toLatin1().constData());
    if (!x) {
        fehlerText() = QStringLiteral("Keine Verbindung zum X-Server ") + anzeige + u'.';
        return;
    }
    QByteArray pfad = QFile::encodeName(programm);
    QByteArray schalter("--sm-disable");
    char *argumente[] = {pfad.data(), schalter.data(), nullptr};
    // Its environment is made here: the test process has threads, so between
    // fork and exec only calls that are safe in such a copy (no setenv).
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DISPLAY"), anzeige);
    umgebung.insert(QStringLiteral("HOME"), m_heim.path());
    umgebung.insert(QStringLiteral("XDG_CACHE_HOME"), m_heim.path() + QStringLiteral("/.cache"));
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), m_heim.path() + QStringLiteral("/.config"));
    QByteArrayList eintraege;
    for (const QString &eintrag : umgebung.toStringList())
        eintraege.append(QFile::encodeName(eintrag));
    std::vector<char *> envp;
    for (QByteArray &eintrag : eintraege)
        envp.push_back(eintrag.data());
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // It goes with the test process, which may be ended before its objects.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execve(argumente[0], argumente, envp.data());
        _exit(127);
    }
    if (pid > 0) {
        m_pid = pid;
        // Waited for by what it does: it manages the screen, or it ends. It
        // announces itself before it takes the windows mapped meanwhile, and
        // one mapped in that gap stays unmanaged; so it manages the screen
        // once it manages a window of ours, mapped anew (after a wait twice
        // as long each time) until it does.
        const Window probe = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
        const Atom wmState = XInternAtom(x, "WM_STATE", False);
        QElapsedTimer uhr;
        uhr.start();
        QElapsedTimer versuch;
        int versuchMs = 250;
        for (;;) {
            const bool angekuendigt = verwaltet(x);
            if ((m_laeuft = angekuendigt && !werte(x, probe, "WM_STATE", wmState).isEmpty()))
                break;
            if (angekuendigt && (!versuch.isValid() || versuch.elapsed() >= versuchMs)) {
                if (versuch.isValid())
                    versuchMs *= 2;
                XUnmapWindow(x, probe);
                XMapWindow(x, probe);
                XSync(x, False);
                versuch.start();
            }
            if (kindAbwarten(pid, 0)) {
                m_pid = 0; // it ended already
                fehlerText() = QStringLiteral("openbox endete, bevor er den Bildschirm verwaltete.");
                break;
            }
            if (uhr.elapsed() >= kGrenzeMs) {
                fehlerText() = QStringLiteral("openbox verwaltete den Bildschirm nach %1 s noch nicht.").arg(kGrenzeMs / 1000);
                break;
            }
            usleep(50000);
        }
        XDestroyWindow(x, probe);
    } else {
        fehlerText() = QStringLiteral("openbox ließ sich nicht starten.");
    }
    XCloseDisplay(x);
    if (m_laeuft)
        ++aktive();
}

TestFenstermanager::~TestFenstermanager()
{
    if (m_pid <= 0)
        return;
    kindBeenden(pid_t(m_pid), 10000);
    if (m_laeuft)
        --aktive();
}

bool TestFenstermanager::aktiv() { return aktive() > 0; }

bool TestFenstermanager::vorhanden() { return !programmPfad().isEmpty(); }

QString TestFenstermanager::warum() { return fehlerText(); }

TestFenstermanager::Angaben TestFenstermanager::angaben(unsigned long fenster)
{
    Angaben a;
    Verbindung v;
    if (!v.x)
        return a;
    XSizeHints hinweise{};
    long gegeben = 0;
    if (XGetWMNormalHints(v.x, fenster, &hinweise, &gegeben)) {
        if (hinweise.flags & PMinSize)
            a.kleinste = QSize(hinweise.min_width, hinweise.min_height);
        if (hinweise.flags & PMaxSize)
            a.groesste = QSize(hinweise.max_width, hinweise.max_height);
    }
    const Atom motif = XInternAtom(v.x, "_MOTIF_WM_HINTS", False);
    const QList<unsigned long> m = werte(v.x, fenster, "_MOTIF_WM_HINTS", motif);
    if (m.size() >= 3) {
        const bool funktionen = m[0] & kMwmFunktionen;
        const bool knoepfe = m[0] & kMwmKnoepfe;
        a.minimierenVerlangt = (!funktionen || verlangt(m[1], kMwmFunktionMinimieren))
                               || (!knoepfe || verlangt(m[2], kMwmKnopfMinimieren));
        a.maximierenVerlangt = (!funktionen || verlangt(m[1], kMwmFunktionMaximieren))
                               || (!knoepfe || verlangt(m[2], kMwmKnopfMaximieren));
    }
    for (unsigned long atom : werte(v.x, fenster, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM)) {
        if (char *name = XGetAtomName(v.x, atom)) {
            a.erlaubt << QString::fromLatin1(name).remove(QStringLiteral("_NET_WM_ACTION_"));
            XFree(name);
        }
    }
    const Atom wmState = XInternAtom(v.x, "WM_STATE", False);
    const QList<unsigned long> z = werte(v.x, fenster, "WM_STATE", wmState);
    if (!z.isEmpty())
        a.zustand = z[0] == IconicState ? QStringLiteral("Iconic")
                    : z[0] == NormalState ? QStringLiteral("Normal")
                                          : QStringLiteral("Withdrawn");
    return a;
}

QSize TestFenstermanager::groesseVerlangen(unsigned long fenster, QSize groesse)
{
    Verbindung v;
    if (!v.x)
        return {};
    XSelectInput(v.x, fenster, StructureNotifyMask);
    XResizeWindow(v.x, fenster, unsigned(groesse.width()), unsigned(groesse.height()));
    XSync(v.x, False);
    // The window manager answers a request it refuses too, with a
    // ConfigureNotify of its own.
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 20000) {
        XEvent e;
        if (XCheckTypedWindowEvent(v.x, fenster, ConfigureNotify, &e)) {
            XWindowAttributes a;
            return XGetWindowAttributes(v.x, fenster, &a) ? QSize(a.width, a.height) : QSize();
        }
        QTest::qWait(10);
    }
    return {};
}

bool TestFenstermanager::festAusgelegt(QWidget *fenster)
{
    const QSize groesse = fenster->size();
    if (fenster->minimumSize() != groesse || fenster->maximumSize() != groesse
        || fenster->windowHandle()->size() != groesse || angaben(fenster->winId()).zustand != QLatin1String("Normal"))
        return false;
    Verbindung v;
    XWindowAttributes a;
    return v.x && XGetWindowAttributes(v.x, fenster->winId(), &a) && QSize(a.width, a.height) == groesse;
}

QString TestFenstermanager::festerRahmen(QWidget *fenster, bool minimieren)
{
    QStringList fehlt;
    if (!QTest::qWaitFor([fenster] { return festAusgelegt(fenster); }, 10000))
        fehlt << QStringLiteral("nicht fest ausgelegt: %1x%2 (kleinste %3x%4, größte %5x%6)")
                     .arg(fenster->width())
                     .arg(fenster->height())
                     .arg(fenster->minimumWidth())
                     .arg(fenster->minimumHeight())
                     .arg(fenster->maximumWidth())
                     .arg(fenster->maximumHeight());
    const QSize groesse = fenster->size();
    const Angaben a = angaben(fenster->winId());
    if (a.kleinste != groesse || a.groesste != groesse)
        fehlt << QStringLiteral("Größe %1x%2 nicht fest (kleinste %3x%4, größte %5x%6)")
                     .arg(groesse.width())
                     .arg(groesse.height())
                     .arg(a.kleinste.width())
                     .arg(a.kleinste.height())
                     .arg(a.groesste.width())
                     .arg(a.groesste.height());
    if (a.maximierenVerlangt)
        fehlt << QStringLiteral("Maximieren verlangt");
    if (a.minimierenVerlangt != minimieren)
        fehlt << (minimieren ? QStringLiteral("kein Minimieren verlangt") : QStringLiteral("Minimieren verlangt"));
    for (const char *aktion : {"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"})
        if (a.erlaubt.contains(QLatin1String(aktion)))
            fehlt << QStringLiteral("erlaubt ") + QLatin1String(aktion);
    if (minimieren && !a.erlaubt.contains(QLatin1String("MINIMIZE")))
        fehlt << QStringLiteral("Minimieren nicht erlaubt");
    const QSize verlangt = groesse + QSize(200, 150);
    const QSize danach = groesseVerlangen(fenster->winId(), verlangt);
    if (danach != groesse)
        fehlt << QStringLiteral("auf Verlangen %1x%2 statt %3x%4")
                     .arg(danach.width())
                     .arg(danach.height())
                     .arg(groesse.width())
                     .arg(groesse.height());
    return fehlt.join(QStringLiteral("; "));
}
