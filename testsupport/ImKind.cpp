// ImKind – test steps in a process of their own.
#include "ImKind.h"

#include "DateiSperre.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <grp.h>
#include <unistd.h>

namespace {

// The switch that starts the program for one step: "<switch> <step> <arguments…>";
// the second one for a step run as nobody.
constexpr char kSchalter[] = "--delvor-kindschritt";
constexpr char kSchalterNobody[] = "--delvor-kindschritt-nobody";
constexpr uid_t kNobody = 65534; // its group has the same number

QHash<QString, KindSchritt> &schritte()
{
    static QHash<QString, KindSchritt> s;
    return s;
}

// Drops every group and becomes the user nobody (real, effective and saved
// ids), as only root can; false where the system refuses.
bool nobodyWerden()
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0
           && ::geteuid() == kNobody && ::getegid() == kNobody;
}

bool ganzSchreiben(const char *daten, std::size_t anzahl)
{
    while (anzahl > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, daten, anzahl);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        daten += n;
        anzahl -= std::size_t(n);
    }
    return true;
}

// A try's own wait for a holder: short, so the step keeps to its bound (a
// holder that works is waited for ten times as long).
constexpr int kRiegelVersuchMs = 500;
// How much longer than the step's wait its line may take: its start on a
// busy machine and one try's longer wait for a holder that works.
constexpr int kRiegelNachlaufMs = 20000;

// Busy until the test lets the step go, as a rewrite that spins.
void arbeitenBisZumEnde()
{
    std::atomic<bool> losgelassen {false};
    std::thread warten([&] {
        KindWartenAufEnde();
        losgelassen = true;
    });
    while (!losgelassen.load(std::memory_order_relaxed)) {
    }
    warten.join();
}

const KindSchrittAnmeldung riegelHalten(kRiegelHalten, [](const QStringList &argumente) {
    const QString datei = argumente.value(0);
    const int warteMs = argumente.size() > 1 ? argumente[1].toInt() : kRiegelWarteMs;
    // A program may hold the lock for a while (a write on a slow disk) or be
    // about to make the file: tried again, each try waiting in the kernel's
    // queue, until the lock is had or the bound has passed.
    QElapsedTimer uhr;
    uhr.start();
    std::optional<DateiRiegel> riegel;
    for (;;) {
        const qint64 rest = warteMs - uhr.elapsed();
        riegel.emplace(datei, int(qBound(qint64(1), rest, qint64(kRiegelVersuchMs))));
        const bool fehlt = riegel->stand() == DateiRiegel::Stand::Ohne && riegel->grund().isEmpty();
        if ((riegel->stand() != DateiRiegel::Stand::Belegt && !fehlt) || uhr.elapsed() >= warteMs)
            break;
        if (fehlt)
            QThread::msleep(50);
    }
    QByteArray zeile = QByteArray::number(int(riegel->stand()));
    if (riegel->stand() != DateiRiegel::Stand::Gehalten) {
        const QString grund = riegel->grund().isEmpty() ? QStringLiteral("die Datei '%1' fehlt").arg(datei)
                                                        : riegel->grund();
        zeile += ' ' + grund.toUtf8();
    }
    std::printf("%s\n", zeile.constData());
    std::fflush(stdout);
    if (argumente.value(2) == u"arbeitet" && riegel->stand() == DateiRiegel::Stand::Gehalten)
        arbeitenBisZumEnde();
    else
        KindWartenAufEnde();
    return QByteArray();
});

} // namespace

KindSchrittAnmeldung::KindSchrittAnmeldung(const char *name, KindSchritt schritt)
{
    schritte().insert(QString::fromUtf8(name), std::move(schritt));
}

void KindStarten(QProcess &prozess, const QString &schritt, const QStringList &argumente, bool alsNobody)
{
    // What the step says on standard error goes to the test's own.
    prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    prozess.start(QCoreApplication::applicationFilePath(),
                  QStringList{QLatin1String(alsNobody ? kSchalterNobody : kSchalter), schritt} + argumente);
}

QByteArray KindSchrittHier(const QString &schritt, const QStringList &argumente)
{
    const auto it = schritte().constFind(schritt);
    if (it == schritte().cend())
        qFatal("Unbekannter Schritt '%s'", qPrintable(schritt));
    return (*it)(argumente);
}

std::optional<QByteArray> imKind(const QString &schritt, const QStringList &argumente, int hoechstensMs)
{
    QProcess prozess;
    KindStarten(prozess, schritt, argumente);
    prozess.closeWriteChannel();
    if (!prozess.waitForFinished(hoechstensMs)) {
        prozess.kill();
        prozess.waitForFinished(kGetoetetMs);
        return std::nullopt;
    }
    if (prozess.exitStatus() != QProcess::NormalExit || prozess.exitCode() != 0)
        return std::nullopt;
    return prozess.readAllStandardOutput();
}

