// DateiSperre – an advisory lock (flock) on a lock file. The kernel drops the
// lock of a process that dies, so no lock is ever stale, and nothing is
// written or synced to take it.
#include "DateiSperre.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

DateiSperre::DateiSperre(const QString &pfad, int warteMs) : m_pfad(QFile::encodeName(pfad))
{
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        const int fd = ::open(m_pfad.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before removes the file as it lets go: the lock
            // counts only on the file the name still names.
            struct stat offen {};
            struct stat benannt {};
            if (::fstat(fd, &offen) == 0 && ::stat(m_pfad.constData(), &benannt) == 0 && offen.st_dev == benannt.st_dev
                && offen.st_ino == benannt.st_ino) {
                m_fd = fd;
                return;
            }
            ::close(fd);
            continue;
        }
        const bool belegt = errno == EWOULDBLOCK;
        ::close(fd);
        if (!belegt || uhr.elapsed() >= warteMs)
            return;
        QThread::msleep(5);
    }
}

DateiSperre::~DateiSperre()
{
    if (m_fd < 0)
        return;
    ::unlink(m_pfad.constData());
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
}
