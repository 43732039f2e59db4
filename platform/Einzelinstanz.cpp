// Einzelinstanz – one copy per user and program: a lock file decides, a local
// socket carries "activate".
#include "Einzelinstanz.h"

#include "SpezialOrdner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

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

struct Zustand
{
    QPointer<QLocalServer> server;
    int sperre = -1; // the lock file, held for the life of the process
    std::function<void()> aktivieren;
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
// handler; anything else, or more than kHoechstens bytes, is dropped.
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
        if (daten.trimmed() == kAktivieren && zustand().aktivieren)
            zustand().aktivieren();
        socket->disconnectFromServer();
    };
    QObject::connect(socket, &QLocalSocket::readyRead, socket, pruefen);
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}

// Sends "activate" to the copy that holds the lock; it may still be starting,
// so a missing socket is tried again for a short while.
void anderenAktivieren(const QString &name)
{
    QElapsedTimer uhr;
    uhr.start();
    do {
        const QFileInfo info(name);
        if (info.exists() && info.ownerId() == ::getuid()) {
            QLocalSocket socket;
            socket.connectToServer(name);
            if (socket.waitForConnected(kWarteMs)) {
                socket.write(kAktivieren + '\n');
                socket.waitForBytesWritten(kWarteMs);
                socket.disconnectFromServer();
                if (socket.state() != QLocalSocket::UnconnectedState)
                    socket.waitForDisconnected(kWarteMs);
                return;
            }
        }
        QThread::msleep(50);
    } while (uhr.elapsed() < kStartMs);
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
    return laufzeitOrdner() + QStringLiteral("/Delvor-") + QString::number(benutzer) + u'-' + name;
}

Ergebnis beanspruchen(bool aktivieren)
{
    try {
        if (zustand().sperre >= 0)
            return Ergebnis::Erste; // this process is the running copy
        const QString name = serverName();
        bool fehler = false;
        const int fd = sperreNehmen(name + QStringLiteral(".lock"), &fehler);
        if (fd < 0) {
            if (fehler)
                return Ergebnis::Erste; // no guard possible: the program runs unguarded
            if (aktivieren)
                anderenAktivieren(name);
            return Ergebnis::AndereLaeuft;
        }
        zustand().sperre = fd;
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

void setAktivieren(std::function<void()> aktivieren) { zustand().aktivieren = std::move(aktivieren); }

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
