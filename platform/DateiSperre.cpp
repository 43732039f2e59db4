// DateiSperre – an advisory lock (flock, on a descriptor opened for reading
// and writing, so it holds where flock is carried out as a record lock, as
// on NFS) on a lock file. The kernel drops the lock of a process that dies,
// and nothing is written or synced to take it. Its holder marks itself on
// the file as a riegel's holder does, so waiters see the lock change hands
// also where one file stays (a killed holder's).
// The file a killed holder leaves is taken over by the next holder of the
// same user. Another user may only read it: a shared lock tried on it tells
// a live holder (wait) from a killed one (refuse, naming the owner).
#include "DateiSperre.h"

#include "TextDatei.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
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
// the file changed hands right then, one after another without finding the
// lock held by anybody: programs that put new files in its place without
// pause and never take the lock. This many end the wait without the lock.
// Writers that take the lock are found holding it between their files, so
// however many hand it on, they never come near this.
constexpr int kSofortMax = 1000;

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

// The wake-ups of the thread that makes it, for the blocking calls it runs
// through waehrend() and for them alone: no other call of the wait (an open
// that a network folder lets wait) is ever broken by one. Where no timer can
// be had, ok() is false and the caller waits by trying.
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
        sigemptyset(&m_nur);
        sigaddset(&m_nur, wecksignal());
        // Blocked but while a blocking call runs.
        ::pthread_sigmask(SIG_BLOCK, &m_nur, &m_maske);
        struct sigevent ereignis {};
        ereignis.sigev_notify = SIGEV_THREAD_ID;
        ereignis.sigev_signo = wecksignal();
        ereignis._sigev_un._tid = ::gettid(); // sigev_notify_thread_id, which this glibc does not name
        m_ok = ::timer_create(CLOCK_MONOTONIC, &ereignis, &m_timer) == 0;
    }

    ~Wecker()
    {
        if (m_ok)
            ::timer_delete(m_timer);
        // A wake-up that came after its call must not break a later call of
        // this thread with EINTR: it is taken here, then the mask is as it was.
        const struct timespec sofort {};
        while (::sigtimedwait(&m_nur, nullptr, &sofort) > 0) {
        }
        ::pthread_sigmask(SIG_SETMASK, &m_maske, nullptr);
    }

    Wecker(const Wecker &) = delete;
    Wecker &operator=(const Wecker &) = delete;

    bool ok() const { return m_ok; }

    // Runs the blocking call, which a wake-up ends with EINTR every kTaktMs.
    template<typename Blockierend>
    int waehrend(Blockierend blockierend)
    {
        stellen(kTaktMs);
        ::pthread_sigmask(SIG_UNBLOCK, &m_nur, nullptr);
        const int antwort = blockierend();
        ::pthread_sigmask(SIG_BLOCK, &m_nur, nullptr);
        stellen(0);
        return antwort;
    }

private:
    void stellen(long ms)
    {
        struct itimerspec takt {};
        takt.it_value.tv_nsec = takt.it_interval.tv_nsec = ms * 1000000;
        ::timer_settime(m_timer, 0, &takt, nullptr);
    }

    timer_t m_timer {};
    sigset_t m_nur {};
    sigset_t m_maske {};
    bool m_ok = false;
};

// The lock proper covers the file up to kMarkeAb, where a file never
// reaches. Above it each holder marks itself with a lock that reaches to an
// offset of its own, its mark, while it holds: a riegel's lock proper goes
// on up to it, a lock file's holder puts a lock of one byte there. A waiter
// that finds another mark than at its last look knows the lock changed
// hands meanwhile.
constexpr off_t kMarkeAb = off_t(1) << 62;

// A mark above kMarkeAb: the place (machine and process namespace) the
// holder runs in, its process, and the number of its hold. The kernel tells
// no process of a record lock of an open file description (l_pid -1), so
// the mark names it; a waiter of the same place may look at that process.
constexpr int kHaltBits = 20;
constexpr int kPidBits = 22; // the largest pid_max Linux allows
constexpr int kOrtBits = 19; // so that a riegel's length, mark + 1, is an offset
constexpr off_t kHaltMaske = (off_t(1) << kHaltBits) - 1;
constexpr off_t kPidMaske = (off_t(1) << kPidBits) - 1;
constexpr off_t kOrtMaske = (off_t(1) << kOrtBits) - 1;
static_assert(kHaltBits + kPidBits + kOrtBits < 62);

