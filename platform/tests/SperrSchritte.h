// The steps and helpers of the lock tests: holders and writers in processes
// of their own, the locks a test row names, and the queue of a lock.
#pragma once

#include "DateiSperre.h"
#include "AlsNobody.h"
#include "Frist.h"
#include "Hinterlassenes.h"
#include "ImKind.h"
#include "OhneDacOverride.h"
#include "Profil.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Zugriffsrechte.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

// How long a step in a child may take before it counts as hung: a write or
// a lock takes milliseconds, a start of the child a few tenths, on a busy
// machine a few seconds; what never ends fails by this bound, in seconds
// instead of at the test runner's timeout.
constexpr int kKindHoechstensMs = 15000;

// A settings write through Profil::write: <file> <value> ("-" for none,
// which removes the key); the answer "geschrieben" or the message.
const KindSchrittAnmeldung einstellungSchreiben("einstellungSchreiben", [](const QStringList &a) {
    QString meldung;
    const QString wert = a.value(1) == u"-" ? QString() : a.value(1);
    return Profil::write(a.value(0), QStringLiteral("Delvor"), QStringLiteral("Farbe"), wert, &meldung)
               ? QByteArrayLiteral("geschrieben")
               : meldung.toUtf8();
});

// Another writer's step: a new file (made as neu) in place of the file.
inline void ersetzen(const QString &datei, const QString &neu)
{
    TestUmgebung::writeBytes(neu, "[Delvor]\r\n");
    (void)!::rename(QFile::encodeName(neu).constData(), QFile::encodeName(datei).constData());
}

// A settings write of <file> while another program replaces it before each
// try of its lock (as <new>): the answer as einstellungSchreiben's.
const KindSchrittAnmeldung einstellungErsetzt("einstellungErsetzt", [](const QStringList &a) {
    DateiRiegel::setStoerung([&](const QString &) {
        ersetzen(a.value(0), a.value(1));
        return 0;
    });
    return KindSchrittHier(QStringLiteral("einstellungSchreiben"), {a.value(0), QStringLiteral("grün")});
});

// The lock on a lock file another program replaces before each try.
const KindSchrittAnmeldung sperreErsetzt("sperreErsetzt", [](const QStringList &a) {
    DateiSperre::setSperrStoerung([&](const QString &) {
        ersetzen(a.value(0), a.value(1));
        return 0;
    });
    return QByteArray::number(int(DateiSperre(a.value(0), a.value(2).toInt()).stand()));
});

