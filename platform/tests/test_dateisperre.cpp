// The lock between processes on a lock file: one holder at a time, a bounded
// wait, and no file left once it is let go.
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
void ersetzen(const QString &datei, const QString &neu)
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
int inDerSchlange(const QString &pfad)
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
bool wartenBisInDerSchlange(const QString &pfad, int anzahl = 1)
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
// pfad; "Sperrdatei", the lock file pfad.
class Halt
{
public:
    Halt(const QString &art, const QString &pfad, int warteMs)
    {
        if (art == u"Riegel")
            m_riegel.emplace(pfad, warteMs);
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
QString sperrPfad(const QString &art, const QString &ordner)
{
    return art == u"Riegel" ? TestUmgebung::writeFile(ordner + QStringLiteral("/Zuvrig.ini"), {"[Delvor]"})
                            : ordner + QStringLiteral("/Delvor.old.lock");
}

// The seam of a test row's lock that is asked before each lock try on an
// open file (Riegel), or before each open (Sperrdatei, zumOeffnen) or
// lock try on one (Sperrdatei).
void stoerungSetzen(const QString &art, bool zumOeffnen, std::function<int(const QString &)> stoerung)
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
void loslassen(const QString &art, const QString &pfad, std::unique_ptr<Halt> &halt)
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
// busy processor; "angehalten" too (the test stops it); "schläft" sleeps.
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
} // namespace

class TestDateiSperre : public QObject
{
    Q_OBJECT

    // Rows for the riegel and the lock file, each with each of faelle.
    static void zeilen(std::initializer_list<const char *> faelle)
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

private Q_SLOTS:
    void einHalterZurZeit()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        {
            const DateiSperre erste(pfad, 0);
            QVERIFY(erste.gehalten());
            QVERIFY(QFileInfo::exists(pfad));
            // A second holder, even in this process, waits its time and goes without.
            QElapsedTimer uhr;
            uhr.start();
            const DateiSperre zweite(pfad, 60);
            QVERIFY(!zweite.gehalten());
            QCOMPARE(zweite.stand(), DateiSperre::Stand::Belegt);
            QCOMPARE(zweite.grund(), QString());
            QVERIFY(uhr.elapsed() >= 60);
        }
        QVERIFY(!QFileInfo::exists(pfad));
        const DateiSperre danach(pfad, 0);
        QVERIFY(danach.gehalten());
    }

