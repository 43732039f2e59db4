// Kindende – bounded waits for a test's child processes.
#include "Kindende.h"

#include <QElapsedTimer>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <sys/wait.h>

bool kindAbwarten(pid_t pid, int ms, int *stand)
{
    if (pid <= 0)
        return true;
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        int s = 0;
        const pid_t r = ::waitpid(pid, &s, WNOHANG);
        if (r == pid) {
            if (stand)
                *stand = s;
            return true;
        }
        // Not a child (any more): nothing to wait for.
        if (r < 0 && errno != EINTR)
            return true;
        if (uhr.elapsed() >= ms)
            return false;
        QThread::msleep(10);
    }
}

bool kindBeenden(pid_t pid, int ms, int signal)
{
    if (pid <= 0)
        return true;
    ::kill(pid, signal);
    if (kindAbwarten(pid, ms))
        return true;
    ::kill(pid, SIGKILL);
    if (kindAbwarten(pid, ms))
        return true;
    std::fprintf(stderr, "Der Kindprozess %d endet nicht.\n", int(pid));
    return false;
}