KindProzess::KindProzess(const QString &schritt, const QStringList &argumente)
{
    KindStarten(m_prozess, schritt, argumente);
}

KindProzess::~KindProzess()
{
    if (m_prozess.state() == QProcess::NotRunning)
        return;
    m_prozess.kill();
    m_prozess.waitForFinished(kGetoetetMs);
}

std::optional<QByteArray> KindProzess::zeile(int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!m_prozess.canReadLine()) {
        const qint64 rest = ms - uhr.elapsed();
        if (rest <= 0 || !m_prozess.waitForReadyRead(int(rest)))
            break;
    }
    if (!m_prozess.canReadLine())
        return std::nullopt;
    QByteArray z = m_prozess.readLine();
    if (z.endsWith('\n'))
        z.chop(1);
    return z;
}

void KindProzess::senden(const QByteArray &zeile)
{
    m_prozess.write(zeile + '\n');
    m_prozess.waitForBytesWritten(-1);
}

std::optional<int> KindProzess::ende(int ms)
{
    m_prozess.closeWriteChannel();
    if (m_prozess.error() == QProcess::FailedToStart
        || (m_prozess.state() != QProcess::NotRunning && !m_prozess.waitForFinished(ms)))
        return std::nullopt;
    // After a crash Qt gives the signal as the exit code.
    return m_prozess.exitStatus() == QProcess::NormalExit ? m_prozess.exitCode() : -m_prozess.exitCode();
}

std::unique_ptr<KindProzess> riegelHalter(const QString &datei, QString *warum, int warteMs, Halteweise weise)
{
    QStringList argumente{datei, QString::number(warteMs)};
    if (weise == Halteweise::Arbeitet)
        argumente << QStringLiteral("arbeitet");
    auto halter = std::make_unique<KindProzess>(QLatin1String(kRiegelHalten), argumente);
    const std::optional<QByteArray> stand = halter->zeile(warteMs + kRiegelNachlaufMs);
    if (stand == QByteArray::number(int(DateiRiegel::Stand::Gehalten)))
        return halter;
    *warum = QStringLiteral("Sperre von '%1' in %2 ms nicht genommen: ").arg(datei).arg(warteMs)
             + (stand ? QString::fromUtf8(*stand) : QStringLiteral("der Halter sagte nichts"));
    return nullptr;
}

std::optional<QByteArray> KindZeile()
{
    QByteArray z;
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        if (c == '\n')
            return z;
        z += c;
    }
}

void KindWartenAufEnde()
{
    while (KindZeile()) {
    }
}

void KindMelden(const QByteArray &nachricht)
{
    const quint32 laenge = quint32(nachricht.size());
    if (!ganzSchreiben(reinterpret_cast<const char *>(&laenge), sizeof laenge)
        || !ganzSchreiben(nachricht.constData(), laenge))
        std::_Exit(5);
}

int KindSchrittAusfuehren(int argc, char *argv[])
{
    if (argc < 3)
        return -1;
    const bool alsNobody = std::strcmp(argv[1], kSchalterNobody) == 0;
    if (!alsNobody && std::strcmp(argv[1], kSchalter) != 0)
        return -1;
    // Nobody before anything of the step runs; a child that cannot become
    // nobody runs nothing.
    if (alsNobody && !nobodyWerden()) {
        std::fprintf(stderr, "Der Benutzer nobody lässt sich nicht annehmen: %s\n", std::strerror(errno));
        return 3;
    }
    // The test's environment as the test process has it: its home and
    // folders stay; only the process set-up a step may rely on is redone.
    TestProzessGrundlagen();
    QCoreApplication app(argc, argv);
    const auto it = schritte().constFind(QString::fromUtf8(argv[2]));
    if (it == schritte().cend()) {
        std::fprintf(stderr, "Unbekannter Schritt '%s'\n", argv[2]);
        return 2;
    }
    QStringList argumente;
    for (int i = 3; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
    if (alsNobody) {
        KindMelden(QByteArrayLiteral("nobody"));
        KindMelden((*it)(argumente));
        return 0;
    }
    const QByteArray antwort = (*it)(argumente);
    if (std::fwrite(antwort.constData(), 1, size_t(antwort.size()), stdout) != size_t(antwort.size())
        || std::fflush(stdout) != 0)
        return 5;
    return 0;
}
