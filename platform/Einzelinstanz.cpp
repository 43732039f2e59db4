// Einzelinstanz – one copy per user and program over a local socket.
#include "Einzelinstanz.h"

#include "SpezialOrdner.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <unistd.h>

namespace {

const QByteArray kAktivieren = QByteArrayLiteral("activate");
// A message longer than this is no activate message; the peer is dropped.
constexpr qint64 kHoechstens = 64;
constexpr int kWarteMs = 1000;

struct Zustand
{
    QPointer<QLocalServer> server;
    std::function<void()> aktivieren;
};

Zustand &zustand()
{
    static Zustand z;
    return z;
}

// The user's runtime folder, else the private temporary folder (mode 0700):
// never a folder where others could put a socket of that name.
QString laufzeitOrdner()
{
    const QString run = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!run.isEmpty() && QFileInfo(run).isDir() && QFileInfo(run).ownerId() == ::getuid())
        return run;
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

bool anderenErreichen(const QString &name, bool aktivieren)
{
    // Only a socket of this user counts as a running copy.
    const QFileInfo info(name);
    if (!info.exists() || info.ownerId() != ::getuid())
        return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kWarteMs))
        return false;
    if (aktivieren) {
        socket.write(kAktivieren + '\n');
        socket.waitForBytesWritten(kWarteMs);
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kWarteMs);
    return true;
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
    const QString name = serverName();
    try {
        if (zustand().server && zustand().server->isListening())
            return Ergebnis::Erste; // this process is the running copy
        if (anderenErreichen(name, aktivieren))
            return Ergebnis::AndereLaeuft;
        auto *server = new QLocalServer;
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (!server->listen(name)) {
            // Taken meanwhile by a copy that started at the same moment, or
            // left behind by one that died.
            if (server->serverError() == QAbstractSocket::AddressInUseError) {
                if (anderenErreichen(name, aktivieren)) {
                    delete server;
                    return Ergebnis::AndereLaeuft;
                }
                QLocalServer::removeServer(name);
                server->listen(name);
            }
        }
        if (!server->isListening()) {
            delete server; // no guard possible: the program runs unguarded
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

bool haelt() { return zustand().server && zustand().server->isListening(); }

void freigeben()
{
    if (zustand().server) {
        zustand().server->close();
        delete zustand().server.data();
    }
}

} // namespace Einzelinstanz
