// TestXvfb – starting and ending the private X server.
#include "TestXvfb.h"

#include <QByteArray>
#include <QList>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char **environ;

namespace {

QString programmPfad() { return QStandardPaths::findExecutable(QStringLiteral("Xvfb")); }

QString &anzeige()
{
    static QString a;
    return a;
}

// The display number Xvfb writes to the pipe once it accepts clients.
QByteArray nummerLesen(int fd)
{
    QByteArray zeile;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0)
            return {};
        char c = 0;
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        if (c == '\n')
            return zeile;
        zeile += c;
    }
}

} // namespace

XvfbLauf XvfbStarten(const QStringList &zusaetzlich)
{
    XvfbLauf lauf;
    const QString programm = programmPfad();
    if (programm.isEmpty())
        return lauf;
    int rohr[2];
    if (pipe2(rohr, O_CLOEXEC) != 0)
        return lauf;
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
        return lauf;
    }
    lauf.pid = pid;
    const QByteArray nummer = nummerLesen(rohr[0]);
    close(rohr[0]);
    if (!nummer.isEmpty())
        lauf.display = QStringLiteral(":") + QString::fromLatin1(nummer);
    return lauf;
}

void XvfbEnden(XvfbLauf &lauf)
{
    if (lauf.pid <= 0)
        return;
    kill(pid_t(lauf.pid), SIGTERM);
    waitpid(pid_t(lauf.pid), nullptr, 0);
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
    if (m_lauf.display.isEmpty())
        return;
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

bool TestXvfb::vorhanden() { return !programmPfad().isEmpty(); }
