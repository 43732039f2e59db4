// DateiSperre – an advisory lock (flock, on a descriptor opened for reading
// and writing, so it holds where flock is carried out as a record lock, as
// on NFS) on a lock file. The kernel drops the lock of a process that dies,
// and nothing is written or synced to take it.
// The file a killed holder leaves is taken over by the next holder of the
// same user. Another user may only read it: a shared lock tried on it tells
// a live holder (wait) from a killed one (refuse, naming the owner).
#include "DateiSperre.h"

#include "TextDatei.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Passes a wait goes round again at once, without waiting its time, because
// the file changed hands right then. Each such pass follows another
// program's step, so a wait that meets this many meets programs that never
// let the file be: beyond them the wait's end counts (DateiSperre), or the
// writer goes on without the lock (DateiRiegel).
constexpr int kSofortMax = 1000;

// Counts the passes of one wait that go round again at once.
class SofortZaehler
{
public:
    // Counts one more such pass; false once there were more than kSofortMax.
    bool nochErlaubt() { return ++m_durchgaenge <= kSofortMax; }

private:
    int m_durchgaenge = 0;
};

// A wait in the kernel's queue of a lock (flock, F_OFD_SETLKW) is woken
// every kTaktMs by a signal to the waiting thread alone, so the waiter can
// look whether the holder it waits for still keeps the lock; between the
// wake-ups it waits where the kernel hands the lock on, never polling.
constexpr long kTaktMs = 100;

// The signal of the wake-ups: a real-time signal no other part of the
// programs uses. Its handler does nothing, and it is installed without
// SA_RESTART, so a blocked lock call returns EINTR.
int wecksignal() { return SIGRTMAX - 3; }

void weckHandler(int) {}

// Wakes the thread that makes it every kTaktMs while it lives. Where no timer
// can be had, ok() is false and the caller waits by trying.
class Wecker
{
public:
    Wecker()
    {
        static std::once_flag eingerichtet;
        std::call_once(eingerichtet, [] {
            struct sigaction sa {};
            sa.sa_handler = weckHandler;
            sigemptyset(&sa.sa_mask);
            sa.sa_flags = 0;
            ::sigaction(wecksignal(), &sa, nullptr);
        });
        sigset_t nur;
        sigemptyset(&nur);
        sigaddset(&nur, wecksignal());
        ::pthread_sigmask(SIG_UNBLOCK, &nur, &m_maske);
        struct sigevent ereignis {};
        ereignis.sigev_notify = SIGEV_THREAD_ID;
        ereignis.sigev_signo = wecksignal();
        ereignis._sigev_un._tid = ::gettid(); // sigev_notify_thread_id, which this glibc does not name
        if (::timer_create(CLOCK_MONOTONIC, &ereignis, &m_timer) != 0)
            return;
        struct itimerspec takt {};
        takt.it_value.tv_nsec = takt.it_interval.tv_nsec = kTaktMs * 1000000;
        if (::timer_settime(m_timer, 0, &takt, nullptr) != 0) {
            ::timer_delete(m_timer);
            return;
        }
        m_ok = true;
    }

    ~Wecker()
    {
        if (m_ok)
            ::timer_delete(m_timer);
        // A wake-up already sent must not break a later call of this thread
        // with EINTR: it is taken here, then the mask is as it was.
        sigset_t nur;
        sigemptyset(&nur);
        sigaddset(&nur, wecksignal());
        ::pthread_sigmask(SIG_BLOCK, &nur, nullptr);
        const struct timespec sofort {};
        while (::sigtimedwait(&nur, nullptr, &sofort) > 0) {
        }
        ::pthread_sigmask(SIG_SETMASK, &m_maske, nullptr);
    }

    Wecker(const Wecker &) = delete;
    Wecker &operator=(const Wecker &) = delete;

    bool ok() const { return m_ok; }

private:
    timer_t m_timer {};
    sigset_t m_maske {};
    bool m_ok = false;
};

DateiSperre::Stoerung &stoerung()
{
    static DateiSperre::Stoerung s;
    return s;
}

DateiSperre::Stoerung &sperrStoerung()
{
    static DateiSperre::Stoerung s;
    return s;
}