// The blocked requests of waiters for a lock on the file that pfad names,
// as /proc/locks lists them.
inline int inDerSchlange(const QString &pfad)
{
    struct stat st {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0 || !locks.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray datei = ':' + QByteArray::number(quint64(st.st_ino)) + ' ';
    const QList<QByteArray> zeilen = locks.readAll().split('\n');
    return int(std::count_if(zeilen.cbegin(), zeilen.cend(),
                             [&](const QByteArray &z) { return z.contains("->") && z.contains(datei); }));
}

// Waits up to kKindHoechstensMs until that many waiters for pfad's lock
// wait in the queue; false when they do not by then.
inline bool wartenBisInDerSchlange(const QString &pfad, int anzahl = 1)
{
    QElapsedTimer uhr;
    uhr.start();
    while (inDerSchlange(pfad) < anzahl) {
        if (uhr.elapsed() > kKindHoechstensMs)
            return false;
        QThread::msleep(1);
    }
    return true;
}

// A hold of the lock a test row names: "Riegel", the riegel of the file
// pfad, waited for with geduld; "Sperrdatei", the lock file pfad.
class Halt
{
public:
    Halt(const QString &art, const QString &pfad, int warteMs,
         DateiRiegel::Geduld geduld = DateiRiegel::Geduld::Arbeit)
    {
        if (art == u"Riegel")
            m_riegel.emplace(pfad, warteMs, DateiRiegel::Fehlt::Ohne, geduld);
        else
            m_sperre.emplace(pfad, warteMs);
    }
    // "<stand> <reason>"; "0 " when held.
    QByteArray antwort() const
    {
        return m_riegel ? QByteArray::number(int(m_riegel->stand())) + ' ' + m_riegel->grund().toUtf8()
                        : QByteArray::number(int(m_sperre->stand())) + ' ' + m_sperre->grund().toUtf8();
    }

private:
    std::optional<DateiRiegel> m_riegel;
    std::optional<DateiSperre> m_sperre;
};

// The path of the lock a test row names, in folder: a settings file that
// is there, or a lock file.
inline QString sperrPfad(const QString &art, const QString &ordner)
{
    return art == u"Riegel" ? TestUmgebung::writeFile(ordner + QStringLiteral("/Zuvrig.ini"), {"[Delvor]"})
                            : ordner + QStringLiteral("/Delvor.old.lock");
}

// The seam of a test row's lock that is asked before each lock try on an
// open file (Riegel), or before each open (Sperrdatei, zumOeffnen) or
// lock try on one (Sperrdatei).
inline void stoerungSetzen(const QString &art, bool zumOeffnen, std::function<int(const QString &)> stoerung)
{
    if (art == u"Riegel")
        DateiRiegel::setStoerung(std::move(stoerung));
    else if (zumOeffnen)
        DateiSperre::setStoerung(std::move(stoerung));
    else
        DateiSperre::setSperrStoerung(std::move(stoerung));
}

// A holder that lets go as writers do: a riegel's holder after putting a
// new file in place of the old one, a lock file's holder removing it.
inline void loslassen(const QString &art, const QString &pfad, std::unique_ptr<Halt> &halt)
{
    if (art == u"Riegel")
        ersetzen(pfad, pfad + QStringLiteral(".neu"));
    halt.reset();
}

// The lock <art> of <file>, taken while this process holds it once already.
// Its open (Sperrdatei) or lock try (Riegel) is slow for <aufruf> "langsam",
// as on a network folder, where a signal breaks it (EINTR): the holder lets
// go once the wait is in the queue, so the wait goes on with a new file and
// a slow call. For "einmal" the first such call fails with EINTR, nobody
// holding the lock. The answer: Halt::antwort().
const KindSchrittAnmeldung unterbrochen("unterbrochen", [](const QStringList &a) {
    const QString art = a.value(0);
    const QString pfad = a.value(1);
    const bool einmal = a.value(2) == u"einmal";
    int aufrufe = 0;
    auto halter = einmal ? nullptr : std::make_unique<Halt>(art, pfad, 0);
    stoerungSetzen(art, true, [&](const QString &) {
        if (einmal)
            return aufrufe++ == 0 ? EINTR : 0;
        struct timespec dauer {0, 300'000'000};
        return ::nanosleep(&dauer, nullptr) == 0 ? 0 : errno;
    });
    std::thread loslasser([&] {
        if (halter && wartenBisInDerSchlange(pfad))
            loslassen(art, pfad, halter);
    });
    const QByteArray antwort = Halt(art, pfad, 5000).antwort();
    loslasser.join();
    return antwort;
});

// One of several holders in a row: says "bereit", waits for "los", then
// takes the lock <art> of <file> with a wait of <warteMs>, says its stand,
// holds it <ms> without changing the file and ends as a killed run would,
// holding it: the kernel lets go, the file stays (also a lock file), and
// the next holder takes the same file.
const KindSchrittAnmeldung haltenWeile("haltenWeile", [](const QStringList &a) {
    std::printf("bereit\n");
    std::fflush(stdout);
    if (KindZeile() != QByteArray("los"))
        return QByteArray();
    const Halt halt(a.value(0), a.value(1), a.value(2).toInt());
    std::printf("%s\n", halt.antwort().constData());
    std::fflush(stdout);
    QThread::msleep(a.value(3).toULong());
    std::_Exit(0);
});

// The lock <art> of <file> taken with a wait of <warteMs>, while other
// writers hand it on among themselves <anzahl> times, each to a file of its
// own: before each try of the wait another writer takes it, and lets go
// once the wait waits for it in the queue. The answer: Halt::antwort().
const KindSchrittAnmeldung weitergereicht("weitergereicht", [](const QStringList &a) {
    const QString art = a.value(0);
    const QString pfad = a.value(1);
    const std::thread::id warter = std::this_thread::get_id();
    int uebrig = a.value(3).toInt();
    std::mutex m;
    std::condition_variable neu;
    std::unique_ptr<Halt> halter;
    bool fertig = false;
    std::thread loslasser([&] {
        std::unique_lock lock(m);
        for (;;) {
            neu.wait(lock, [&] { return halter || fertig; });
            if (!halter)
                return;
            if (!wartenBisInDerSchlange(pfad))
                std::_Exit(3);
            // A writer's hold takes its time: the hand-overs outlast the wait's bound by far.
            QThread::usleep(1000);
            loslassen(art, pfad, halter);
        }
    });
    bool nimmt = false; // the other writer takes the lock: its own tries go as always
    stoerungSetzen(art, false, [&](const QString &) {
        if (std::this_thread::get_id() != warter || uebrig == 0 || nimmt)
            return 0;
        --uebrig;
        const std::lock_guard lock(m);
        nimmt = true;
        halter = std::make_unique<Halt>(art, pfad, 0);
        nimmt = false;
        neu.notify_one();
        return 0;
    });
    const QByteArray antwort = Halt(art, pfad, a.value(2).toInt()).antwort();
    {
        const std::lock_guard lock(m);
        fertig = true;
    }
    neu.notify_one();
    loslasser.join();
    return antwort;
});

// The lock on a lock file <file> that another user's killed run left, with
// a wait of 3 s: its stand, the milliseconds it took, its reason.
const KindSchrittAnmeldung sperreVerlassen("sperreVerlassen", [](const QStringList &a) {
    QElapsedTimer uhr;
    uhr.start();
    const DateiSperre sperre(a.value(0), 3000);
    KindMelden(QByteArray::number(int(sperre.stand())));
    KindMelden(QByteArray::number(uhr.elapsed()));
    return sperre.grund().toUtf8();
});

// The lock on <file> that another user holds: tried once ("<stand> <reason>"),
// then waited for up to 10 s ("<stand> <owner of the lock file while held>").
const KindSchrittAnmeldung sperreGeteilt("sperreGeteilt", [](const QStringList &a) {
    const QString pfad = a.value(0);
    {
        const DateiSperre kurz(pfad, 0);
        KindMelden(QByteArray::number(int(kurz.stand())) + ' ' + kurz.grund().toUtf8());
    }
    const DateiSperre sperre(pfad, 10000);
    const QFileInfo datei(pfad);
    return QByteArray::number(int(sperre.stand())) + ' ' + QByteArray::number(datei.exists() ? datei.ownerId() : 0);
});

// Writes to <file> while another program holds its lock; what it met goes
// out line by line: the time of the first of the writes that change nothing
// and of the others; whether a write that changes was made, and its debug
// line. Then, each time the test says "weiter" (the holder let go, or a new
// holder has the file), the time, the answer and the debug line of one more
// write.
constexpr int kGesperrtSchreiben = 10;
const KindSchrittAnmeldung gesperrtSchreiben("gesperrtSchreiben", [](const QStringList &a) {
    const QString datei = a.value(0);
    QStringList meldungen;
    DateiRiegel::setMelder([&](const QString &m) { meldungen << m; });
    const auto ausgeben = [](const QByteArray &zeile) {
        std::printf("%s\n", zeile.constData());
        std::fflush(stdout);
    };
    const auto schreiben = [&](const char *key, const QString &wert) {
        return Profil::write(datei, QStringLiteral("Delvor"), QLatin1String(key), wert);
    };
    QElapsedTimer uhr;
    uhr.start();
    bool alle = schreiben("a", QStringLiteral("1"));
    const qint64 erstes = uhr.elapsed();
    for (int i = 0; i < kGesperrtSchreiben; ++i)
        alle = schreiben("a", QStringLiteral("1")) && alle;
    ausgeben(QByteArray::number(erstes) + ' ' + QByteArray::number(uhr.elapsed() - erstes) + (alle ? "" : " nein"));
    ausgeben(schreiben("b", QStringLiteral("2")) ? "geschrieben" : "nicht geschrieben");
    ausgeben(meldungen.join(u'|').toUtf8());
    for (int wert = 3; KindZeile() == QByteArray("weiter"); ++wert) {
        meldungen.clear();
        uhr.restart();
        const bool ok = schreiben("b", QString::number(wert));
        ausgeben(QByteArray::number(uhr.elapsed()) + (ok ? " geschrieben" : " nicht geschrieben"));
        ausgeben(meldungen.join(u'|').toUtf8());
    }
    return QByteArray();
});

// A holder of <file>'s riegel that never lets go by itself: takes it
// without waiting and writes its stand; each time the test says "weiter",
// lets go and takes it again (a new hold of the same process), and writes
// its stand again.
const KindSchrittAnmeldung riegelWiederHalten("riegelWiederHalten", [](const QStringList &a) {
    for (;;) {
        const DateiRiegel riegel(a.value(0), 0);
        std::printf("%d\n", int(riegel.stand()));
        std::fflush(stdout);
        if (KindZeile() != QByteArray("weiter"))
            return QByteArray();
    }
});

// A writer that keeps the settings file's lock while it works slowly: it
// takes the lock, reads the file, says "gehalten", waits <ms> (or, for
// "-", until the test says "weiter"), then writes back what it read with
// a key of its own and lets go: "fertig".
const KindSchrittAnmeldung langsamSchreiben("langsamSchreiben", [](const QStringList &a) {
    const QString datei = a.value(0);
    {
        const DateiRiegel riegel(datei, 0);
        if (riegel.stand() != DateiRiegel::Stand::Gehalten)
            return QByteArray("nicht gehalten");
        QStringList zeilen = TextDatei::readLines(datei);
        std::printf("gehalten\n");
        std::fflush(stdout);
        if (a.value(1) == u"-") {
            if (KindZeile() != QByteArray("weiter"))
                return QByteArray();
        } else {
            QThread::msleep(a.value(1).toULong());
        }
        zeilen << QStringLiteral("halter=1");
        if (!TextDatei::writeLines(datei, zeilen))
            return QByteArray("nicht geschrieben");
    }
    std::printf("fertig\n");
    std::fflush(stdout);
    return QByteArray();
});

// A holder of the lock <art> of <file> for <ms>: says "gehalten" once it
// holds it. <weise> "arbeitet" busy loops the while, as a slow writer on a
// busy processor; "angehalten" too (the test stops it); "schläft" sleeps;
// "erwacht" sleeps until the test says "los", says "arbeitet" and busy loops.
// "weg" leaves the lock to a copy of itself (fork) that busy loops, and
// ends: the process its mark names is gone. Lets go as a killed run would.
const KindSchrittAnmeldung haltenUndArbeiten("haltenUndArbeiten", [](const QStringList &a) {
    const Halt halt(a.value(0), a.value(1), 0);
    if (!halt.antwort().startsWith("0 "))
        return halt.antwort();
    const QString weise = a.value(2);
    const long ms = a.value(3).toLong();
    const auto arbeiten = [ms] {
        struct timespec start {};
        struct timespec jetzt {};
        ::clock_gettime(CLOCK_MONOTONIC, &start);
        do
            ::clock_gettime(CLOCK_MONOTONIC, &jetzt);
        while ((jetzt.tv_sec - start.tv_sec) * 1000 + (jetzt.tv_nsec - start.tv_nsec) / 1000000 < ms);
    };
    if (weise == u"weg" && ::fork() == 0) {
        // The test waits for the end of the step, not of its copy.
        for (int fd = 0; fd <= 2; ++fd)
            ::close(fd);
        arbeiten();
        ::_exit(0);
    }
    std::printf("gehalten\n");
    std::fflush(stdout);
    if (weise == u"schläft") {
        QThread::msleep(ms);
    } else if (weise == u"schreibt") {
        // Moves a byte now and then and sleeps between: no look finds it
        // running, its processor time hardly grows, its bytes do.
        const int nichts = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < ms) {
            [[maybe_unused]] const ssize_t n = ::write(nichts, "x", 1);
            QThread::msleep(20);
        }
    } else if (weise == u"platte") {
        // A vfork's parent waits in the kernel, uninterruptibly (state D,
        // as for the disk), until its child ends: neither processor time
        // nor bytes grow meanwhile.
        const struct timespec dauer {ms / 1000, (ms % 1000) * 1000000};
        if (const pid_t kind = ::vfork(); kind == 0) {
            ::clock_nanosleep(CLOCK_MONOTONIC, 0, &dauer, nullptr);
            ::_exit(0);
        } else if (kind > 0) {
            ::waitpid(kind, nullptr, 0);
        }
    } else if (weise == u"erwacht") {
        if (KindZeile() == QByteArray("los")) {
            std::printf("arbeitet\n");
            std::fflush(stdout);
            arbeiten();
        }
    } else if (weise != u"weg") {
        arbeiten();
    }
    std::_Exit(0);
});

