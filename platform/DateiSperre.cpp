// DateiSperre – an advisory lock (flock) on a lock file. The kernel drops the
// lock of a process that dies, so no lock is ever stale, and nothing is
// written or synced to take it.
#include "DateiSperre.h"

#include "TextDatei.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

DateiSperre::Stoerung &stoerung()
{
    static DateiSperre::Stoerung s;
    return s;
}

// The lock file opened (created when missing); -1 with errno set otherwise.
int oeffnen(const QString &name, const QByteArray &pfad)
{
    if (stoerung())
        if (const int e = stoerung()(name)) {
            errno = e;
            return -1;
        }
    return ::open(pfad.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

} // namespace

void DateiSperre::setStoerung(Stoerung s) { stoerung() = std::move(s); }

DateiSperre::DateiSperre(const QString &pfad, int warteMs) : m_name(pfad), m_pfad(QFile::encodeName(pfad))
{
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        const int fd = oeffnen(m_name, m_pfad);
        int fehler = 0;
        if (fd < 0) {
            fehler = errno;
            // A lock file there that this user may not open is another
            // user's, who holds it: a holder removes it as it lets go.
            struct stat da {};
            if (fehler == EACCES && ::lstat(m_pfad.constData(), &da) == 0 && S_ISREG(da.st_mode))
                fehler = 0;
        } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before removes the file as it lets go: the lock
            // counts only on the file the name still names.
            struct stat offen {};
            struct stat benannt {};
            if (::fstat(fd, &offen) == 0 && ::stat(m_pfad.constData(), &benannt) == 0 && offen.st_dev == benannt.st_dev
                && offen.st_ino == benannt.st_ino) {
                m_fd = fd;
                m_stand = Stand::Gehalten;
                return;
            }
            ::close(fd);
            continue;
        } else {
            fehler = errno == EWOULDBLOCK ? 0 : errno;
            ::close(fd);
        }
        if (fehler != 0) {
            m_stand = Stand::NichtAnlegbar;
            m_fehler = fehler;
            return;
        }
        if (uhr.elapsed() >= warteMs)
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

QString DateiSperre::grund() const
{
    if (m_stand != Stand::NichtAnlegbar)
        return QString();
    return QStringLiteral("die Sperrdatei '") + m_name + QStringLiteral("' kann nicht angelegt werden: ")
           + TextDatei::fehlerGrund(m_fehler);
}