// The lock file opened (created when missing); -1 with errno set otherwise.
// A link is never followed; what is no file (a FIFO, a device) is refused
// without waiting, and never taken for the lock, which would remove it.
int oeffnen(const QString &name)
{
    if (stoerung())
        if (const int e = stoerung()(name)) {
            errno = e;
            return -1;
        }
    int fehler = 0;
    const int fd = TextDatei::oeffnen(name, O_RDWR | O_CREAT | O_NOFOLLOW, &fehler, 0600);
    if (fd < 0)
        errno = fehler;
    return fd;
}

// The exclusive lock on the opened lock file, without waiting; 0 or errno.
int sperren(int fd, const QString &name)
{
    if (sperrStoerung())
        if (const int e = sperrStoerung()(name))
            return e;
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

// The same file as the path names now.
bool selbeDatei(int fd, const QByteArray &pfad)
{
    struct stat offen {};
    struct stat benannt {};
    return ::fstat(fd, &offen) == 0 && ::stat(pfad.constData(), &benannt) == 0 && offen.st_dev == benannt.st_dev
           && offen.st_ino == benannt.st_ino;
}

// What a wait in the queue ended with besides 0 and an errno: the name names
// another file now (wait on that one), or one holder kept the lock for the
// whole bound.
constexpr int kErsetzt = -1;
constexpr int kFestgehalten = -2;

// Waits in the kernel's queue for a lock on fd, the file that name named
// when it was opened. At each wake-up it asks halter() who holds the lock
// now; the bound counts from the last change seen, so writers that hand the
// lock on among themselves, however many and however slow, never reach it.
// warten() blocks for the lock, versuchen() tries it once (where no wake-ups
// are to be had); both give 0, EAGAIN while another holds it, EINTR, or the
// errno of the failure. Gives 0 when held, kErsetzt, kFestgehalten, or that
// errno.
template<typename Halter, typename WerHaelt, typename Warten, typename Versuchen>
int inDerSchlange(int fd, const QByteArray &name, int warteMs, Wecker &wecker, QElapsedTimer &seitWechsel,
                  Halter &zuletzt, WerHaelt halter, Warten warten, Versuchen versuchen)
{
    for (;;) {
        const Halter jetzt = halter();
        if (jetzt != zuletzt) {
            zuletzt = jetzt;
            seitWechsel.restart();
        }
        if (!selbeDatei(fd, name))
            return kErsetzt;
        if (seitWechsel.elapsed() >= warteMs)
            return kFestgehalten;
        int fehler = 0;
        if (wecker.ok()) {
            fehler = warten();
        } else {
            // No wake-ups to be had: the lock is tried in steps instead.
            QThread::msleep(5);
            fehler = versuchen();
        }
        if (fehler != EAGAIN && fehler != EINTR)
            return fehler;
    }
}

// What another user's lock file shows to a shared lock tried on it.
enum class Fremd {
    Gehalten,   // a holder has it: it lets go and removes the file
    Frei,       // nobody holds it: a killed run left it, and it stays
    Weg,        // the holder let go just now: the name is free again
    Unbekannt   // it cannot be read: it is being taken right now, or an
                // older run made it unreadable for others
};

// The holder locks exclusively on a descriptor opened for writing, so a
// shared lock on one opened for reading meets it (also where the lock is
// carried out as a record lock, as on NFS). The test lock is let go at once.
Fremd fremdePruefen(const QByteArray &pfad)
{
    const int fd = ::open(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Fremd::Weg : Fremd::Unbekannt;
    Fremd antwort = Fremd::Unbekannt;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
        // A holder removes the file before it lets go: a free file that the
        // name still names has none.
        antwort = selbeDatei(fd, pfad) ? Fremd::Frei : Fremd::Weg;
    else if (errno == EWOULDBLOCK)
        antwort = Fremd::Gehalten;
    ::close(fd);
    return antwort;
}

// A file by its device and number.
struct Datei {
    dev_t geraet = 0;
    ino_t nummer = 0;
    bool operator==(const Datei &) const = default;
};

// Waits in the kernel's queue for the lock on the opened lock file fd. Each
// holder makes a lock file of its own and removes it as it lets go, so a
// waiter that finds another file under the name goes on with that one, and
// the bound counts from the last new file seen. As inDerSchlange.
int sperreAbwarten(int fd, const QByteArray &pfad, int warteMs, Wecker &wecker, QElapsedTimer &seitWechsel,
                   Datei &zuletzt)
{
    const auto flockFehler = [](int antwort) { return antwort == 0 ? 0 : errno; };
    return inDerSchlange(
        fd, pfad, warteMs, wecker, seitWechsel, zuletzt,
        [fd, &zuletzt] {
            struct stat offen {};
            return ::fstat(fd, &offen) == 0 ? Datei {offen.st_dev, offen.st_ino} : zuletzt;
        },
        [&] { return flockFehler(::flock(fd, LOCK_EX)); }, [&] { return flockFehler(::flock(fd, LOCK_EX | LOCK_NB)); });
}

} // namespace

void DateiSperre::setStoerung(Stoerung s) { stoerung() = std::move(s); }
void DateiSperre::setSperrStoerung(Stoerung s) { sperrStoerung() = std::move(s); }

DateiSperre::DateiSperre(const QString &pfad, int warteMs) : m_name(pfad), m_pfad(QFile::encodeName(pfad))
{
    QElapsedTimer uhr;
    uhr.start();
    SofortZaehler sofort;
    bool unlesbar = false; // another user's file that could not be read at the last try
    // A wait in the queue ends when one holder, one lock file, kept the lock
    // for warteMs: each holder makes its own.
    QElapsedTimer seitWechsel;
    seitWechsel.start();
    Datei zuletzt;
    std::optional<Wecker> wecker; // made at the first wait in the queue
    for (;;) {
        const int fd = oeffnen(m_name);
        int fehler = 0;
        bool gewechselt = false; // the file changed hands right then: tried again at once
        unlesbar = false;
        if (fd < 0) {
            fehler = errno;
            struct stat da {};
            if (fehler == EACCES && ::lstat(m_pfad.constData(), &da) == 0 && S_ISREG(da.st_mode)) {
                m_besitzer = da.st_uid;
                // This user's own file without rights: no wait opens it.
                if (da.st_uid == ::geteuid()) {
                    m_stand = Stand::Verwehrt;
                    return;
                }
                fehler = 0;
                switch (fremdePruefen(m_pfad)) {
                case Fremd::Frei:
                    m_stand = Stand::Verwehrt;
                    return;
                case Fremd::Weg:
                    gewechselt = true;
                    break;
                case Fremd::Unbekannt:
                    unlesbar = true;
                    break;
                case Fremd::Gehalten:
                    break;
                }
            }
        } else {
            fehler = sperren(fd, m_name);
            if (fehler == EWOULDBLOCK && warteMs > 0) {
                if (!wecker)
                    wecker.emplace();
                fehler = sperreAbwarten(fd, m_pfad, warteMs, *wecker, seitWechsel, zuletzt);
                if (fehler == kFestgehalten) {
                    ::close(fd);
                    return;
                }
            }
            if (fehler == 0) {
                // The holder before removes the file as it lets go: the lock
                // counts only on the file the name still names.
                if (selbeDatei(fd, m_pfad)) {
                    // Made for this user alone and readable for others only
                    // now that it is held: another user never finds a free
                    // file that is about to be held. Rights this user may not
                    // change stay.
                    (void)!::fchmod(fd, 0644);
                    m_fd = fd;
                    m_stand = Stand::Gehalten;
                    return;
                }
                gewechselt = true;
            } else if (fehler == kErsetzt) {
                gewechselt = true;
                fehler = 0;
            } else if (fehler == EWOULDBLOCK) {
                fehler = 0;
            }
            ::close(fd);
        }
        if (fehler != 0) {
            m_stand = Stand::NichtAnlegbar;
            m_fehler = fehler;
            return;
        }
        if (gewechselt && sofort.nochErlaubt())
            continue;
        if (uhr.elapsed() >= warteMs) {
            // Unreadable for the whole wait: whose it is is all this user can learn.
            if (unlesbar)
                m_stand = Stand::Verwehrt;
            return;
        }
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
        // A link is never followed (O_NOFOLLOW), whatever it leads to.
        if (struct stat st{}; ::lstat(m_pfad.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            return datei + QStringLiteral(" kann nicht benutzt werden: an ihrer Stelle steht eine Verknüpfung");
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

namespace {

DateiRiegel::Stoerung &riegelStoerung()
{
    static DateiRiegel::Stoerung s;
    return s;
}

DateiRiegel::Melder &melder()
{
    static DateiRiegel::Melder m;
    return m;
}

// The lock proper covers the file up to kMarkeAb, where a file never
// reaches. Above it each holder puts a read lock of one byte at an offset of
// its own, its mark, while it holds: a waiter that finds another mark than
// at its last look knows the lock changed hands meanwhile. A lock on the
// whole file (another program's, or one without marks) shows as one holder.
constexpr off_t kMarkeAb = off_t(1) << 62;

struct flock bereich(short art, off_t start, off_t laenge)
{
    struct flock b {};
    b.l_type = art;
    b.l_whence = SEEK_SET;
    b.l_start = start;
    b.l_len = laenge;
    return b;
}

// The exclusive record lock, held by the open file description (not the
// process), so closing another descriptor of the file keeps it; tried
// without waiting. 0, or the errno of the failure (EAGAIN: held elsewhere).
int riegelSetzen(int fd, const QString &pfad)
{
    if (riegelStoerung())
        if (const int e = riegelStoerung()(pfad))
            return e;
    struct flock sperre = bereich(F_WRLCK, 0, kMarkeAb);
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &sperre) == 0)
            return 0;
        if (errno != EINTR)
            return errno == EACCES ? EAGAIN : errno;
    }
}

// Puts this holder's mark: the process and a count of its holds, so no two
// holds in a row show the same. A file system that refuses it leaves the
// hold without a mark; its waiters then see one holder.
void markeSetzen(int fd)
{
    static std::atomic<quint32> halte {0};
    const off_t eigene = (off_t(::getpid()) << 20) | off_t(halte.fetch_add(1) & 0xFFFFF);
    struct flock marke = bereich(F_RDLCK, kMarkeAb + eigene, 1);
    (void)::fcntl(fd, F_OFD_SETLK, &marke);
}

// Who holds the lock now, as far as the marks tell: the mark, a lock on the
// whole file, or none.
struct Halter {
    short art = -1;
    off_t start = 0;
    off_t laenge = 0;
    bool operator==(const Halter &) const = default;
};

Halter halterJetzt(int fd)
{
    struct flock frage = bereich(F_WRLCK, kMarkeAb, 0);
    if (::fcntl(fd, F_OFD_GETLK, &frage) != 0)
        return Halter {};
    if (frage.l_type == F_UNLCK)
        return Halter {F_UNLCK, 0, 0};
    return Halter {frage.l_type, frage.l_start, frage.l_len};
}

// Waits in the kernel's queue for the lock on fd; a change of holder shows
// in the marks. As inDerSchlange.
int riegelAbwarten(int fd, const QByteArray &name, int warteMs, Wecker &wecker, QElapsedTimer &seitWechsel,
                   Halter &zuletzt, const QString &pfad)
{
    return inDerSchlange(
        fd, name, warteMs, wecker, seitWechsel, zuletzt, [fd] { return halterJetzt(fd); },
        [fd] {
            struct flock sperre = bereich(F_WRLCK, 0, kMarkeAb);
            return ::fcntl(fd, F_OFD_SETLKW, &sperre) == 0 ? 0 : errno == EACCES ? EAGAIN : errno;
        },
        [fd, &pfad] { return riegelSetzen(fd, pfad); });
}

} // namespace

void DateiRiegel::setStoerung(Stoerung s) { riegelStoerung() = std::move(s); }
void DateiRiegel::setMelder(Melder m) { melder() = std::move(m); }

DateiRiegel::DateiRiegel(const QString &pfad, int warteMs, Fehlt fehlt, int genanntMs)
    : m_name(pfad), m_warteMs(qMax(0, warteMs)), m_genanntMs(genanntMs < 0 ? m_warteMs : genanntMs)
{
    const QByteArray name = QFile::encodeName(pfad);
    // A pass that goes round again at once does so because another writer
    // made, replaced or linked the file meanwhile; writers that keep doing
    // so end the wait without the lock. True to go round again; false once
    // there were too many, with that reason noted.
    SofortZaehler sofort;
    const auto sofortNochmalOderAufgeben = [&] {
        if (sofort.nochErlaubt())
            return true;
        m_fehler = EBUSY;
        return false;
    };
    // The wait's bound counts from the last change of holder seen.
    QElapsedTimer seitWechsel;
    seitWechsel.start();
    Halter zuletzt;
    std::optional<Wecker> wecker; // made at the first wait
    for (;;) {
        // Opened for writing, which the lock needs; appending, so a file that
        // takes appends only is locked too. Opening writes nothing.
        int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        QByteArray angelegt;
        if (fd < 0 && errno == ENOENT && fehlt == Fehlt::Anlegen) {
            // Made as any new file of the programs; whoever makes it first,
            // all writers lock the same one. A link to a missing file is
            // followed to its end and the file made there, which the link
            // then names; where that cannot be, the reason ends the wait.
            int fehler = 0;
            const QByteArray ziel = QFile::encodeName(TextDatei::schreibZiel(pfad, &fehler));
            if (fehler != 0) {
                m_fehler = fehler;
                return;
            }
            fd = ::open(ziel.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST) {
                if (sofortNochmalOderAufgeben())
                    continue;
                return;
            }
            if (fd >= 0)
                angelegt = ziel;
        }
        if (fd < 0) {
            m_fehler = errno == ENOENT ? 0 : errno;
            return;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return;
        }
        int fehler = riegelSetzen(fd, pfad);
        if (fehler == EAGAIN && m_warteMs > 0) {
            if (!wecker)
                wecker.emplace();
            fehler = riegelAbwarten(fd, name, m_warteMs, *wecker, seitWechsel, zuletzt, pfad);
        }
        if (fehler == 0) {
            if (selbeDatei(fd, name)) {
                markeSetzen(fd);
                m_fd = fd;
                m_angelegt = angelegt;
                m_stand = Stand::Gehalten;
                return;
            }
            fehler = kErsetzt;
        }
        ::close(fd);
        if (fehler == kErsetzt) {
            // Another writer put a new file in place: that is the one to
            // lock, and its writer counts as a change of holder.
            seitWechsel.restart();
            if (sofortNochmalOderAufgeben())
                continue;
            return;
        }
        if (fehler == EAGAIN || fehler == kFestgehalten) {
            m_stand = Stand::Belegt;
            return;
        }
        m_fehler = fehler;
        return;
    }
}

DateiRiegel::~DateiRiegel()
{
    if (m_fd < 0)
        return;
    // A file made for the lock that no writer filled goes again: the lock
    // leaves nothing where there was nothing (a link it was made for stays).
    struct stat st {};
    if (!m_angelegt.isEmpty() && ::fstat(m_fd, &st) == 0 && st.st_size == 0 && selbeDatei(m_fd, m_angelegt))
        ::unlink(m_angelegt.constData());
    ::close(m_fd);
}

QString DateiRiegel::grund() const
{
    const QString datei = QStringLiteral("die Datei '") + m_name + QStringLiteral("' lässt sich nicht sperren: ");
    if (m_stand == Stand::Belegt) {
        if (m_genanntMs == 0)
            return datei + QStringLiteral("ein anderes Programm hält ihre Sperre");
        const QString dauer = m_genanntMs % 1000 != 0 ? QStringLiteral("%1 ms").arg(m_genanntMs)
                              : m_genanntMs == 1000   ? QStringLiteral("1 Sekunde")
                                                      : QStringLiteral("%1 Sekunden").arg(m_genanntMs / 1000);
        return datei + QStringLiteral("ein anderes Programm gibt ihre Sperre ") + dauer
               + QStringLiteral(" lang nicht frei");
    }
    if (m_stand != Stand::Ohne || m_fehler == 0)
        return QString();
    const bool keineSperren = m_fehler == ENOLCK || m_fehler == EOPNOTSUPP || m_fehler == EINVAL || m_fehler == ENOSYS;
    return datei
           + (keineSperren         ? QStringLiteral("ihr Dateisystem führt keine Sperren")
              : m_fehler == EBUSY ? QStringLiteral("andere Programme ersetzen sie in einem fort")
                                  : TextDatei::fehlerGrund(m_fehler));
}

void DateiRiegel::ohneMelden() const { melden(QStringLiteral("Schreiben ohne Sperre, denn ")); }

void DateiRiegel::belegtMelden() const
{
    if (m_stand == Stand::Belegt)
        melden(QStringLiteral("Nicht geschrieben, denn "));
}

void DateiRiegel::melden(const QString &vorne) const
{
    thread_local bool meldet = false;
    const QString g = grund();
    if (g.isEmpty() || !melder() || meldet)
        return;
    meldet = true;
    const auto zurueck = qScopeGuard([] { meldet = false; });
    melder()(vorne + g + u'.');
}