// A small file of the system (/proc), whole up to 4 KiB; "" where it cannot be read.
QByteArray systemDatei(const char *pfad)
{
    QByteArray inhalt(4096, '\0');
    const int fd = ::open(pfad, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    const ssize_t n = ::read(fd, inhalt.data(), inhalt.size());
    ::close(fd);
    inhalt.truncate(qMax<ssize_t>(0, n));
    return inhalt;
}

// This process's place: this boot of this machine and its pid namespace,
// never 0. Processes of other machines (a network folder) and other pid
// namespaces have another with all likelihood.
off_t ortJetzt()
{
    static const off_t ort = [] {
        char ns[64] = {};
        const ssize_t n = ::readlink("/proc/self/ns/pid", ns, sizeof ns - 1);
        const QByteArray kennung = systemDatei("/proc/sys/kernel/random/boot_id").trimmed() + '|' + QByteArray(ns, qMax<ssize_t>(0, n));
        // FNV-1a: the same in every program of the place, whatever its Qt.
        quint64 streu = 14695981039346656037ULL;
        for (const char c : kennung)
            streu = (streu ^ quint8(c)) * 1099511628211ULL;
        const off_t o = off_t(streu ^ (streu >> 32)) & kOrtMaske;
        return o == 0 ? off_t(1) : o;
    }();
    return ort;
}

// A new hold's mark. Each hold of a process has a number of its own, counted
// from its start time, so that a later process with the same pid is
// unlikely to repeat the marks of an earlier one.
off_t neueMarke()
{
    static std::atomic<quint32> halte {[] {
        struct timespec jetzt {};
        ::clock_gettime(CLOCK_BOOTTIME, &jetzt);
        return quint32(jetzt.tv_sec * 1000 + jetzt.tv_nsec / 1000000);
    }()};
    return kMarkeAb + ((ortJetzt() << (kPidBits + kHaltBits)) | ((off_t(::getpid()) & kPidMaske) << kHaltBits)
                       | (off_t(halte.fetch_add(1)) & kHaltMaske));
}

// The process a mark names, where it is one of this place; 0 otherwise (an
// offset that is no mark of ours, a holder on another machine or in
// another pid namespace).
pid_t markenPid(off_t marke)
{
    if (marke < kMarkeAb)
        return 0;
    const off_t wert = marke - kMarkeAb;
    if ((wert >> (kPidBits + kHaltBits)) != ortJetzt())
        return 0;
    return pid_t((wert >> kHaltBits) & kPidMaske);
}

struct flock bereich(short art, off_t start, off_t laenge)
{
    struct flock b {};
    b.l_type = art;
    b.l_whence = SEEK_SET;
    b.l_start = start;
    b.l_len = laenge;
    return b;
}

// Puts a lock file's holder's mark. A file system that refuses it leaves the
// hold without a mark; its waiters then see one holder.
void markeSetzen(int fd)
{
    struct flock marke = bereich(F_WRLCK, neueMarke(), 1);
    (void)::fcntl(fd, F_OFD_SETLK, &marke);
}

// Who holds the lock on fd's file now, as far as the marks tell: the file
// and the mark, a lock on the whole file, or none. A descriptor open for
// reading only may ask too. The process is the one the mark names (a
// riegel's lock ends at its mark, a lock file's mark is one byte), else
// the one the kernel names where it names one.
DateiRiegel::Halter halterJetzt(int fd)
{
    DateiRiegel::Halter halter;
    if (struct stat st {}; ::fstat(fd, &st) == 0) {
        halter.geraet = st.st_dev;
        halter.nummer = st.st_ino;
    }
    struct flock frage = bereich(F_WRLCK, kMarkeAb, 0);
    if (::fcntl(fd, F_OFD_GETLK, &frage) != 0)
        return halter;
    halter.art = frage.l_type;
    if (frage.l_type != F_UNLCK) {
        halter.start = frage.l_start;
        halter.laenge = frage.l_len;
        halter.pid = frage.l_len > 0 ? markenPid(frage.l_start + frage.l_len - 1) : 0;
    }
    return halter;
}

using Sperrwarten::Arbeit;

Sperrwarten::Arbeitsblick &arbeitsblick()
{
    static Sperrwarten::Arbeitsblick b;
    return b;
}

// What /proc shows of process pid's work (Arbeit): its threads' states R or
// D, utime + stime, rchar + wchar (where this user may read it); nothing
// when it is gone.
std::optional<Arbeit> arbeitVon(pid_t pid)
{
    if (arbeitsblick())
        return arbeitsblick()(pid);
    const QByteArray ordner = "/proc/" + QByteArray::number(pid);
    DIR *threads = ::opendir((ordner + "/task").constData());
    if (!threads)
        return std::nullopt;
    const auto zu = qScopeGuard([threads] { ::closedir(threads); });
    const QByteArray ich = QByteArray::number(::gettid());
    Arbeit arbeit;
    bool einer = false;
    while (const struct dirent *eintrag = ::readdir(threads)) {
        const QByteArray tid(eintrag->d_name);
        if (tid.startsWith('.') || tid == ich)
            continue;
        // "pid (name) state ppid …": the fields after the name's ")", which
        // may itself hold blanks and parentheses.
        const QByteArray stat = systemDatei((ordner + "/task/" + tid + "/stat").constData());
        const QList<QByteArray> felder = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (felder.size() < 13)
            continue;
        einer = true;
        arbeit.laeuft = arbeit.laeuft || felder[0] == "R" || felder[0] == "D";
        arbeit.zeit += felder[11].toULongLong() + felder[12].toULongLong();
    }
    if (!einer && pid != ::getpid())
        return std::nullopt;
    // This process's own bytes grow with every look at /proc.
    if (pid != ::getpid()) {
        for (const QByteArray &zeile : systemDatei((ordner + "/io").constData()).split('\n'))
            if (zeile.startsWith("rchar: ") || zeile.startsWith("wchar: "))
                arbeit.bytes += zeile.mid(7).toULongLong();
    }
    return arbeit;
}

// How long a holder that is seen working may keep the lock before a wait
// gives up: ten times the bound of one that is not, at most 30 s (the bound
// itself where that is longer); with Geduld::Kurz the bound itself.
constexpr qint64 kArbeitHoechstensMs = 30000;
qint64 arbeitMs(int warteMs, DateiRiegel::Geduld geduld)
{
    if (geduld == DateiRiegel::Geduld::Kurz)
        return warteMs;
    return qMax<qint64>(warteMs, qMin<qint64>(10 * qint64(warteMs), kArbeitHoechstensMs));
}

std::atomic<Sperrwarten::EndeAbfrage> g_endeAbfrage {nullptr};

bool endeGekommen()
{
    const Sperrwarten::EndeAbfrage abfrage = g_endeAbfrage.load();
    return abfrage && abfrage();
}

// Whether a wait ran out: no (Nein); at a holder that kept the lock for the
// bound without a sign of work (Festgehalten); at one that worked on for
// arbeitMs (Arbeitet).
enum class Ende { Nein, Festgehalten, Arbeitet };

// Whether the holder's process is of this place and runs or waits for the
// disk right now.
bool arbeitetJetzt(const DateiRiegel::Halter &halter)
{
    if (halter.pid <= 0)
        return false;
    const std::optional<Arbeit> arbeit = arbeitVon(halter.pid);
    return arbeit && arbeit->laeuft;
}

// Whether a wait of warteMs (with geduld) is refused at once: the holder
// found now is the one an earlier wait ran out at, still in the hold it had
// then (one that worked on for the longer bound in any case, one that did
// not work while it does not work now), and this wait would not wait longer
// than that one did.
bool nichtNochmal(const DateiRiegel::Halter &jetzt, const std::optional<DateiRiegel::Abweisung> &vorher, int warteMs,
                  DateiRiegel::Geduld geduld)
{
    if (!vorher || jetzt != vorher->halter || (!vorher->arbeitete && arbeitetJetzt(vorher->halter)))
        return false;
    const qint64 grenze = vorher->arbeitete && !endeGekommen() ? arbeitMs(warteMs, geduld) : warteMs;
    return vorher->gewartetMs >= grenze;
}

// One wait for a lock, over every file its name names meanwhile: its bound
// counts from the last change of holder seen, or from the last sign that the
// holder works, and it counts the passes that go round again at once while
// no holder is found.
class Wartezeit
{
public:
    explicit Wartezeit(int warteMs, DateiRiegel::Geduld geduld = DateiRiegel::Geduld::Arbeit)
        : m_warteMs(warteMs), m_arbeitMs(arbeitMs(warteMs, geduld))
    {
        m_seitWechsel.start();
        m_seitArbeit.start();
        m_gesamt.start();
    }

    // Another holder, or another file under the name: the bound counts anew.
    void gewechselt()
    {
        m_seitWechsel.restart();
        m_seitArbeit.restart();
        m_arbeit.reset();
        m_seitBlick.invalidate();
    }
    // The holder seen at a look; a new one counts as a change. A holder of
    // this place is looked at in /proc: while it runs, waits for the disk,
    // or used the processor or moved bytes since the last look that saw it
    // work, it works, and its waiters wait on, up to m_arbeitMs. One that
    // sleeps, is stopped or is gone, or whose process is not known (another
    // machine, another pid namespace, a lock without our mark), does not.
    void gesehen(const DateiRiegel::Halter &halter)
    {
        if (halter != m_zuletzt) {
            m_zuletzt = halter;
            gewechselt();
        }
        arbeitPruefen();
    }
    const DateiRiegel::Halter &zuletzt() const { return m_zuletzt; }
    // The lock was found held: the passes before were writers handing it on.
    void belegtGefunden() { m_sofort = 0; }
    // Counts one more pass at once; false once there were more than kSofortMax in a row.
    bool sofortNochmal() { return ++m_sofort <= kSofortMax; }
    // Whether the wait ran out, and at which holder. Once the program's end
    // has come, the whole wait has warteMs, whoever holds and however they
    // work.
    Ende abgelaufen()
    {
        if (m_seitArbeit.elapsed() >= m_warteMs) {
            m_grenzeMs = m_warteMs;
            return Ende::Festgehalten;
        }
        if (m_seitWechsel.elapsed() >= m_arbeitMs) {
            m_grenzeMs = m_arbeitMs;
            return Ende::Arbeitet;
        }
        if (m_arbeitMs > m_warteMs && m_gesamt.elapsed() >= m_warteMs && endeGekommen()) {
            m_grenzeMs = m_warteMs;
            return Ende::Arbeitet;
        }
        return Ende::Nein;
    }
    // The bound that ran out, once abgelaufen() said so.
    qint64 grenzeMs() const { return m_grenzeMs; }
    // Made at the first wait in the queue.
    Wecker &wecker()
    {
        if (!m_wecker)
            m_wecker.emplace();
        return *m_wecker;
    }

private:
    // At most one look at /proc a half wake-up: a wait that tries in steps
    // looks no more often than one in the queue.
    void arbeitPruefen()
    {
        if (m_zuletzt.pid <= 0 || (m_seitBlick.isValid() && m_seitBlick.elapsed() < kTaktMs / 2))
            return;
        m_seitBlick.start();
        const std::optional<Arbeit> jetzt = arbeitVon(m_zuletzt.pid);
        if (!jetzt)
            return;
        const bool weiter = m_arbeit && (jetzt->zeit > m_arbeit->zeit || jetzt->bytes > m_arbeit->bytes);
        if (jetzt->laeuft || weiter) {
            m_seitArbeit.restart();
            m_arbeit = jetzt;
        } else if (!m_arbeit) {
            m_arbeit = jetzt;
        }
    }

    int m_warteMs;
    qint64 m_arbeitMs;
    qint64 m_grenzeMs = 0;
    QElapsedTimer m_seitWechsel;
    QElapsedTimer m_seitArbeit;
    QElapsedTimer m_gesamt;
    QElapsedTimer m_seitBlick;
    std::optional<Arbeit> m_arbeit; // the holder at the last look that saw it work, or at the first
    DateiRiegel::Halter m_zuletzt;
    int m_sofort = 0;
    std::optional<Wecker> m_wecker;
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

// The answer of a seam (0 without one), then of the call.
template<typename Stoerung, typename Aufruf>
int gestoert(const Stoerung &stoerung, const QString &pfad, Aufruf aufruf)
{
    if (stoerung)
        if (const int e = stoerung(pfad))
            return e;
    return aufruf();
}

// The lock file opened (created when missing); -1 with errno set otherwise.
// A link is never followed; what is no file (a FIFO, a device) is refused
// without waiting, and never taken for the lock, which would remove it. An
// open that a signal broke is tried again.
int oeffnen(const QString &name)
{
    int fd = -1;
    int fehler = 0;
    do {
        fehler = gestoert(stoerung(), name, [&] {
            int e = 0;
            fd = TextDatei::oeffnen(name, O_RDWR | O_CREAT | O_NOFOLLOW, &e, 0600);
            return e;
        });
    } while (fehler == EINTR);
    if (fehler != 0) {
        errno = fehler;
        return -1;
    }
    return fd;
}

// The exclusive lock on the opened lock file, without waiting; 0 or errno.
int sperren(int fd, const QString &name)
{
    for (;;) {
        const int fehler =
            gestoert(sperrStoerung(), name, [fd] { return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno; });
        if (fehler != EINTR)
            return fehler;
    }
}


// What a wait in the queue ended with besides 0 and an errno: the name names
// another file now (wait on that one); one holder kept the lock for the
// whole bound without a sign of work; or one worked on with it for the
// whole longer bound of a holder that works.
constexpr int kErsetzt = -1;
constexpr int kFestgehalten = -2;
constexpr int kArbeitetLange = -3;

// Waits in the kernel's queue for a lock on fd, the file that name named
// when it was opened. At each wake-up it looks who holds the lock now (the
// marks); the bound counts from the last change seen, so writers that hand
// the lock on among themselves, however many and however slow, never reach
// it. warten() blocks for the lock, versuchen() tries it once (where no
// wake-ups are to be had); both give 0, EAGAIN while another holds it,
// EINTR, or the errno of the failure. Gives 0 when held, kErsetzt,
// kFestgehalten, kArbeitetLange, or that errno.
template<typename Warten, typename Versuchen>
int inDerSchlange(int fd, const QByteArray &name, Wartezeit &zeit, Warten warten, Versuchen versuchen,
                  bool folgen = true)
{
    for (;;) {
        zeit.gesehen(halterJetzt(fd));
        if (!selbeDatei(fd, name, folgen))
            return kErsetzt;
        if (const Ende ende = zeit.abgelaufen(); ende != Ende::Nein)
            return ende == Ende::Festgehalten ? kFestgehalten : kArbeitetLange;
        int fehler = 0;
        Wecker &wecker = zeit.wecker();
        if (wecker.ok()) {
            fehler = wecker.waehrend(warten);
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
// Gehalten: *halter is the holder as its mark shows it.
Fremd fremdePruefen(const QByteArray &pfad, DateiRiegel::Halter *halter)
{
    const int fd = ::open(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Fremd::Weg : Fremd::Unbekannt;
    Fremd antwort = Fremd::Unbekannt;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        // A holder removes the file before it lets go: a free file that the
        // name still names has none.
        antwort = selbeDatei(fd, pfad) ? Fremd::Frei : Fremd::Weg;
    } else if (errno == EWOULDBLOCK) {
        antwort = Fremd::Gehalten;
        *halter = halterJetzt(fd);
    }
    ::close(fd);
    return antwort;
}

// Waits in the kernel's queue for the lock on the opened lock file fd. Each
// holder makes a lock file of its own and removes it as it lets go, so a
// waiter that finds another file under the name goes on with that one; the
// holders' marks show a change of holder on one file. As inDerSchlange.
int sperreAbwarten(int fd, const QByteArray &pfad, Wartezeit &zeit)
{
    const auto flockFehler = [](int antwort) { return antwort == 0 ? 0 : errno; };
    return inDerSchlange(
        fd, pfad, zeit, [&] { return flockFehler(::flock(fd, LOCK_EX)); },
        [&] { return flockFehler(::flock(fd, LOCK_EX | LOCK_NB)); });
}

} // namespace

namespace {
struct Abgewiesen {
    std::mutex mutex;
    QHash<QString, DateiRiegel::Abweisung> halter;
};
Abgewiesen &abgewiesen()
{
    static Abgewiesen a;
    return a;
}
} // namespace

std::optional<DateiRiegel::Abweisung> Abweisungen::von(const QString &pfad)
{
    Abgewiesen &a = abgewiesen();
    const std::lock_guard sperre(a.mutex);
    const auto it = a.halter.constFind(pfad);
    return it == a.halter.cend() ? std::nullopt : std::optional(*it);
}

void Abweisungen::vermerken(const QString &pfad, const DateiRiegel::Abweisung &abweisung)
{
    Abgewiesen &a = abgewiesen();
    const std::lock_guard sperre(a.mutex);
    a.halter.insert(pfad, abweisung);
}

void Abweisungen::vergessen(const QString &pfad)
{
    Abgewiesen &a = abgewiesen();
    const std::lock_guard sperre(a.mutex);
    a.halter.remove(pfad);
}

void Sperrwarten::setEndeAbfrage(EndeAbfrage abfrage) { g_endeAbfrage.store(abfrage); }
void Sperrwarten::setArbeitsblick(Arbeitsblick blick) { arbeitsblick() = std::move(blick); }
std::optional<Sperrwarten::Arbeit> Sperrwarten::arbeitSehen(pid_t pid) { return arbeitVon(pid); }

void DateiSperre::setStoerung(Stoerung s) { stoerung() = std::move(s); }
void DateiSperre::setSperrStoerung(Stoerung s) { sperrStoerung() = std::move(s); }

DateiSperre::DateiSperre(const QString &pfad, int warteMs) : m_name(pfad), m_pfad(QFile::encodeName(pfad))
{
    Wartezeit zeit(warteMs);
    // The hold an earlier wait of this process ran out at, found again, is
    // refused at once by a wait that would not wait longer than that one
    // did: a working holder costs its wait once per hold. Another holder, a
    // new hold, or one that did not work and works now is waited for.
    const std::optional<DateiRiegel::Abweisung> vorher = Abweisungen::von(m_name);
    const auto wiederAbgewiesen = [&](const DateiRiegel::Halter &jetzt) {
        if (!nichtNochmal(jetzt, vorher, warteMs, DateiRiegel::Geduld::Arbeit))
            return false;
        m_stand = Stand::Belegt;
        m_fehler = EALREADY;
        m_gewartetMs = vorher->gewartetMs;
        m_arbeitete = vorher->arbeitete;
        return true;
    };
    // The wait ran out at one holder: noted for the waits that follow.
    const auto vergeblich = [&](bool arbeitete) {
        m_stand = Stand::Belegt;
        m_fehler = arbeitete ? ETIME : 0;
        m_gewartetMs = zeit.grenzeMs();
        m_arbeitete = arbeitete;
        if (warteMs > 0)
            Abweisungen::vermerken(m_name, DateiRiegel::Abweisung{zeit.zuletzt(), m_gewartetMs, arbeitete});
    };
    bool unlesbar = false; // another user's file that could not be read at the last try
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
                DateiRiegel::Halter halter;
                switch (fremdePruefen(m_pfad, &halter)) {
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
                    if (wiederAbgewiesen(halter))
                        return;
                    zeit.belegtGefunden();
                    zeit.gesehen(halter);
                    break;
                }
            }
        } else {
            fehler = sperren(fd, m_name);
            if (fehler == EWOULDBLOCK) {
                if (wiederAbgewiesen(halterJetzt(fd))) {
                    ::close(fd);
                    return;
                }
                zeit.belegtGefunden();
                if (warteMs > 0) {
                    fehler = sperreAbwarten(fd, m_pfad, zeit);
                    if (fehler == kFestgehalten || fehler == kArbeitetLange) {
                        vergeblich(fehler == kArbeitetLange);
                        ::close(fd);
                        return;
                    }
                }
            }
            if (fehler == 0) {
                // The holder before removes the file as it lets go: the lock
                // counts only on the file the name still names.
                if (selbeDatei(fd, m_pfad)) {
                    markeSetzen(fd);
                    // Made for this user alone and readable for others only
                    // now that it is held: another user never finds a free
                    // file that is about to be held. Rights this user may not
                    // change stay.
                    (void)!::fchmod(fd, 0644);
                    m_fd = fd;
                    m_stand = Stand::Gehalten;
                    if (vorher)
                        Abweisungen::vergessen(m_name);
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
        if (gewechselt) {
            // A new file under the name: a new holder.
            zeit.gewechselt();
            if (zeit.sofortNochmal())
                continue;
            m_fehler = EBUSY;
            return;
        }
        if (const Ende ende = zeit.abgelaufen(); ende != Ende::Nein) {
            // Unreadable for the whole wait: whose it is is all this user can learn.
            if (unlesbar)
                m_stand = Stand::Verwehrt;
            else
                vergeblich(ende == Ende::Arbeitet);
            return;
        }
        QThread::msleep(5);
    }
}

DateiSperre::~DateiSperre()
{
    if (m_fd < 0)
        return;
    // Still held, so no writer of ours puts a file there meanwhile: a file
    // another program put in its place belongs to a waiter that holds it now.
    if (selbeDatei(m_fd, m_pfad))
        ::unlink(m_pfad.constData());
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
}

namespace {

// "3 Sekunden", "1 Sekunde", "250 ms".
QString dauer(qint64 ms)
{
    return ms % 1000 != 0 ? QStringLiteral("%1 ms").arg(ms)
           : ms == 1000   ? QStringLiteral("1 Sekunde")
                          : QStringLiteral("%1 Sekunden").arg(ms / 1000);
}

// Why the lock of datei was not had while another program holds it:
// fehler EBUSY, other programs replace it without pause; otherwise, after a
// wait of gewartetMs (0: none), the holder an earlier wait ran out at and
// not waited for again (EALREADY), one that worked on for the longer bound
// (ETIME), or one that kept it for the bound; arbeitete: that holder worked.
QString belegtGrund(const QString &datei, int fehler, qint64 gewartetMs, bool arbeitete)
{
    const QString vorne = QStringLiteral("die Datei '") + datei + QStringLiteral("' lässt sich nicht sperren: ");
    if (fehler == EBUSY)
        return vorne + QStringLiteral("andere Programme ersetzen sie in einem fort");
    if (gewartetMs <= 0)
        return vorne + QStringLiteral("ein anderes Programm hält ihre Sperre");
    const QString lang = dauer(gewartetMs);
    if (fehler == EALREADY)
        return vorne
               + (arbeitete ? QStringLiteral("ein anderes Programm schrieb schon beim letzten Schreiben ") + lang
                                  + QStringLiteral(" lang in die Datei und hält ihre Sperre noch")
                            : QStringLiteral("ein anderes Programm gab ihre Sperre schon beim letzten Schreiben ") + lang
                                  + QStringLiteral(" lang nicht frei und hält sie noch"));
    if (fehler == ETIME)
        return vorne + QStringLiteral("ein anderes Programm schreibt seit ") + lang
               + QStringLiteral(" in die Datei und gibt ihre Sperre nicht frei");
    return vorne + QStringLiteral("ein anderes Programm gibt ihre Sperre ") + lang + QStringLiteral(" lang nicht frei");
}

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
    case Stand::Belegt: {
        // Named as the file it guards, whose lock it is.
        const QString geschuetzt = m_name.endsWith(QStringLiteral(".lock")) ? m_name.chopped(5) : m_name;
        return belegtGrund(geschuetzt, m_fehler, m_gewartetMs, m_arbeitete);
    }
    case Stand::Gehalten:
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

// The exclusive record lock, held by the open file description (not the
// process), so closing another descriptor of the file keeps it, up to and
// with the holder's mark; tried without waiting. 0, or the errno of the
// failure (EAGAIN: held elsewhere).
int riegelSetzen(int fd, const QString &pfad, off_t marke)
{
    struct flock sperre = bereich(F_WRLCK, 0, marke + 1);
    for (;;) {
        const int fehler =
            gestoert(riegelStoerung(), pfad, [&] { return ::fcntl(fd, F_OFD_SETLK, &sperre) == 0 ? 0 : errno; });
        if (fehler != EINTR)
            return fehler == EACCES ? EAGAIN : fehler;
    }
}

// Waits in the kernel's queue for the lock on fd. As inDerSchlange.
int riegelAbwarten(int fd, const QByteArray &name, Wartezeit &zeit, const QString &pfad, off_t marke, bool folgen)
{
    return inDerSchlange(
        fd, name, zeit,
        [fd, marke] {
            struct flock sperre = bereich(F_WRLCK, 0, marke + 1);
            return ::fcntl(fd, F_OFD_SETLKW, &sperre) == 0 ? 0 : errno == EACCES ? EAGAIN : errno;
        },
        [fd, &pfad, marke] { return riegelSetzen(fd, pfad, marke); }, folgen);
}

// Lets go of the lock on a descriptor that stays open.
void riegelLoesen(int fd)
{
    struct flock frei = bereich(F_UNLCK, 0, 0);
    (void)::fcntl(fd, F_OFD_SETLK, &frei);
}

// The file opened for writing, as open(2) with flags; an open a signal broke
// is tried again.
int zumSchreibenOeffnen(const QByteArray &name, int flags, mode_t modus = 0)
{
    for (;;) {
        const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags, modus);
        if (fd >= 0 || errno != EINTR)
            return fd;
    }
}

} // namespace

void DateiRiegel::setStoerung(Stoerung s) { riegelStoerung() = std::move(s); }
void DateiRiegel::setMelder(Melder m) { melder() = std::move(m); }

DateiRiegel::DateiRiegel(const QString &pfad, int warteMs, Fehlt fehlt, Geduld geduld)
    : m_name(pfad), m_warteMs(qMax(0, warteMs))
{
    nehmen(-1, fehlt, geduld);
}

DateiRiegel::DateiRiegel(int fd, const QString &pfad, int warteMs, Geduld geduld)
    : m_name(pfad), m_warteMs(qMax(0, warteMs)), m_geliehen(true)
{
    nehmen(fd, Fehlt::Ohne, geduld);
}

void DateiRiegel::nehmen(int geliehen, Fehlt fehlt, Geduld geduld)
{
    const QString &pfad = m_name;
    const bool folgen = geliehen < 0;
    const auto schliessen = [&](int fd) {
        if (folgen)
            ::close(fd);
        else
            riegelLoesen(fd);
    };
    const std::optional<Abweisung> vorher = Abweisungen::von(pfad);
    const QByteArray name = QFile::encodeName(pfad);
    const off_t marke = neueMarke();
    Wartezeit zeit(m_warteMs, geduld);
    // A pass that goes round again at once does so because another writer
    // made, replaced or linked the file meanwhile: a change of holder. True
    // to go round again; false once there were too many in a row without
    // the lock found held, with that reason noted.
    const auto nochmal = [&] {
        zeit.gewechselt();
        if (zeit.sofortNochmal())
            return true;
        m_stand = Stand::Belegt;
        m_fehler = EBUSY;
        return false;
    };
    for (;;) {
        // Opened for writing, which the lock needs; appending, so a file that
        // takes appends only is locked too. Opening writes nothing.
        int fd = folgen ? zumSchreibenOeffnen(name, 0) : geliehen;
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
            fd = zumSchreibenOeffnen(ziel, O_CREAT | O_EXCL, 0666);
            if (fd < 0 && errno == EEXIST) {
                if (nochmal())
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
            if (folgen)
                ::close(fd);
            return;
        }
        int fehler = riegelSetzen(fd, pfad, marke);
        if (fehler == EAGAIN) {
            zeit.belegtGefunden();
            // The holder an earlier wait ran out at, found again: it still
            // holds the lock it has held since before that wait, and the
            // wait is not lived through twice. One that did not work then
            // and works now is waited for as any other.
            if (nichtNochmal(halterJetzt(fd), vorher, m_warteMs, geduld)) {
                if (folgen)
                    ::close(fd);
                m_stand = Stand::Belegt;
                m_fehler = EALREADY;
                m_abweisung = vorher;
                return;
            }
            if (m_warteMs > 0)
                fehler = riegelAbwarten(fd, name, zeit, pfad, marke, folgen);
        }
        if (fehler == 0) {
            if (selbeDatei(fd, name, folgen)) {
                m_fd = fd;
                m_angelegt = angelegt;
                m_stand = Stand::Gehalten;
                if (vorher)
                    Abweisungen::vergessen(pfad);
                return;
            }
            fehler = kErsetzt;
        }
        schliessen(fd);
        if (fehler == kErsetzt) {
            // The descriptor given is no longer the file at the name: its
            // owner opens anew.
            if (!folgen) {
                m_ersetzt = true;
                return;
            }
            // Another writer put a new file in place: that is the one to lock.
            if (nochmal())
                continue;
            return;
        }
        if (fehler == kFestgehalten || fehler == kArbeitetLange) {
            m_stand = Stand::Belegt;
            m_abweisung = Abweisung{zeit.zuletzt(), zeit.grenzeMs(), fehler == kArbeitetLange};
            if (fehler == kArbeitetLange)
                m_fehler = ETIME;
            if (geduld == Geduld::Arbeit)
                Abweisungen::vermerken(pfad, *m_abweisung);
            return;
        }
        if (fehler == EAGAIN) {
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
    if (m_geliehen) {
        riegelLoesen(m_fd);
        return;
    }
    // A file made for the lock that no writer filled goes again: the lock
    // leaves nothing where there was nothing (a link it was made for stays).
    struct stat st {};
    if (!m_angelegt.isEmpty() && ::fstat(m_fd, &st) == 0 && st.st_size == 0 && selbeDatei(m_fd, m_angelegt))
        ::unlink(m_angelegt.constData());
    ::close(m_fd);
}

QString DateiRiegel::grund() const
{
    if (m_stand == Stand::Belegt) {
        const bool gewartet = m_abweisung && (m_warteMs > 0 || m_fehler == EALREADY);
        return belegtGrund(m_name, m_fehler, gewartet ? m_abweisung->gewartetMs : 0,
                           m_abweisung && m_abweisung->arbeitete);
    }
    if (m_stand != Stand::Ohne || m_fehler == 0)
        return QString();
    const QString datei = QStringLiteral("die Datei '") + m_name + QStringLiteral("' lässt sich nicht sperren: ");
    const bool keineSperren = m_fehler == ENOLCK || m_fehler == EOPNOTSUPP || m_fehler == EINVAL || m_fehler == ENOSYS;
    return datei + (keineSperren ? QStringLiteral("ihr Dateisystem führt keine Sperren") : TextDatei::fehlerGrund(m_fehler));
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

bool selbeDatei(int fd, const QByteArray &pfad, bool folgen)
{
    struct stat offen {};
    struct stat benannt {};
    return ::fstat(fd, &offen) == 0 && (folgen ? ::stat : ::lstat)(pfad.constData(), &benannt) == 0
           && offen.st_dev == benannt.st_dev && offen.st_ino == benannt.st_ino;
}
