// TestFenstermanager – openbox on a test's X server.
#include "TestFenstermanager.h"

#include "TestUmgebung.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int &aktive()
{
    static int n = 0;
    return n;
}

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

} // namespace

TestFenstermanager::TestFenstermanager(const QString &anzeige)
    : m_heim(TestTemporaerBasis() + QStringLiteral("/openbox-XXXXXX"))
{
    const QString programm = programmPfad();
    if (anzeige.isEmpty() || programm.isEmpty())
        return;
    Display *x = XOpenDisplay(anzeige.toLatin1().constData());
    if (!x)
        return;
    const QByteArray pfad = programm.toLocal8Bit();
    const QByteArray display = anzeige.toLatin1();
    const QByteArray heim = QFile::encodeName(m_heim.path());
    const QByteArray cache = QFile::encodeName(m_heim.path() + QStringLiteral("/.cache"));
    const QByteArray config = QFile::encodeName(m_heim.path() + QStringLiteral("/.config"));
    const pid_t pid = fork();
    if (pid == 0) {
        // It goes with the test process, which may be ended before its objects.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        setenv("DISPLAY", display.constData(), 1);
        setenv("HOME", heim.constData(), 1);
        setenv("XDG_CACHE_HOME", cache.constData(), 1);
        setenv("XDG_CONFIG_HOME", config.constData(), 1);
        execl(pfad.constData(), pfad.constData(), "--sm-disable", static_cast<char *>(nullptr));
        _exit(127);
    }
    if (pid > 0) {
        m_pid = pid;
        QElapsedTimer uhr;
        uhr.start();
        while (!(m_laeuft = verwaltet(x)) && uhr.elapsed() < 10000) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                m_pid = 0; // it ended already
                break;
            }
            usleep(50000);
        }
    }
    XCloseDisplay(x);
    if (m_laeuft)
        ++aktive();
}

TestFenstermanager::~TestFenstermanager()
{
    if (m_pid <= 0)
        return;
    kill(pid_t(m_pid), SIGTERM);
    waitpid(pid_t(m_pid), nullptr, 0);
    if (m_laeuft)
        --aktive();
}

bool TestFenstermanager::aktiv() { return aktive() > 0; }

bool TestFenstermanager::vorhanden() { return !programmPfad().isEmpty(); }