// A holder of the lock file <file> that never lets go by itself: takes it
// without waiting and says its stand; with <weise> "arbeitet" it busy loops
// while it holds, with "schläft" it does not. Each time the test says
// "weiter", it lets go and takes it again (a new hold of the same process)
// and says its stand again.
const KindSchrittAnmeldung sperreWiederHalten("sperreWiederHalten", [](const QStringList &a) {
    const bool arbeitet = a.value(1) == u"arbeitet";
    for (;;) {
        std::optional<QByteArray> zeile;
        {
            const DateiSperre sperre(a.value(0), 0);
            std::printf("%d\n", int(sperre.stand()));
            std::fflush(stdout);
            if (arbeitet) {
                std::atomic<bool> gelesen {false};
                std::thread leser([&] {
                    zeile = KindZeile();
                    gelesen = true;
                });
                while (!gelesen.load(std::memory_order_relaxed)) {
                }
                leser.join();
            } else {
                zeile = KindZeile();
            }
        }
        if (zeile != QByteArray("weiter"))
            return QByteArray();
    }
});

// A lock <art> of <file> held by a program without our marks that hands it
// to another such holder without letting go between: the holders as the
// marks show them (a mark far beyond any file, of no process of this place),
// first one for <ms>, then another for <ms>; then it lets go as a killed run
// does (a lock file stays). Says "gehalten" once it holds.
const KindSchrittAnmeldung markeWechseln("markeWechseln", [](const QStringList &a) {
    const bool riegel = a.value(0) == u"Riegel";
    const QByteArray pfad = QFile::encodeName(a.value(1));
    const int fd = ::open(pfad.constData(), riegel ? O_WRONLY | O_CLOEXEC : O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    constexpr off_t kOben = std::numeric_limits<off_t>::max() - 1;
    const auto setzen = [fd](short art, off_t start, off_t laenge) {
        struct flock b {};
        b.l_type = art;
        b.l_whence = SEEK_SET;
        b.l_start = start;
        b.l_len = laenge;
        return ::fcntl(fd, F_OFD_SETLK, &b) == 0;
    };
    // A riegel's holder locks the file up to its mark; a lock file's holder
    // holds the file and locks its mark's byte.
    const bool gehalten = riegel ? setzen(F_WRLCK, 0, kOben)
                                 : ::flock(fd, LOCK_EX | LOCK_NB) == 0 && setzen(F_WRLCK, kOben - 1, 1);
    if (!gehalten)
        return QByteArray("nicht gehalten");
    std::printf("gehalten\n");
    std::fflush(stdout);
    QThread::msleep(a.value(2).toULong());
    // The second mark first, then the first one goes: the lock itself is held throughout.
    const bool gewechselt = riegel ? setzen(F_WRLCK, 0, kOben - 1) && setzen(F_UNLCK, kOben - 1, 1)
                                   : setzen(F_WRLCK, kOben - 2, 1) && setzen(F_UNLCK, kOben - 1, 1);
    if (!gewechselt)
        return QByteArray("nicht gewechselt");
    QThread::msleep(a.value(2).toULong());
    std::_Exit(0);
});

// Writes the keys k0, k1, … one after another for <ms>, each told on a line
// as "<n> ja" or "<n> nein <message>"; then "ende".
const KindSchrittAnmeldung schreibenWaehrend("schreibenWaehrend", [](const QStringList &a) {
    const QString datei = a.value(0);
    QElapsedTimer uhr;
    uhr.start();
    for (int n = 0; uhr.elapsed() < a.value(1).toInt(); ++n) {
        QString meldung;
        const bool ok = Profil::write(datei, QStringLiteral("Delvor"), QStringLiteral("k%1").arg(n), QString::number(n),
                                      &meldung);
        std::printf("%d %s\n", n, ok ? "ja" : ("nein " + meldung.toUtf8()).constData());
        std::fflush(stdout);
        QThread::msleep(20);
    }
    std::printf("ende\n");
    std::fflush(stdout);
    return QByteArray();
});

// Rows for the riegel and the lock file, each with each of faelle.
inline void zeilen(std::initializer_list<const char *> faelle)
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("fall");
    for (const char *art : {"Riegel", "Sperrdatei"})
        for (const char *fall : faelle)
            if (*fall)
                QTest::addRow("%s, %s", art, fall) << art << fall;
            else
                QTest::addRow("%s", art) << art << fall;
}

} // namespace
