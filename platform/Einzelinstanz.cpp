// Einzelinstanz – one copy per user and program: a lock file decides and
// tells where the copy runs, a local socket carries "activate".
#include "Einzelinstanz.h"

#include "SpezialOrdner.h"
#include "TextDatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMap>
#include <QPointer>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <limits>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kAktivieren = QByteArrayLiteral("activate");
// A message longer than this is no activate message; the peer is dropped.
constexpr qint64 kHoechstens = 64;
constexpr int kWarteMs = 1000;
// How long a later copy waits for the winner of a simultaneous start to listen.
constexpr int kStartMs = 2000;
// The longest step of the request wait: the clock is looked at again after it.
constexpr int kAuftragSchrittMs = 1000;

// The longest place record read from a lock file.
constexpr qint64 kOrtHoechstens = 1024;

struct Zustand
{
    QPointer<QLocalServer> server;
    int sperre = -1; // the lock file, held for the life of the process
    std::function<void()> aktivieren;
    QMap<QString, std::function<void(std::function<void()>)>> auftraege;
    // The connection of a request handed over, open until the other copy is done.
    std::unique_ptr<QLocalSocket> auftrag;
    std::function<qint64()> auftragUhr; // empty: the monotonic clock
};

Zustand &zustand()
{
    static Zustand z;
    return z;
}

// True when the path is a folder (not a link) of this user that nobody else
// may enter.
bool privat(const QString &pfad)
{
    struct stat st {};
    if (pfad.isEmpty() || ::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// Creates the folder with mode 0700 when it is missing; true when it is private.
bool privatAnlegen(const QString &pfad)
{
    ::mkdir(QFile::encodeName(pfad).constData(), 0700);
    return privat(pfad);
}

QString laufzeitOrdner()
{
    const QString test = qEnvironmentVariable("DELVOR_LAUFZEITORDNER");
    if (!test.isEmpty() && privat(test))
        return test;
    const QString uid = QString::number(::getuid());
    const QString run = QStringLiteral("/run/user/") + uid;
    if (privat(run))
        return run;
    const QString tmp = QStringLiteral("/tmp/Delvor-") + uid;
    if (privatAnlegen(tmp))
        return tmp;
    // Someone else took that name: a private folder of the user's own.
    return SpezialOrdner::privateTempFolder();
}

// Reads one connection: "activate" (an optional line end behind it) runs the
// handler; "activate <word>" with a request handler for the word runs both
// and keeps the connection until the request is done; anything else, or more
// than kHoechstens bytes, is dropped.
void verbindungAnnehmen(QLocalSocket *socket)
{
    auto pruefen = [socket] {
        const QByteArray daten = socket->peek(kHoechstens + 1);
        if (daten.size() > kHoechstens) {
            socket->abort();
            return;
        }
        if (!daten.endsWith('\n'))
            return; // wait for the line end or the close
        socket->readAll();
        const QByteArray nachricht = daten.trimmed();
        std::function<void(std::function<void()>)> auftrag;
        if (nachricht.startsWith(kAktivieren + ' '))
            auftrag = zustand().auftraege.value(QString::fromLatin1(nachricht.mid(kAktivieren.size() + 1)));
        if (nachricht != kAktivieren && !auftrag) {
            socket->disconnectFromServer();
            return;
        }
        if (zustand().aktivieren)
            zustand().aktivieren();
        if (!auftrag) {
            socket->disconnectFromServer();
            return;
        }
        const QPointer<QLocalSocket> verbindung(socket);
        auftrag([verbindung] {
            if (verbindung)
                verbindung->disconnectFromServer();
        });
    };
    QObject::connect(socket, &QLocalSocket::readyRead, socket, pruefen);
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}

// How a message to the running copy went.
enum class Zustellung {
    Gesendet,     // it went out
    NichtGefragt, // nothing listens at the name: the copy could not be asked
    KeineAntwort  // something listens there but took no message
};

// Sends "activate" (with a request "activate <auftrag>") to the copy that
// holds the lock; it may still be starting, so a missing socket is tried
// again for a short while. A request's connection stays open for
// auftragAbwarten.
Zustellung anderenAktivieren(const QString &name, const QString &auftrag)
{
    Zustellung ergebnis = Zustellung::NichtGefragt;
    QElapsedTimer uhr;
    uhr.start();
    do {
        const QFileInfo info(name);
        if (info.exists() && info.ownerId() == ::getuid()) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(name);
            if (socket->waitForConnected(kWarteMs)) {
                const QByteArray nachricht = auftrag.isEmpty() ? kAktivieren : kAktivieren + ' ' + auftrag.toLatin1();
                socket->write(nachricht + '\n');
                if (!socket->waitForBytesWritten(kWarteMs) && socket->bytesToWrite() > 0)
                    return Zustellung::KeineAntwort;
                if (!auftrag.isEmpty()) {
                    zustand().auftrag = std::move(socket);
                    return Zustellung::Gesendet;
                }
                socket->disconnectFromServer();
                if (socket->state() != QLocalSocket::UnconnectedState)
                    socket->waitForDisconnected(kWarteMs);
                return Zustellung::Gesendet;
            }
            // A socket left without a listener refuses; a listener that
            // accepts nothing lets the attempt run out.
            const QLocalSocket::LocalSocketError fehler = socket->error();
            ergebnis = fehler == QLocalSocket::ServerNotFoundError || fehler == QLocalSocket::ConnectionRefusedError
                           ? Zustellung::NichtGefragt
                           : Zustellung::KeineAntwort;
        }
        QThread::msleep(50);
    } while (uhr.elapsed() < kStartMs);
    return ergebnis;
}

// A value of the place record: one line, no control characters.
QByteArray ortWert(const QString &wert)
{
    QByteArray b = wert.toUtf8();
    for (char &c : b)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return b;
}

// Writes this process's place into the lock file it holds; a record that
// cannot be written leaves the place unknown, which only costs the later
// copy its box.
void ortSchreiben(int fd)
{
    const Einzelinstanz::Ort ort = Einzelinstanz::hier();
    const QByteArray text = "pid=" + QByteArray::number(ort.pid) + "\nrechner=" + ortWert(ort.rechner)
                            + "\nanzeige=" + ortWert(ort.anzeige) + "\nsitzung=" + ortWert(ort.sitzung) + '\n';
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, text.constData(), size_t(text.size()), 0);
}

