// TestXvfb – starting and ending the private X server.
#include "TestXvfb.h"

#include "Kindende.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char **environ;

namespace {

// How a child ended, from its wait status.
QString standText(int stand)
{
    if (WIFSIGNALED(stand))
        return QStringLiteral("Signal %1").arg(WTERMSIG(stand));
    return QStringLiteral("Status %1").arg(WIFEXITED(stand) ? WEXITSTATUS(stand) : -1);
}

QString programmPfad() { return QStandardPaths::findExecutable(QStringLiteral("Xvfb")); }

QString &anzeige()
{
    static QString a;
    return a;
}

QString &fehlerText()
{
    static QString f;
    return f;
}

// The display number Xvfb writes to the pipe once it accepts clients; empty
// when it ended first (*fehler says how) or hung for grenzeMs (*haengt true).
QByteArray nummerLesen(int fd, pid_t pid, int grenzeMs, QString *fehler, bool *haengt)
{
    QByteArray zeile;
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int bereit = poll(&p, 1, 1000);
        if (bereit < 0 && errno != EINTR) {
            *fehler = QStringLiteral("Die Anzeige des Xvfb ließ sich nicht lesen.");
            return {};
        }
        if (bereit <= 0) {
            int stand = 0;
            if (kindAbwarten(pid, 0, &stand)) {
                *fehler = QStringLiteral("Xvfb endete, bevor er eine Anzeige nannte (%1).").arg(standText(stand));
                return {};
            }
            if (uhr.elapsed() >= grenzeMs) {
                *fehler = QStringLiteral("Xvfb nannte in %1 s keine Anzeige.").arg(grenzeMs / 1000);
                *haengt = true;
                return {};
            }
            continue;
        }
        char c = 0;
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Its end of the pipe closed: it ended, or is about to.
            int stand = 0;
            *fehler = kindAbwarten(pid, 10000, &stand)
                          ? QStringLiteral("Xvfb endete, bevor er eine Anzeige nannte (%1).").arg(standText(stand))
                          : QStringLiteral("Xvfb schloss seine Anzeige-Leitung, ohne eine Anzeige zu nennen.");
            return {};
        }
        if (c == '\n')
            return zeile;
        zeile += c;
    }
}

// One start of the server: as XvfbStarten, *haengt true when it neither
// named its display nor ended within grenzeMs (it still runs then).
XvfbLauf einmalStarten(const QString &programm, const QStringList &zusaetzlich, int grenzeMs, bool *haengt)
{
    XvfbLauf lauf;
    int rohr[2];
    if (pipe2(rohr, O_CLOEXEC) != 0) {
        lauf.fehler = QStringLiteral("Keine Leitung für die Anzeige des Xvfb: ") + QString::fromLocal8Bit(strerror(errno));
        return lauf;
    }
    // The writing end becomes the server's descriptor 3, which it names the display on.
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 3);
    QList<QByteArray> texte{programm.toLocal8Bit(), "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                         // No reset when the last client leaves: at a reset the server makes its
                         // socket anew if another server's search for a free display removed its
                         // file, and refuses connections meanwhile. A later -terminate overrides it.
                         "-noreset"};
    for (const QString &a : zusaetzlich)
        texte.append(a.toLocal8Bit());
    std::vector<char *> argumente;
    for (QByteArray &t : texte)
        argumente.push_back(t.data());
    argumente.push_back(nullptr);
    pid_t pid = 0;
    const int fehler = posix_spawn(&pid, argumente[0], &aktionen, nullptr, argumente.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    close(rohr[1]);
    if (fehler != 0) {
        close(rohr[0]);
        lauf.fehler = QStringLiteral("Xvfb ließ sich nicht starten: ") + QString::fromLocal8Bit(strerror(fehler));
        return lauf;
    }
    lauf.pid = pid;
    const QByteArray nummer = nummerLesen(rohr[0], pid, grenzeMs, &lauf.fehler, haengt);
    close(rohr[0]);
    if (!nummer.isEmpty())
        lauf.display = QStringLiteral(":") + QString::fromLatin1(nummer);
    return lauf;
}

} // namespace

XvfbLauf XvfbStarten(const QStringList &zusaetzlich, int versuchMs)
{
    const QString programm = programmPfad();
    if (programm.isEmpty()) {
        XvfbLauf lauf;
        lauf.fehler = QStringLiteral("Xvfb ist nicht installiert.");
        return lauf;
    }
    for (int versuch = 1;; ++versuch) {
        bool haengt = false;
        XvfbLauf lauf = einmalStarten(programm, zusaetzlich, versuchMs, &haengt);
        lauf.versuche = versuch;
        if (!haengt || versuch == kXvfbVersuche)
            return lauf;
        // A hung server is no slow one: the others of a busy run name theirs
        // within seconds. Another start takes another display.
        kindBeenden(pid_t(lauf.pid), 10000);
        qWarning("%s Der Server (Prozess %ld) ist beendet; Versuch %d von %d.", qPrintable(lauf.fehler), lauf.pid,
                 versuch + 1, kXvfbVersuche);
    }
}

void XvfbEnden(XvfbLauf &lauf)
{
    if (lauf.pid <= 0)
        return;
    kindBeenden(pid_t(lauf.pid), 10000);
    lauf = {};
}

// With -terminate the server also ends with its last client, so a test
// process that dies leaves none behind. A later "-screen 0" replaces the
// first one.
TestXvfb::TestXvfb()
    : m_lauf(XvfbStarten(QStringList{QStringLiteral("-terminate")}
                         + (qEnvironmentVariableIsEmpty("DELVOR_TEST_BILDSCHIRM")
                                ? QStringList()
                                : QStringList{QStringLiteral("-screen"), QStringLiteral("0"),
                                              qEnvironmentVariable("DELVOR_TEST_BILDSCHIRM")
                                                  + QStringLiteral("x24")})))
{
    if (m_lauf.display.isEmpty()) {
        fehlerText() = m_lauf.fehler;
        return;
    }
    anzeige() = m_lauf.display;
    qputenv("DISPLAY", anzeige().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
}

TestXvfb::~TestXvfb()
{
    XvfbEnden(m_lauf);
    anzeige().clear();
}

QString TestXvfb::display() { return anzeige(); }

QString TestXvfb::warum() { return fehlerText(); }

bool TestXvfb::vorhanden() { return !programmPfad().isEmpty(); }
