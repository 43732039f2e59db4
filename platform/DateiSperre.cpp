// DateiSperre – an advisory lock (flock) on a lock file. The kernel drops the
// lock of a process that dies, so no lock is ever stale, and nothing is
// written or synced to take it. The file a killed holder leaves is taken over
// by the next holder of the same user; another user cannot open it.
#include "DateiSperre.h"

#include "TextDatei.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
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
            // A lock file there that this user may not open stays so however
            // long the wait: another user's holder, or a run of that user
            // that was killed and left it. The user learns whose it is.
            struct stat da {};
            if (fehler == EACCES && ::lstat(m_pfad.constData(), &da) == 0 && S_ISREG(da.st_mode)) {
                m_stand = Stand::Verwehrt;
                m_besitzer = da.st_uid;
                return;
            }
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

namespace {

// The login name of uid; "" when the system knows none.
QString benutzerName(uid_t uid)
{
    struct passwd eintrag {};
    struct passwd *gefunden = nullptr;
    char puffer[4096];
    if (::getpwuid_r(uid, &eintrag, puffer, sizeof puffer, &gefunden) != 0 || !gefunden)
        return QString();
    return QString::fromLocal8Bit(gefunden->pw_name);
}

} // namespace

QString DateiSperre::grund() const
{
    const QString datei = QStringLiteral("die Sperrdatei '") + m_name + u'\'';
    switch (m_stand) {
    case Stand::NichtAnlegbar:
        return datei + QStringLiteral(" kann nicht angelegt werden: ") + TextDatei::fehlerGrund(m_fehler);
    case Stand::Verwehrt:
        if (m_besitzer != ::geteuid()) {
            const QString name = benutzerName(m_besitzer);
            return datei + QStringLiteral(" gehört ")
                   + (name.isEmpty() ? QStringLiteral("dem Benutzer Nr. %1").arg(m_besitzer)
                                     : QStringLiteral("dem Benutzer '") + name + u'\'')
                   + QStringLiteral(" und kann nicht geöffnet werden");
        }
        return datei + QStringLiteral(" kann nicht geöffnet werden: ") + TextDatei::fehlerGrund(EACCES);
    case Stand::Gehalten:
    case Stand::Belegt:
        break;
    }
    return QString();
}
