// SitzungX11 – libICE's handler of a broken connection that leaves the
// program running; the restart command by the program file's path.
#include "SitzungX11.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QStringList>

#include <X11/ICE/ICElib.h>

#include <csignal>

#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// libICE calls this once, inside the read or write that found the
// connection broken, and marks the connection failed: it neither reads nor
// writes it again, and whoever owns it closes it at its end. Qt's watch of
// the socket would go on waking at the dead socket's end of file, every turn
// of the event loop, for nothing. So a descriptor that never turns readable
// (an empty event counter) takes over the socket's number: the watch sleeps,
// the number stays taken until libICE closes it, and that close then ends
// exactly the descriptor it owns. When no descriptor is left to make, the
// program still goes on, only with the watch waking.
void verbindungVerloren(IceConn verbindung)
{
    const int nummer = IceConnectionNumber(verbindung);
    if (nummer < 0)
        return;
    const int still = ::eventfd(0, EFD_CLOEXEC);
    if (still < 0)
        return;
    ::dup3(still, nummer, O_CLOEXEC);
    ::close(still);
}

void rohrBruch(int) {}

} // namespace

namespace SitzungX11 {

void verlustUeberstehen()
{
    IceSetIOErrorHandler(verbindungVerloren);
    // libICE writes with plain write(): its first write to a manager that
    // died after its last message (a logout's request to save, read later)
    // would end the process by SIGPIPE before the handler above is reached,
    // and before the save. A handler that does nothing turns that into the
    // write error libICE handles; unlike an ignored signal it is not handed
    // on to the programs this one starts. One already set is kept.
    struct sigaction vorher{};
    if (::sigaction(SIGPIPE, nullptr, &vorher) == 0 && vorher.sa_handler == SIG_DFL) {
        struct sigaction neu{};
        neu.sa_handler = rohrBruch;
        neu.sa_flags = SA_RESTART;
        sigemptyset(&neu.sa_mask);
        ::sigaction(SIGPIPE, &neu, nullptr);
    }
}

void neustartMitPfad()
{
    // Qt has set its command when it asks for the state, and sends the
    // command to the manager after the answer.
    QObject::connect(
        qGuiApp, &QGuiApplication::saveStateRequest, qGuiApp,
        [](QSessionManager &sitzung) {
            QStringList befehl = sitzung.restartCommand();
            const QString datei = QCoreApplication::applicationFilePath();
            if (befehl.isEmpty() || datei.isEmpty())
                return;
            befehl.first() = datei;
            sitzung.setRestartCommand(befehl);
        },
        Qt::DirectConnection);
}

} // namespace SitzungX11