    // A waiting holder gets the lock once the first lets go, on a lock file
    // of its own that is there while it holds and gone after.
    void warterBekommtSie()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        auto erste = std::make_unique<DateiSperre>(pfad, 0);
        QVERIFY(erste->gehalten());
        bool gehalten = false, dateiDa = false;
        std::thread warter([&] {
            const DateiSperre zweite(pfad, 5000);
            gehalten = zweite.gehalten();
            dateiDa = QFileInfo::exists(pfad);
        });
        QThread::msleep(50);
        erste.reset();
        warter.join();
        QVERIFY(gehalten);
        QVERIFY(dateiDa);
        QVERIFY(!QFileInfo::exists(pfad));
    }

    // Another program puts a new lock file in place of a held one, and a
    // second holder takes that one. The first holder's end removes only its
    // own file: the second one's stays, and a third finds the lock held.
    void nurEigeneSperrdateiEntfernt()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        auto erste = std::make_unique<DateiSperre>(pfad, 0);
        QVERIFY(erste->gehalten());
        ersetzen(pfad, env.root() + QStringLiteral("/neu"));
        const DateiSperre zweite(pfad, 0);
        QVERIFY(zweite.gehalten());
        erste.reset();
        QVERIFY(QFileInfo::exists(pfad));
        QCOMPARE(DateiSperre(pfad, 0).stand(), DateiSperre::Stand::Belegt);
    }

    void nichtAnlegbar_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        QTest::newRow("Ordner fehlt") << "fehlt" << "ihr Ordner fehlt";
        QTest::newRow("Ordner ohne Schreibrecht") << "ordner" << "es fehlt die Berechtigung";
        QTest::newRow("Datenträger voll") << "voll" << "der Datenträger ist voll";
    }
    // A lock file that cannot be made is told from one held elsewhere, at
    // once, with its reason.
    void nichtAnlegbar()
    {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        TestUmgebung env;
        const QString ordner = env.root() + (art == QLatin1String("fehlt") ? QStringLiteral("/fehlt") : QString());
        const QString pfad = ordner + QStringLiteral("/Log_TeleWahl.txt.lock");
        const QFile::Permissions vorher = QFile::permissions(ordner);
        const auto zurueck = qScopeGuard([&] {
            DateiSperre::setStoerung({});
            if (art == QLatin1String("ordner"))
                QFile::setPermissions(ordner, vorher);
        });
        if (art == QLatin1String("ordner"))
            QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner);
        if (art == QLatin1String("voll"))
            DateiSperre::setStoerung([](const QString &p) { return p.endsWith(QLatin1String(".lock")) ? ENOSPC : 0; });
        QElapsedTimer uhr;
        uhr.start();
        {
            OhneDacOverride ohne;
            const DateiSperre sperre(pfad, 1000);
            QCOMPARE(sperre.stand(), DateiSperre::Stand::NichtAnlegbar);
            QVERIFY(!sperre.gehalten());
            QCOMPARE(sperre.grund(), QStringLiteral("die Sperrdatei '%1' kann nicht angelegt werden: %2").arg(pfad, grund));
        }
        QVERIFY(uhr.elapsed() < 1000);
        QVERIFY(!QFileInfo::exists(pfad));
    }

    void verwehrt_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("warteMs");
        QTest::addColumn<QString>("grund");
        const QString fremd = QStringLiteral("die Sperrdatei '%1' gehört dem Benutzer 'nobody' und kann nicht geöffnet "
                                             "werden");
        QTest::newRow("eigene ohne Rechte")
            << "eigene" << 5000 << "die Sperrdatei '%1' kann nicht geöffnet werden: es fehlt die Berechtigung";
        QTest::newRow("eines anderen Benutzers, verlassen") << "fremd" << 5000 << fremd;
        QTest::newRow("eines anderen Benutzers, unlesbar") << "unlesbar" << 300 << fremd;
    }
    // A lock file there that this user may not open. This user's own without
    // rights, or another user's that nobody holds (a killed run of that user
    // left it), ends the wait at once, for no wait opens it; one that cannot
    // even be read (an older run of that user made it so) may be held, so its
    // wait runs out. The reason names its owner; the file stays where it is.
    void verwehrt()
    {
        QFETCH(QString, art);
        QFETCH(int, warteMs);
        QFETCH(QString, grund);
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        if (art == QLatin1String("eigene")) {
            TestUmgebung::writeBytes(pfad, QByteArray());
            QFile::setPermissions(pfad, QFile::Permissions());
        } else {
            FREMDE_SPERRDATEI(pfad);
            if (art == QLatin1String("unlesbar"))
                QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
        }
        QElapsedTimer uhr;
        uhr.start();
        {
            OhneDacOverride ohne;
            const DateiSperre sperre(pfad, warteMs);
            QCOMPARE(sperre.stand(), DateiSperre::Stand::Verwehrt);
            QVERIFY(!sperre.gehalten());
            QCOMPARE(sperre.grund(), grund.arg(pfad));
        }
        if (art == QLatin1String("unlesbar"))
            QVERIFY(uhr.elapsed() >= warteMs);
        else
            QVERIFY(uhr.elapsed() < 1000);
        QVERIFY(QFileInfo::exists(pfad));
    }

    // A process of another user (nobody) meets a lock file that a killed run
    // of this one left: refused at once, naming its owner.
    void verlassenAlsAndererBenutzer()
    {
        TestUmgebung env;
        QFile::setPermissions(env.root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::ExeOther);
        const QString pfad = env.root() + QStringLiteral("/Log_TeleWahl.txt.lock");
        TestUmgebung::writeBytes(pfad, QByteArray());
        QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        AlsNobody kind(QStringLiteral("sperreVerlassen"), {pfad});
        ALS_NOBODY_BEREIT(kind);
        QCOMPARE(kind.naechste().value_or("-").toInt(), int(DateiSperre::Stand::Verwehrt));
        const QByteArray ms = kind.naechste().value_or("-");
        QVERIFY2(ms.toInt() < 1000, ms.constData());
        QCOMPARE(QString::fromUtf8(kind.naechste().value_or("-")),
                 QStringLiteral("die Sperrdatei '%1' gehört dem Benutzer 'root' und kann nicht geöffnet werden").arg(pfad));
        QVERIFY(QFileInfo::exists(pfad));
    }

    // Two users writing one shared file: while this process holds the lock,
    // a process of another user (nobody) finds it held, waits, and gets it
    // once it is let go, on a lock file of its own that is gone after.
    void zweiBenutzer()
    {
        TestUmgebung env;
        const QString ordner = env.root() + QStringLiteral("/geteilt");
        QVERIFY(QDir().mkpath(ordner));
        const QFile::Permissions alle = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                        | QFile::ExeOther;
        QFile::setPermissions(env.root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
        QFile::setPermissions(ordner, alle);
        const QString pfad = ordner + QStringLiteral("/Log_TeleWahl.txt.lock");
        auto erste = std::make_unique<DateiSperre>(pfad, 0);
        QVERIFY(erste->gehalten());
        AlsNobody kind(QStringLiteral("sperreGeteilt"), {pfad});
        ALS_NOBODY_BEREIT(kind);
        QCOMPARE(kind.naechste().value_or("-"), QByteArray::number(int(DateiSperre::Stand::Belegt)) + ' ');
        QThread::msleep(100);
        erste.reset();
        QCOMPARE(kind.naechste().value_or("-"), QByteArray::number(int(DateiSperre::Stand::Gehalten)) + " 65534");
        QVERIFY(!kind.naechste());
        QVERIFY(!QFileInfo::exists(pfad));
    }

    void unterbrochen_data() { zeilen({"langsam", "einmal"}); }
    // The wake-ups of a wait in the queue come only while it blocks there:
    // an open or a lock try that a signal would break (on a network folder)
    // is never broken by one, also when the wait goes on with a new file.
    // A call that a signal broke all the same is made again. The lock is
    // held, never given up for it.
    void unterbrochen()
    {
        QFETCH(QString, art);
        QFETCH(QString, fall);
        TestUmgebung env;
        const std::optional<QByteArray> antwort =
            imKind(QStringLiteral("unterbrochen"), {art, sperrPfad(art, env.root()), fall}, kKindHoechstensMs);
        QVERIFY2(antwort, "Die Sperre kommt nicht.");
        QCOMPARE(*antwort, QByteArray("0 "));
    }

    void wartetImKern_data() { zeilen({""}); }
    // A wait sleeps in the kernel's queue, where the lock is handed to it as
    // its holder lets go; only its wake-ups break the sleep, ten a second,
    // not a try every few milliseconds.
    void wartetImKern()
    {
        QFETCH(QString, art);
        TestUmgebung env;
        const QString pfad = sperrPfad(art, env.root());
        auto halter = std::make_unique<Halt>(art, pfad, 0);
        QByteArray antwort;
        long wechsel = -1;
        std::thread warter([&] {
            struct rusage vorher {};
            struct rusage nachher {};
            ::getrusage(RUSAGE_THREAD, &vorher);
            antwort = Halt(art, pfad, 10000).antwort();
            ::getrusage(RUSAGE_THREAD, &nachher);
            wechsel = nachher.ru_nvcsw - vorher.ru_nvcsw;
        });
        // Held a second: the waiter sleeps through it.
        QThread::msleep(1000);
        loslassen(art, pfad, halter);
        warter.join();
        QCOMPARE(antwort, QByteArray("0 "));
        qInfo("%ld Mal geweckt", wechsel);
        QVERIFY2(wechsel <= 30, qPrintable(QString::number(wechsel)));
    }

    void haltendeKette_data() { zeilen({""}); }
    // Writers waiting for each other in a queue that lasts longer than the
    // bound: each holds the lock a while, below the bound, and leaves the
    // file as it was (a lock file too, as a killed run does); the last gets
    // it long after the bound. The waiters see the lock change hands on the
    // one file, and none is refused.
    void haltendeKette()
    {
        QFETCH(QString, art);
        constexpr int kHalter = 8;
        constexpr int kWarteMs = 2000;
        constexpr int kHaltMs = 400;
        TestUmgebung env;
        const QString pfad = sperrPfad(art, env.root());
        std::vector<std::unique_ptr<KindProzess>> halter;
        for (int i = 0; i < kHalter; ++i) {
            halter.push_back(std::make_unique<KindProzess>(
                QStringLiteral("haltenWeile"),
                QStringList{art, pfad, QString::number(kWarteMs), QString::number(kHaltMs)}));
        }
        for (auto &h : halter)
            QCOMPARE(h->zeile(kKindHoechstensMs).value_or("-"), QByteArray("bereit"));
        // All in the queue before the first holder lets go.
        auto erster = std::make_unique<Halt>(art, pfad, 0);
        for (auto &h : halter)
            h->senden("los");
        QVERIFY(wartenBisInDerSchlange(pfad, kHalter));
        erster.reset();
        for (auto &h : halter)
            QCOMPARE(h->zeile(kKindHoechstensMs + kHalter * kHaltMs).value_or("-"), QByteArray("0 "));
    }

    void weitergereicht_data() { zeilen({""}); }
    // Writers hand the lock on among themselves, far more often than a wait
    // goes round at once for a file replaced without a holder, each to a
    // file of its own, while one waits: it waits as long as they do, and
    // gets the lock after them.
    void weitergereicht()
    {
        QFETCH(QString, art);
        TestUmgebung env;
        const std::optional<QByteArray> antwort =
            imKind(QStringLiteral("weitergereicht"), {art, sperrPfad(art, env.root()), QStringLiteral("500"),
                                                       QStringLiteral("1100")},
                   4 * kKindHoechstensMs);
        QVERIFY2(antwort, "Die Sperre kommt nicht.");
        QCOMPARE(*antwort, QByteArray("0 "));
    }

    // The riegel on a file itself: a second holder waits its time and goes
    // without; one that waits while the holder puts a new file in place of
    // the old one gets the new file, not the old one that no name names.
    void riegel()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Geteilt.dx$");
        QCOMPARE(DateiRiegel(pfad, 0).stand(), DateiRiegel::Stand::Ohne); // no file yet
        TestUmgebung::writeBytes(pfad, "alt\r\n");
        auto erster = std::make_unique<DateiRiegel>(pfad, 0);
        QCOMPARE(erster->stand(), DateiRiegel::Stand::Gehalten);
        QCOMPARE(DateiRiegel(pfad, 60).stand(), DateiRiegel::Stand::Belegt);
        DateiRiegel::Stand zweiter = DateiRiegel::Stand::Ohne;
        DateiRiegel::Stand dritter = DateiRiegel::Stand::Ohne;
        std::thread warter([&] {
            const DateiRiegel r(pfad, 5000);
            zweiter = r.stand();
            dritter = DateiRiegel(pfad, 0).stand();
        });
        QThread::msleep(50);
        QVERIFY(TextDatei::writeBytes(pfad, "neu\r\n"));
        erster.reset();
        warter.join();
        QCOMPARE(zweiter, DateiRiegel::Stand::Gehalten);
        QCOMPARE(dritter, DateiRiegel::Stand::Belegt);
    }

    void sperreAufSchreibDeskriptor_data()
    {
        QTest::addColumn<QString>("wer");
        QTest::newRow("Riegel einer geteilten Datei") << "Riegel";
        QTest::newRow("Einstellungen") << "Einstellungen";
        QTest::newRow("Einstellungen, Datei fehlt") << "fehlt";
        QTest::newRow("Einstellungen, Verweis auf fehlende Datei") << "Verweis";
    }
    // The riegel of a shared file and the lock of a settings write are
    // record locks held on the file on a descriptor opened for writing, as a
    // network folder needs: while one is held, a write lock tried from a
    // fresh descriptor meets it (EAGAIN). A descriptor opened for reading
    // could never have taken it (EBADF): a lock on such a descriptor, or on
    // the settings' folder, is on NFS no lock at all. Once let go, the file
    // is free. A settings file that links to a missing file is locked on the
    // file the lock makes where the link leads.
    void sperreAufSchreibDeskriptor()
    {
        QFETCH(QString, wer);
        TestUmgebung env;
        const QString datei = env.root() + QStringLiteral("/Zuvrig.ini");
        if (wer == u"Verweis")
            QVERIFY(QFile::link(env.root() + QStringLiteral("/ziel.ini"), datei));
        else if (wer != u"fehlt")
            TestUmgebung::writeFile(datei, {"[Delvor]", "Farbe=blau"});
        int schreibend = -1;
        int lesend = -1;
        const auto pruefen = [&] {
            schreibend = Zugriffsrechte::fremdSperren(datei, O_RDWR);
            lesend = Zugriffsrechte::fremdSperren(datei, O_RDONLY);
        };
        if (wer == u"Riegel") {
            const DateiRiegel riegel(datei, 0);
            QCOMPARE(riegel.stand(), DateiRiegel::Stand::Gehalten);
            pruefen();
        } else {
            // Checked while the write is about to put its new file in place
            // (through the link: where it leads).
            TextDatei::setStoerung([&](TextDatei::Schritt s, const QString &pfad) {
                if (s == TextDatei::Schritt::Umbenennen
                    && QFileInfo(pfad).canonicalFilePath() == QFileInfo(datei).canonicalFilePath())
                    pruefen();
                return 0;
            });
            const auto zurueck = qScopeGuard([] { TextDatei::setStoerung({}); });
            // A lock that is tried for ever on the file ends the test here.
            const QByteArray geschrieben = binnen(kKindHoechstensMs, "Das Schreiben der Einstellungen endet nicht.", [&] {
                return QByteArray(
                    Profil::write(datei, QStringLiteral("Delvor"), QStringLiteral("Farbe"), QStringLiteral("grün"))
                        ? "ja"
                        : "nein");
            });
            QCOMPARE(geschrieben, QByteArray("ja"));
            QCOMPARE(Profil::read(datei, QStringLiteral("Delvor"), QStringLiteral("Farbe"), QString()),
                     QStringLiteral("grün"));
        }
        QCOMPARE(schreibend, EAGAIN);
        QCOMPARE(lesend, EBADF);
        QCOMPARE(Zugriffsrechte::fremdSperren(datei, O_RDWR), 0);
    }

    // The settings' lock on a missing file makes it to lock it, and a change
    // that writes nothing leaves no file behind.
    void einstellungenOhneDatei()
    {
        TestUmgebung env;
        const QString datei = env.root() + QStringLiteral("/Zuvrig.ini");
        QVERIFY(Profil::write(datei, QStringLiteral("Delvor"), QStringLiteral("Farbe"), QString()));
        QVERIFY(Profil::update(datei, QStringLiteral("Delvor"), QStringLiteral("Farbe"),
                               [](const QString &, bool) { return QString(); }));
        QVERIFY(!QFileInfo::exists(datei));
        QCOMPARE(QDir(env.root()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Another program holds the settings file's lock and does not let go
    // (gesperrtSchreiben): the first write waits its bound; the following
    // ones of the run find the same holder and are not made to wait again.
    // A write that would change nothing is done; one that changes is refused
    // and says why in the debug log, and the file stays as it was. A write
    // that finds the lock free again is made; a later holder is waited for
    // the whole bound again, and so is a new hold of the same holder.
    void einstellungenGesperrt()
    {
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "a=1"});
        const QByteArray gehalten = QByteArray::number(int(DateiRiegel::Stand::Gehalten));
        auto halter = std::make_unique<KindProzess>(QStringLiteral("riegelWiederHalten"), QStringList{datei});
        QCOMPARE(halter->zeile(kKindHoechstensMs).value_or("-"), gehalten);
        KindProzess schreiber(QStringLiteral("gesperrtSchreiben"), {datei});
        const int bisAufAlleWartenden =
            Profil::kEinstellungenWarteMs + kGesperrtSchreiben * Profil::kEinstellungenWarteMs + kKindHoechstensMs;
        const QList<QByteArray> zeiten = schreiber.zeile(bisAufAlleWartenden).value_or("-").split(' ');
        qInfo("erstes Schreiben in %s ms, %d weitere in %s ms", zeiten.value(0).constData(), kGesperrtSchreiben,
              zeiten.value(1).constData());
        QVERIFY2(zeiten.size() == 2, "Das Schreiben endet nicht, oder ein Schreiben ohne Änderung scheitert.");
        QVERIFY(zeiten[0].toInt() >= Profil::kEinstellungenWarteMs);
        // Not a tenth of a second each, let alone the bound.
        QVERIFY2(zeiten[1].toInt() < kGesperrtSchreiben * 100, zeiten[1].constData());
        const QString grund = QStringLiteral("Nicht geschrieben, denn die Datei '") + datei
                              + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm ");
        const QString lange = grund + QStringLiteral("gibt ihre Sperre 3 Sekunden lang nicht frei.");
        const QString schon = grund + QStringLiteral("gab ihre Sperre schon beim letzten Schreiben 3 Sekunden lang nicht frei und hält sie noch.");
        QCOMPARE(schreiber.zeile(bisAufAlleWartenden).value_or("-"), QByteArray("nicht geschrieben"));
        QCOMPARE(QString::fromUtf8(schreiber.zeile(kKindHoechstensMs).value_or("-")), schon);
        QCOMPARE(TextDatei::readLines(datei), (QStringList{"[Delvor]", "a=1"}));

        // The time, the answer and the debug line of the next write.
        const auto weiter = [&]() -> std::pair<int, QString> {
            schreiber.senden("weiter");
            const QList<QByteArray> antwort = schreiber.zeile(bisAufAlleWartenden).value_or("-").split(' ');
            return {antwort.value(0).toInt(),
                    QString::fromUtf8(antwort.mid(1).join(' ')) + u'|'
                        + QString::fromUtf8(schreiber.zeile(kKindHoechstensMs).value_or("-"))};
        };
        halter.reset();
        QCOMPARE(weiter().second, QStringLiteral("geschrieben|"));
        QCOMPARE(TextDatei::readLines(datei), (QStringList{"[Delvor]", "a=1", "b=3"}));

        halter = std::make_unique<KindProzess>(QStringLiteral("riegelWiederHalten"), QStringList{datei});
        QCOMPARE(halter->zeile(kKindHoechstensMs).value_or("-"), gehalten);
        for (int halt = 0; halt < 2; ++halt) {
            // A new hold is waited for the whole bound, be it of another
            // holder or the same one that let go and took the lock again.
            const auto [ms, antwort] = weiter();
            QCOMPARE(antwort, QStringLiteral("nicht geschrieben|") + lange);
            QVERIFY2(ms >= Profil::kEinstellungenWarteMs, qPrintable(QString::number(ms)));
            // The same hold again is not.
            const auto [gleich, wieder] = weiter();
            QCOMPARE(wieder, QStringLiteral("nicht geschrieben|") + schon);
            QVERIFY2(gleich < 100, qPrintable(QString::number(gleich)));
            halter->senden("weiter");
            QCOMPARE(halter->zeile(kKindHoechstensMs).value_or("-"), gehalten);
        }
        QCOMPARE(TextDatei::readLines(datei), (QStringList{"[Delvor]", "a=1", "b=3"}));
    }

    void festgehalteneSperre_data()
    {
        QTest::addColumn<QString>("halter");
        QTest::newRow("eine Weile") << "eine Weile";
        QTest::newRow("ohne Ende") << "ohne Ende";
        QTest::newRow("angehalten") << "angehalten";
    }
    // Another writer keeps the settings file's lock while it works slowly:
    // for 4 s and then lets go, until the writes beside it are over, or it
    // is stopped while it holds the lock. Writes beside it wait in the queue
    // and, once it kept the lock for the whole wait, are refused with that
    // reason, never made without the lock: the holder's write-back then
    // loses none of them. Once it lets go, writes are taken again. No line
    // of the file is torn.
    void festgehalteneSperre()
    {
        QFETCH(QString, halter);
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "a=1"});
        const bool weile = halter == u"eine Weile";
        KindProzess langsam(QStringLiteral("langsamSchreiben"), {datei, weile ? QStringLiteral("4000") : QStringLiteral("-")});
        QCOMPARE(langsam.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        if (halter == u"angehalten")
            QCOMPARE(::kill(langsam.pid(), SIGSTOP), 0);
        const int schreibMs = weile ? 7000 : 4500;
        KindProzess schreiber(QStringLiteral("schreibenWaehrend"), {datei, QString::number(schreibMs)});
        QMap<int, bool> geschrieben;
        QStringList gruende;
        bool fertig = false;
        bool nachDemHalter = false; // a write taken after the holder let go
        for (;;) {
            const QByteArray z = schreiber.zeile(schreibMs + 2 * Profil::kEinstellungenWarteMs).value_or("-");
            QVERIFY2(z != "-", "Der Schreiber endet nicht.");
            if (z == "ende")
                break;
            const QList<QByteArray> teile = z.split(' ');
            geschrieben.insert(teile.value(0).toInt(), teile.value(1) == "ja");
            if (teile.value(1) == "nein")
                gruende << QString::fromUtf8(z.mid(z.indexOf(" nein ") + 6));
            if (weile && !fertig)
                fertig = langsam.zeile(1).has_value();
            else if (fertig && teile.value(1) == "ja")
                nachDemHalter = true;
        }
        if (halter == u"angehalten")
            QCOMPARE(::kill(langsam.pid(), SIGCONT), 0);
        if (!weile)
            langsam.senden("weiter");
        if (!fertig)
            QCOMPARE(langsam.zeile(kKindHoechstensMs).value_or("-"), QByteArray("fertig"));

        const QStringList zeilen = TextDatei::readLines(datei);
        static const QRegularExpression ganz(QStringLiteral("^(\\[Delvor\\]|a=1|halter=1|k\\d+=\\d+)$"));
        for (const QString &z : zeilen)
            QVERIFY2(ganz.match(z).hasMatch(), qPrintable(z));
        QVERIFY(zeilen.contains(QStringLiteral("halter=1")));
        int verloren = 0;
        for (auto it = geschrieben.cbegin(); it != geschrieben.cend(); ++it)
            if (*it && !zeilen.contains(QStringLiteral("k%1=%1").arg(it.key())))
                ++verloren;
        QCOMPARE(verloren, 0);
        const QString lange = QStringLiteral("Die Datei '") + datei
                              + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm gibt ihre Sperre 3 "
                                               "Sekunden lang nicht frei.");
        QVERIFY(!gruende.isEmpty());
        QCOMPARE(gruende.first(), lange);
        if (weile) {
            QVERIFY(fertig);
            QVERIFY2(nachDemHalter, "Nach dem Halter wird nichts mehr geschrieben.");
        } else {
            QCOMPARE(geschrieben.values().count(true), 0);
        }
    }

    void vieleSchreiberAufEinemProzessor_data()
    {
        QTest::addColumn<int>("schreiber");
        QTest::addColumn<int>("schluessel");  // keys each writer writes, one write each
        QTest::addColumn<int>("haltMs");      // how long each write works with the lock held
        QTest::addColumn<int>("fuellzeilen"); // lines of another section, which each write carries
        QTest::addColumn<int>("hoechstensMs");
        QTest::newRow("vier, jeder länger als die Frist")
            << 4 << 1 << Profil::kEinstellungenWarteMs * 3 / 2 << 0
            << 4 * Profil::kEinstellungenWarteMs * 3 / 2 + 4 * kKindHoechstensMs;
        QTest::newRow("sechzig in der Schlange") << 60 << 2 << 0 << 50000 << 150000;
    }
    // Writers of one settings file on one processor that busy loops share:
    // a few whose writes each work with the lock held half again as long as
    // the bound (as a large file on a starved processor does), or many that
    // each rewrite a large file. They wait for each other in a queue that
    // lasts far longer than the bound, and none is refused, for each holder
    // works and they hand the lock on; every key stands in the file.
    void vieleSchreiberAufEinemProzessor()
    {
        QFETCH(int, schreiber);
        QFETCH(int, schluessel);
        QFETCH(int, haltMs);
        QFETCH(int, fuellzeilen);
        QFETCH(int, hoechstensMs);
        TestUmgebung env;
        QStringList vorher {QStringLiteral("[Andere]")};
        for (int i = 0; i < fuellzeilen; ++i)
            vorher << QStringLiteral("Zeile%1=%2").arg(i).arg(QString(40, u'x'));
        vorher << QStringLiteral("[Delvor]");
        const QString datei = env.root() + QStringLiteral("/Zuvrig.ini");
        QVERIFY(TextDatei::writeLines(datei, vorher));
        cpu_set_t erlaubt;
        CPU_ZERO(&erlaubt);
        QCOMPARE(::sched_getaffinity(0, sizeof erlaubt, &erlaubt), 0);
        int cpu = 0;
        while (!CPU_ISSET(cpu, &erlaubt))
            ++cpu;
        cpu_set_t einer;
        CPU_ZERO(&einer);
        CPU_SET(cpu, &einer);
        std::atomic<bool> laufen {true};
        std::vector<std::thread> schleifen;
        for (int i = 0; i < 4; ++i)
            schleifen.emplace_back([&] {
                ::pthread_setaffinity_np(::pthread_self(), sizeof einer, &einer);
                while (laufen.load(std::memory_order_relaxed)) {
                }
            });
        const auto anhalten = qScopeGuard([&] {
            laufen = false;
            for (std::thread &t : schleifen)
                t.join();
        });
        QElapsedTimer uhr;
        uhr.start();
        std::vector<std::unique_ptr<QProcess>> prozesse;
        for (int i = 0; i < schreiber; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setChildProcessModifier([einer] { ::sched_setaffinity(0, sizeof einer, &einer); });
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(QStringLiteral(INI_SCHREIBER), {datei, QStringLiteral("S%1_").arg(i), QString::number(schluessel),
                                                     QStringLiteral("1"), QString::number(haltMs)});
            prozesse.push_back(std::move(p));
        }
        int abgewiesen = 0;
        for (auto &p : prozesse) {
            QVERIFY2(p->waitForFinished(int(qMax<qint64>(0, hoechstensMs - uhr.elapsed()))),
                     "Die Schreiber enden nicht.");
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            abgewiesen += p->exitCode();
        }
        qInfo("%d Schreiber in %lld ms", schreiber, uhr.elapsed());
        QCOMPARE(abgewiesen, 0);
        // The holds came one after another: the queue outlasted the bound.
        QVERIFY(uhr.elapsed() >= qMax(schreiber * haltMs, Profil::kEinstellungenWarteMs));
        QCOMPARE(Profil::keys(datei, QStringLiteral("Delvor")).size(), schreiber * schluessel);
        if (fuellzeilen > 0)
            QCOMPARE(Profil::read(datei, QStringLiteral("Andere"), QStringLiteral("Zeile%1").arg(fuellzeilen - 1),
                                  QString()),
                     QString(40, u'x'));
        for (int i = 0; i < schreiber; ++i)
            for (int n = 0; n < schluessel; ++n)
                QCOMPARE(Profil::read(datei, QStringLiteral("Delvor"), QStringLiteral("S%1_%2").arg(i).arg(n), QString()),
                         QString::number(n * 7));
    }

    void arbeitenderHalter_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("weise");   // how the holder keeps the lock (haltenUndArbeiten)
        QTest::addColumn<int>("warteMs");
        QTest::addColumn<QString>("grund");   // the riegel's reason; "" where the wait gets the lock
        QTest::addColumn<bool>("abgewiesen"); // a refused riegel names its holder, not to be waited for again
        const QString lange = QStringLiteral("ein anderes Programm gibt ihre Sperre 3 Sekunden lang nicht frei");
        for (const char *art : {"Riegel", "Sperrdatei"}) {
            QTest::addRow("%s, arbeitet langsam", art) << art << "arbeitet" << 3000 << QString() << false;
            QTest::addRow("%s, schreibt langsam", art) << art << "schreibt" << 3000 << QString() << false;
            QTest::addRow("%s, wartet auf die Platte", art) << art << "platte" << 3000 << QString() << false;
            QTest::addRow("%s, arbeitet über die längere Frist", art)
                << art << "arbeitet" << 300
                << "ein anderes Programm schreibt seit 3 Sekunden in die Datei und gibt ihre Sperre nicht frei"
                << true;
            QTest::addRow("%s, schläft", art) << art << "schläft" << 3000 << lange << true;
            QTest::addRow("%s, angehalten", art) << art << "angehalten" << 3000 << lange << true;
            QTest::addRow("%s, weg", art) << art << "weg" << 3000 << lange << true;
        }
    }
    // A holder that keeps the lock longer than the bound while it works
    // (its process runs) is waited for, up to ten times the bound; one that
    // sleeps, is stopped, or whose process is gone (another process that
    // shares its descriptor holds on) is refused once the bound ran out,
    // and a refused riegel names it, so a later write of the run is refused
    // at once; so does one refused after it worked on for the longer bound.
    void arbeitenderHalter()
    {
        QFETCH(QString, art);
        QFETCH(QString, weise);
        QFETCH(int, warteMs);
        QFETCH(QString, grund);
        QFETCH(bool, abgewiesen);
        constexpr int kHaltMs = 5000;
        TestUmgebung env;
        const QString pfad = sperrPfad(art, env.root());
        KindProzess halter(QStringLiteral("haltenUndArbeiten"), {art, pfad, weise, QString::number(kHaltMs)});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        if (weise == u"angehalten")
            QCOMPARE(::kill(pid_t(halter.pid()), SIGSTOP), 0);
        const auto weiter = qScopeGuard([&] {
            if (weise == u"angehalten")
                ::kill(pid_t(halter.pid()), SIGCONT);
        });
        QElapsedTimer uhr;
        uhr.start();
        if (art == u"Riegel") {
            const DateiRiegel riegel(pfad, warteMs);
            const QString vorne = QStringLiteral("die Datei '") + pfad + QStringLiteral("' lässt sich nicht sperren: ");
            QCOMPARE(riegel.grund(), grund.isEmpty() ? QString() : vorne + grund);
            QCOMPARE(riegel.stand(), grund.isEmpty() ? DateiRiegel::Stand::Gehalten : DateiRiegel::Stand::Belegt);
            QCOMPARE(riegel.abweisung().has_value(), abgewiesen);
            if (abgewiesen) {
                QCOMPARE(qint64(riegel.abweisung()->halter.pid), halter.pid());
                QCOMPARE(riegel.abweisung()->arbeitete, weise == u"arbeitet");
            }
        } else {
            const DateiSperre sperre(pfad, warteMs);
            QCOMPARE(sperre.stand(), grund.isEmpty() ? DateiSperre::Stand::Gehalten : DateiSperre::Stand::Belegt);
        }
        qInfo("nach %lld ms", uhr.elapsed());
        if (!grund.isEmpty())
            QVERIFY(uhr.elapsed() >= 3000);
    }

    // A holder that worked on for the longer bound costs that wait once:
    // a later wait that finds the same hold is refused at once, and says
    // so.
    void arbeitenderHalterEinmal()
    {
        TestUmgebung env;
        const QString pfad = sperrPfad(QStringLiteral("Riegel"), env.root());
        KindProzess halter(QStringLiteral("haltenUndArbeiten"), {QStringLiteral("Riegel"), pfad,
                                                                 QStringLiteral("arbeitet"), QStringLiteral("15000")});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        const DateiRiegel erster(pfad, 300);
        QCOMPARE(erster.stand(), DateiRiegel::Stand::Belegt);
        const std::optional<DateiRiegel::Abweisung> abweisung = erster.abweisung();
        QVERIFY(abweisung && abweisung->arbeitete);
        QElapsedTimer uhr;
        uhr.start();
        const DateiRiegel zweiter(pfad, 300, DateiRiegel::Fehlt::Ohne, &*abweisung);
        QVERIFY2(uhr.elapsed() < 1000, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(zweiter.stand(), DateiRiegel::Stand::Belegt);
        QCOMPARE(zweiter.grund(), QStringLiteral("die Datei '") + pfad
                                      + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm schrieb schon "
                                                       "beim letzten Schreiben 3 Sekunden lang in die Datei und hält "
                                                       "ihre Sperre noch"));
    }

    void arbeitNachBlick_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("waechst"); // what grows from look to look
        QTest::addColumn<bool>("gehalten");
        for (const char *art : {"Riegel", "Sperrdatei"}) {
            QTest::addRow("%s, Bytes", art) << art << "Bytes" << true;
            QTest::addRow("%s, Prozessorzeit", art) << art << "Zeit" << true;
            QTest::addRow("%s, nichts", art) << art << "nichts" << false;
        }
    }
    // What a look finds of the holder's work, each sign alone: a holder
    // that neither runs nor waits for the disk, but moves bytes (or uses
    // the processor) between two looks, works, and is waited for beyond the
    // bound until it lets go; one that shows no sign is refused at the bound.
    void arbeitNachBlick()
    {
        QFETCH(QString, art);
        QFETCH(QString, waechst);
        QFETCH(bool, gehalten);
        constexpr int kWarteMs = 1000;
        constexpr int kHaltMs = 2500;
        TestUmgebung env;
        const QString pfad = sperrPfad(art, env.root());
        KindProzess halter(QStringLiteral("haltenUndArbeiten"), {art, pfad, QStringLiteral("schläft"),
                                                                 QString::number(kHaltMs)});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        quint64 blicke = 0;
        Sperrwarten::setArbeitsblick([&](pid_t pid) -> std::optional<Sperrwarten::Arbeit> {
            if (pid != pid_t(halter.pid()))
                return std::nullopt;
            ++blicke;
            return Sperrwarten::Arbeit{false, waechst == u"Zeit" ? blicke : 0, waechst == u"Bytes" ? blicke : 0};
        });
        const auto zurueck = qScopeGuard([] { Sperrwarten::setArbeitsblick({}); });
        QElapsedTimer uhr;
        uhr.start();
        const QByteArray antwort = Halt(art, pfad, kWarteMs).antwort();
        qInfo("nach %lld ms, %llu Blicke", uhr.elapsed(), blicke);
        QCOMPARE(antwort.left(2), QByteArray::number(int(gehalten ? DateiSperre::Stand::Gehalten : DateiSperre::Stand::Belegt)) + ' ');
        QVERIFY(uhr.elapsed() >= kWarteMs);
        if (!gehalten)
            QVERIFY2(uhr.elapsed() < kHaltMs, qPrintable(QString::number(uhr.elapsed())));
    }

    void sperrdateiEinmalProHalt_data()
    {
        QTest::addColumn<QString>("weise"); // how the holder keeps the lock file (sperreWiederHalten)
        QTest::addColumn<int>("warteMs");
        QTest::addColumn<int>("grenzeMs");  // the bound of the first wait
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("zweiter");
        QTest::newRow("arbeitet") << "arbeitet" << 300 << 3000
                                  << "ein anderes Programm schreibt seit 3 Sekunden in die Datei und gibt ihre Sperre "
                                     "nicht frei"
                                  << "ein anderes Programm schrieb schon beim letzten Schreiben 3 Sekunden lang in die "
                                     "Datei und hält ihre Sperre noch";
        QTest::newRow("schläft") << "schläft" << 1000 << 1000
                                 << "ein anderes Programm gibt ihre Sperre 1 Sekunde lang nicht frei"
                                 << "ein anderes Programm gab ihre Sperre schon beim letzten Schreiben 1 Sekunde lang "
                                    "nicht frei und hält sie noch";
    }
    // Another program holds a lock file (the use log's, the registry's, …):
    // the first wait of this process for that hold runs out and says why;
    // a later one, of any thread, that finds the same hold is refused at
    // once and says so. A new hold, of the same holder too, is waited for
    // again; once the lock was had, the holder is forgotten.
    void sperrdateiEinmalProHalt()
    {
        QFETCH(QString, weise);
        QFETCH(int, warteMs);
        QFETCH(int, grenzeMs);
        QFETCH(QString, erster);
        QFETCH(QString, zweiter);
        TestUmgebung env;
        const QString datei = env.root() + QStringLiteral("/Delvor.use");
        const QString pfad = DateiSperre::fuer(datei);
        const QByteArray gehalten = QByteArray::number(int(DateiSperre::Stand::Gehalten));
        KindProzess halter(QStringLiteral("sperreWiederHalten"), {pfad, weise});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), gehalten);
        const QString vorne = QStringLiteral("die Datei '") + datei + QStringLiteral("' lässt sich nicht sperren: ");
        // The wait's milliseconds and its stand and reason.
        const auto warten = [&] {
            QElapsedTimer uhr;
            uhr.start();
            const DateiSperre sperre(pfad, warteMs);
            return std::pair{uhr.elapsed(), QByteArray::number(int(sperre.stand())) + ' ' + sperre.grund().toUtf8()};
        };
        const QByteArray belegt = QByteArray::number(int(DateiSperre::Stand::Belegt)) + ' ';
        for (int halt = 0; halt < 2; ++halt) {
            const auto [ms, antwort] = warten();
            qInfo("Halt %d: erstes Warten %lld ms", halt + 1, ms);
            QCOMPARE(antwort, belegt + (vorne + erster).toUtf8());
            QVERIFY2(ms >= grenzeMs, qPrintable(QString::number(ms)));
            std::pair<qint64, QByteArray> wieder;
            std::thread([&] { wieder = warten(); }).join();
            QCOMPARE(wieder.second, belegt + (vorne + zweiter).toUtf8());
            QVERIFY2(wieder.first < 1000, qPrintable(QString::number(wieder.first)));
            halter.senden("weiter");
            QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), gehalten);
        }
        QCOMPARE(halter.ende(kKindHoechstensMs), std::optional<int>(0));
        QVERIFY(DateiSperre(pfad, warteMs).gehalten());
    }

    void halterWechselt_data() { zeilen({""}); }
    // A holder keeps the lock almost the whole bound and hands it to another
    // without letting go between, which keeps it almost the whole bound
    // again: the marks show the change, the bound counts anew from it, and
    // the wait gets the lock once the second lets go.
    void halterWechselt()
    {
        QFETCH(QString, art);
        constexpr int kWarteMs = 3000;
        constexpr int kHaltMs = 2000;
        TestUmgebung env;
        const QString pfad = sperrPfad(art, env.root());
        KindProzess halter(QStringLiteral("markeWechseln"), {art, pfad, QString::number(kHaltMs)});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        QElapsedTimer uhr;
        uhr.start();
        const Halt halt(art, pfad, kWarteMs);
        qInfo("nach %lld ms", uhr.elapsed());
        QCOMPARE(halt.antwort(), QByteArray("0 "));
        QVERIFY2(uhr.elapsed() >= kWarteMs, qPrintable(QString::number(uhr.elapsed())));
    }

    void programmendeWartetKurz_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("endeNachMs"); // when the end comes; 0: before the wait
        for (const char *art : {"Riegel", "Sperrdatei"}) {
            QTest::addRow("%s, Ende vorher", art) << art << 0;
            QTest::addRow("%s, Ende im Warten", art) << art << 500;
        }
    }
    // Once the program's end has come, a holder that works is waited for
    // no longer than the bound in all.
    void programmendeWartetKurz()
    {
        QFETCH(QString, art);
        QFETCH(int, endeNachMs);
        static std::atomic<bool> ende;
        ende = endeNachMs == 0;
        Sperrwarten::setEndeAbfrage([] { return ende.load(); });
        const auto zurueck = qScopeGuard([] { Sperrwarten::setEndeAbfrage(nullptr); });
        TestUmgebung env;
        const QString pfad = sperrPfad(art, env.root());
        KindProzess halter(QStringLiteral("haltenUndArbeiten"), {art, pfad, QStringLiteral("arbeitet"),
                                                                 QStringLiteral("15000")});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        std::thread spaeter([endeNachMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(endeNachMs));
            ende = true;
        });
        const auto warten = qScopeGuard([&] { spaeter.join(); });
        QElapsedTimer uhr;
        uhr.start();
        if (art == u"Riegel") {
            const DateiRiegel riegel(pfad, 1000);
            QCOMPARE(riegel.stand(), DateiRiegel::Stand::Belegt);
            QCOMPARE(riegel.grund(), QStringLiteral("die Datei '") + pfad
                                         + QStringLiteral("' lässt sich nicht sperren: ein anderes Programm schreibt "
                                                          "seit 1 Sekunde in die Datei und gibt ihre Sperre nicht frei"));
        } else {
            const DateiSperre sperre(pfad, 1000);
            QCOMPARE(sperre.stand(), DateiSperre::Stand::Belegt);
        }
        // Without the end: ten times the bound.
        QVERIFY2(uhr.elapsed() >= 1000 && uhr.elapsed() < 5000, qPrintable(QString::number(uhr.elapsed())));
    }

    // At the end, a run's writes of the settings under a holder that works
    // take one short wait together: the first waits the bound, the others
    // find the same hold and are refused at once.
    void programmendeSchreibtKurz()
    {
        Sperrwarten::setEndeAbfrage([] { return true; });
        const auto zurueck = qScopeGuard([] { Sperrwarten::setEndeAbfrage(nullptr); });
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]"});
        KindProzess halter(QStringLiteral("haltenUndArbeiten"), {QStringLiteral("Riegel"), datei,
                                                                 QStringLiteral("arbeitet"), QStringLiteral("40000")});
        QCOMPARE(halter.zeile(kKindHoechstensMs).value_or("-"), QByteArray("gehalten"));
        QElapsedTimer uhr;
        uhr.start();
        QStringList meldungen;
        for (const char *schluessel : {"Ver", "VerBit", "Dir"}) {
            QString meldung;
            QVERIFY(!Profil::write(datei, QStringLiteral("Delvor"), QLatin1String(schluessel), QStringLiteral("1"),
                                   &meldung));
            meldungen << meldung;
        }
        QVERIFY2(uhr.elapsed() < 2 * Profil::kEinstellungenWarteMs, qPrintable(QString::number(uhr.elapsed())));
        QVERIFY2(meldungen.at(0).contains(QStringLiteral("schreibt seit 3 Sekunden in die Datei")), qPrintable(meldungen.at(0)));
        QVERIFY2(meldungen.at(2).contains(QStringLiteral("schrieb schon beim letzten Schreiben 3 Sekunden lang")),
                 qPrintable(meldungen.at(2)));
    }

    void verknuepfteEinstellungen_data()
    {
        QTest::addColumn<QStringList>("verweise"); // "name>target", relative to the test's folder
        QTest::addColumn<QString>("vorhanden");    // a file there before the write
        QTest::addColumn<QString>("wert");         // null: the key is removed, nothing to write
        QTest::addColumn<QString>("ziel");         // the file that holds the key afterwards
        QTest::addColumn<QString>("grund");        // why the write fails; %1 the folder
        QTest::addColumn<QStringList>("danach");   // what the folder holds afterwards
        const QString zuvrig = QStringLiteral("Zuvrig.ini");
        const QString gruen = QStringLiteral("grün");
        QTest::newRow("Verweis auf fehlende Datei")
            << QStringList{"Zuvrig.ini>ziel.ini"} << "" << gruen << "ziel.ini" << "" << QStringList{zuvrig, "ziel.ini"};
        QTest::newRow("Verweis auf fehlende Datei, nichts zu schreiben")
            << QStringList{"Zuvrig.ini>ziel.ini"} << "" << QString() << "" << "" << QStringList{zuvrig};
        QTest::newRow("Verweis auf fehlende Datei in fehlendem Ordner")
            << QStringList{"Zuvrig.ini>fehlt/ziel.ini"} << "" << gruen << ""
            << "Die Datei '%1/fehlt/ziel.ini' konnte nicht geschrieben werden: ihr Ordner fehlt." << QStringList{zuvrig};
        QTest::newRow("Kette von Verweisen auf fehlende Datei")
            << QStringList{"Zuvrig.ini>a.ini", "a.ini>unter/b.ini", "unter/b.ini>../ziel.ini"} << "" << gruen
            << "ziel.ini" << "" << QStringList{zuvrig, "a.ini", "unter", "ziel.ini"};
        QTest::newRow("Verweise im Kreis")
            << QStringList{"Zuvrig.ini>a.ini", "a.ini>Zuvrig.ini"} << "" << gruen << ""
            << "Die Datei '%1/Zuvrig.ini' konnte nicht geschrieben werden: ihre Verknüpfungen führen im Kreis."
            << QStringList{zuvrig, "a.ini"};
        QTest::newRow("Verweis auf vorhandene Datei")
            << QStringList{"Zuvrig.ini>ziel.ini"} << "ziel.ini" << gruen << "ziel.ini" << ""
            << QStringList{zuvrig, "ziel.ini"};
    }
    // A settings file that is a symbolic link is written through, as an
    // editor writes a linked file: the file the links lead to is written,
    // made where it is missing, and the links stay. Where no file can be
    // made there (its folder is missing, the links lead in a circle), the
    // write fails with that reason. Either way within seconds; nothing is
    // left behind.
    void verknuepfteEinstellungen()
    {
        QFETCH(QStringList, verweise);
        QFETCH(QString, vorhanden);
        QFETCH(QString, wert);
        QFETCH(QString, ziel);
        QFETCH(QString, grund);
        QFETCH(QStringList, danach);
        TestUmgebung env;
        const QString ordner = env.root() + QStringLiteral("/einst");
        QVERIFY(QDir().mkpath(ordner));
        if (!vorhanden.isEmpty())
            TestUmgebung::writeFile(ordner + u'/' + vorhanden, {"[Delvor]", "Farbe=blau"});
        for (const QString &v : verweise) {
            const QString name = ordner + u'/' + v.section(u'>', 0, 0);
            QVERIFY(QDir().mkpath(QFileInfo(name).path()));
            QCOMPARE(::symlink(QFile::encodeName(v.section(u'>', 1)).constData(), QFile::encodeName(name).constData()), 0);
        }
        const QString datei = ordner + QStringLiteral("/Zuvrig.ini");
        QElapsedTimer uhr;
        uhr.start();
        const std::optional<QByteArray> antwort =
            imKind(QStringLiteral("einstellungSchreiben"), {datei, wert.isNull() ? QStringLiteral("-") : wert},
                   kKindHoechstensMs);
        QVERIFY2(antwort, "Das Schreiben der Einstellungen endet nicht.");
        qInfo("Schreiben in %lld ms", uhr.elapsed());
        QCOMPARE(QString::fromUtf8(*antwort), grund.isEmpty() ? QStringLiteral("geschrieben") : grund.arg(ordner));
        for (const QString &v : verweise)
            QCOMPARE(QFileInfo(ordner + u'/' + v.section(u'>', 0, 0)).symLinkTarget(),
                     QFileInfo(QFileInfo(ordner + u'/' + v.section(u'>', 0, 0)).path() + u'/' + v.section(u'>', 1))
                         .absoluteFilePath());
        if (!ziel.isEmpty()) {
            QCOMPARE(TextDatei::readLines(ordner + u'/' + ziel), (QStringList{"[Delvor]", "Farbe=grün"}));
            QCOMPARE(Profil::read(datei, QStringLiteral("Delvor"), QStringLiteral("Farbe"), QString()),
                     QStringLiteral("grün"));
        }
        QCOMPARE(QDir(ordner).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                        QDir::Name),
                 danach);
    }

    // A settings file that other programs replace without pause, never
    // taking its lock, each time before the lock is held: the write is
    // given up after many tries, long before a long wait's end, not tried
    // for ever, and refused with the reason, never made without the lock.
    void einstellungenStaendigErsetzt()
    {
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]"});
        const std::optional<QByteArray> antwort = imKind(QStringLiteral("einstellungErsetzt"),
                                                         {datei, env.root() + QStringLiteral("/neu")}, kKindHoechstensMs);
        QVERIFY2(antwort, "Der Riegel wird ohne Ende versucht.");
        QCOMPARE(QString::fromUtf8(*antwort), QStringLiteral("Die Datei '") + datei
                                                  + QStringLiteral("' lässt sich nicht sperren: andere Programme "
                                                                   "ersetzen sie in einem fort."));
        QCOMPARE(TextDatei::readLines(datei), QStringList{"[Delvor]"});
    }

    // A lock file that other programs replace before each try, never
    // holding one, is tried again at once only so often; then the wait ends
    // without the lock, long before its bound.
    void sperreAufStaendigErsetzterDatei()
    {
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.old.lock");
        const std::optional<QByteArray> antwort =
            imKind(QStringLiteral("sperreErsetzt"), {pfad, env.root() + QStringLiteral("/neu"), QStringLiteral("60000")},
                   kKindHoechstensMs);
        QVERIFY2(antwort, "Die Sperre wird ohne Ende versucht.");
        QCOMPARE(antwort->toInt(), int(DateiSperre::Stand::Belegt));
    }
};

DELVOR_TEST_MAIN(TestDateiSperre)
#include "test_dateisperre.moc"
