// ImKind – a step of a test run in a child process (fork) that may take no
// longer than it is given: a step that would hang fails the test within
// that time instead of holding it up until the test run's timeout.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>

#include <cerrno>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// What arbeit returns, run in a child; nullopt when the child did not end
// within hoechstensMs (it is killed then) or did not end normally.
inline std::optional<QByteArray> imKind(const std::function<QByteArray()> &arbeit, int hoechstensMs)
{
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(rohr[0]);
        const QByteArray antwort = arbeit();
        for (qsizetype geschrieben = 0; geschrieben < antwort.size();) {
            const ssize_t n = ::write(rohr[1], antwort.constData() + geschrieben, size_t(antwort.size() - geschrieben));
            if (n <= 0)
                ::_exit(5);
            geschrieben += n;
        }
        ::_exit(0);
    }
    ::close(rohr[1]);
    if (kind < 0) {
        ::close(rohr[0]);
        return std::nullopt;
    }
    QByteArray antwort;
    bool zuEnde = false; // the child closed its end of the pipe
    QElapsedTimer uhr;
    uhr.start();
    for (qint64 rest = hoechstensMs; !zuEnde && rest > 0; rest = hoechstensMs - uhr.elapsed()) {
        pollfd warten{rohr[0], POLLIN, 0};
        if (::poll(&warten, 1, int(rest)) <= 0)
            continue;
        char puffer[4096];
        const ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
        if (n > 0)
            antwort.append(puffer, n);
        else if (n == 0 || errno != EINTR)
            zuEnde = true;
    }
    ::close(rohr[0]);
    if (!zuEnde)
        ::kill(kind, SIGKILL);
    int status = 0;
    ::waitpid(kind, &status, 0);
    if (!zuEnde || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return antwort;
}