// ":0.0" and ":0" are the same display.
QString anzeigeOhneBildschirm(const QString &anzeige)
{
    const qsizetype doppelpunkt = anzeige.lastIndexOf(u':');
    const qsizetype punkt = anzeige.lastIndexOf(u'.');
    return doppelpunkt >= 0 && punkt > doppelpunkt ? anzeige.left(punkt) : anzeige;
}

// True when a window raised by the copy at that place shows where this one runs.
bool hierSichtbar(const Einzelinstanz::Ort &ort)
{
    const Einzelinstanz::Ort ich = Einzelinstanz::hier();
    return ort.rechner == ich.rechner && anzeigeOhneBildschirm(ort.anzeige) == anzeigeOhneBildschirm(ich.anzeige);
}

// Opens and locks the lock file without waiting: its descriptor, or -1 when
// another copy holds it. Sets *fehler when no lock could be tried at all.
int sperreNehmen(const QString &pfad, bool *fehler)
{
    *fehler = false;
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *fehler = true;
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *fehler = errno != EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

namespace Einzelinstanz {

QString serverName(const QString &programm, long long uid)
{
    QString name = programm.isEmpty() ? SpezialOrdner::programName() : programm;
    for (QChar &c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'-')
            c = u'_';
    }
    const long long benutzer = uid < 0 ? static_cast<long long>(::getuid()) : uid;
    const QString ordner = laufzeitOrdner();
    if (ordner.isEmpty())
        return ordner;
    return ordner + QStringLiteral("/Delvor-") + QString::number(benutzer) + u'-' + name;
}

Ort hier()
{
    Ort ort;
    ort.pid = QCoreApplication::applicationPid();
    ort.rechner = QSysInfo::machineHostName();
    ort.anzeige = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (ort.anzeige.isEmpty())
        ort.anzeige = qEnvironmentVariable("DISPLAY");
    ort.sitzung = qEnvironmentVariable("XDG_SESSION_ID");
    return ort;
}

Ort inhaber()
{
    Ort ort;
    QFile datei;
    int fehler = 0;
    const QString name = serverName();
    if (name.isEmpty() || !TextDatei::oeffnen(datei, name + QStringLiteral(".lock"), QIODevice::ReadOnly, &fehler))
        return ort;
    for (const QByteArray &zeile : datei.read(kOrtHoechstens).split('\n')) {
        const qsizetype gleich = zeile.indexOf('=');
        if (gleich < 0)
            continue;
        const QByteArray schluessel = zeile.left(gleich);
        const QString wert = QString::fromUtf8(zeile.mid(gleich + 1));
        if (schluessel == "pid") {
            const qint64 pid = wert.toLongLong();
            ort.pid = pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? pid : 0;
        } else if (schluessel == "rechner") {
            ort.rechner = wert;
        } else if (schluessel == "anzeige") {
            ort.anzeige = wert;
        } else if (schluessel == "sitzung") {
            ort.sitzung = wert;
        }
    }
    // A record left by a process of this host that is gone tells nothing.
    if (ort.pid > 0 && ort.rechner == QSysInfo::machineHostName() && ::kill(pid_t(ort.pid), 0) != 0
        && errno == ESRCH)
        ort = Ort();
    return ort;
}

Ergebnis beanspruchen(bool aktivieren, const QString &auftrag)
{
    try {
        if (zustand().sperre >= 0)
            return Ergebnis::Erste; // this process is the running copy
        const QString name = serverName();
        if (name.isEmpty())
            return Ergebnis::Erste; // no private folder: the program runs unguarded
        const QString sperrDatei = name + QStringLiteral(".lock");
        bool fehler = false;
        int fd = sperreNehmen(sperrDatei, &fehler);
        if (fd < 0 && fehler)
            return Ergebnis::Erste; // no guard possible: the program runs unguarded
        if (fd < 0) {
            if (!aktivieren)
                return Ergebnis::AndereLaeuft;
            const Ort vorher = inhaber();
            const bool bekannt = vorher.pid > 0;
            if (bekannt && !hierSichtbar(vorher))
                return Ergebnis::AndereAnderswo;
            const Zustellung zustellung = anderenAktivieren(name, auftrag);
            if (zustellung == Zustellung::Gesendet) {
                // A copy that had not yet recorded its place may stand elsewhere.
                const Ort dort = inhaber();
                if (bekannt || dort.pid == 0 || hierSichtbar(dort))
                    return Ergebnis::AndereLaeuft;
                zustand().auftrag.reset(); // no waiting for a request done out of sight
                return Ergebnis::AndereAnderswo;
            }
            // Not reached: perhaps it has just ended.
            fd = sperreNehmen(sperrDatei, &fehler);
            if (fd < 0 && fehler)
                return Ergebnis::Erste;
            if (fd < 0)
                return zustellung == Zustellung::KeineAntwort ? Ergebnis::AndereReagiertNicht
                                                              : Ergebnis::AndereUnerreichbar;
        }
        zustand().sperre = fd;
        ortSchreiben(fd);
        // Whatever lies at the name was left by a copy that died.
        QLocalServer::removeServer(name);
        auto *server = new QLocalServer;
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (!server->listen(name)) {
            delete server; // the lock still guards; only "activate" is lost
            return Ergebnis::Erste;
        }
        QObject::connect(server, &QLocalServer::newConnection, server, [server] {
            while (QLocalSocket *s = server->nextPendingConnection())
                verbindungAnnehmen(s);
        });
        zustand().server = server;
    } catch (...) {
    }
    return Ergebnis::Erste;
}

bool auftragAbwarten(int hoechstensMs)
{
    std::unique_ptr<QLocalSocket> socket = std::move(zustand().auftrag);
    if (!socket)
        return true;
    QElapsedTimer monoton;
    monoton.start();
    const std::function<qint64()> uhr =
        zustand().auftragUhr ? zustand().auftragUhr : std::function<qint64()>([&monoton] { return monoton.elapsed(); });
    const qint64 beginn = uhr();
    QEventLoop schleife;
    bool abgelaufen = false;
    QTimer schritt;
    schritt.setSingleShot(true);
    // The clock is looked at before each step: the last one ends at the limit.
    const auto weiter = [&] {
        if (socket->state() == QLocalSocket::UnconnectedState) {
            schleife.quit();
            return;
        }
        const qint64 rest = hoechstensMs - (uhr() - beginn);
        if (rest <= 0) {
            abgelaufen = true;
            schleife.quit();
            return;
        }
        schritt.start(int(std::min<qint64>(rest, kAuftragSchrittMs)));
    };
    QObject::connect(&schritt, &QTimer::timeout, &schleife, weiter);
    // The other copy sends nothing; what comes is dropped.
    QObject::connect(socket.get(), &QLocalSocket::readyRead, socket.get(), [&socket] { socket->readAll(); });
    QObject::connect(socket.get(), &QLocalSocket::stateChanged, &schleife, [&](QLocalSocket::LocalSocketState s) {
        if (s == QLocalSocket::UnconnectedState)
            schleife.quit();
    });
    weiter();
    // Left also by the program's end, which leaves every event loop.
    if (!abgelaufen && socket->state() != QLocalSocket::UnconnectedState)
        schleife.exec(QEventLoop::ExcludeUserInputEvents);
    QObject::disconnect(socket.get(), nullptr, &schleife, nullptr);
    if (socket->state() != QLocalSocket::UnconnectedState)
        socket->abort();
    return !abgelaufen;
}

bool auftragOffen() { return zustand().auftrag != nullptr; }

void setAuftragUhr(std::function<qint64()> uhr) { zustand().auftragUhr = std::move(uhr); }

void setAktivieren(std::function<void()> aktivieren) { zustand().aktivieren = std::move(aktivieren); }

void setAuftrag(const QString &wort, std::function<void(std::function<void()>)> behandeln)
{
    if (behandeln)
        zustand().auftraege.insert(wort, std::move(behandeln));
    else
        zustand().auftraege.remove(wort);
}

bool haelt() { return zustand().sperre >= 0; }

void freigeben()
{
    if (zustand().server) {
        zustand().server->close();
        delete zustand().server.data();
    }
    if (zustand().sperre >= 0) {
        ::close(zustand().sperre);
        zustand().sperre = -1;
    }
}

} // namespace Einzelinstanz
