// TestXvfb – starting and ending the private X server.
#include "TestXvfb.h"

#include <QByteArray>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

TestXvfb::TestXvfb()
{
    const QString programm = programmPfad();
    if (programm.isEmpty())
        return;
    int rohr[2];
    if (pipe2(rohr, O_CLOEXEC) != 0)
        return;
    // The writing end becomes the server's descriptor 3, which it names the display on.
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 3);
    const QByteArray pfad = programm.toLocal8Bit();
    char *argumente[] = {const_cast<char *>(pfad.constData()), const_cast<char *>("-displayfd"), const_cast<char *>("3"),
                         const_cast<char *>("-screen"), const_cast<char *>("0"), const_cast<char *>("800x600x24"),
                         const_cast<char *>("-nolisten"), const_cast<char *>("tcp"), const_cast<char *>("-terminate"),
                         nullptr};
    pid_t pid = 0;
    const int fehler = posix_spawn(&pid, argumente[0], &aktionen, nullptr, argumente, environ);
    posix_spawn_file_actions_destroy(&aktionen);
    close(rohr[1]);
    if (fehler != 0) {
        close(rohr[0]);
        return;
    }
    m_pid = pid;
    const QByteArray nummer = nummerLesen(rohr[0]);
    close(rohr[0]);
    if (nummer.isEmpty())
        return;
    anzeige() = QStringLiteral(":") + QString::fromLatin1(nummer);
    qputenv("DISPLAY", anzeige().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
}

TestXvfb::~TestXvfb()
{
    if (m_pid <= 0)
        return;
    kill(pid_t(m_pid), SIGTERM);
    waitpid(pid_t(m_pid), nullptr, 0);
    anzeige().clear();
}

QString TestXvfb::display() { return anzeige(); }

bool TestXvfb::vorhanden() { return !programmPfad().isEmpty(); }
