// Einzelinstanz – one running copy of a program per user: a local socket named
// from the user and the program. The copy that holds it answers a later copy's
// "activate" by raising its main window; nothing else is accepted.
#pragma once

#include <QString>

#include <functional>

namespace Einzelinstanz {

// The socket's full path: the user's runtime folder ($XDG_RUNTIME_DIR when it
// is the user's, else the private temporary folder), "Delvor-", the user id, "-", the program name (without
// extension; characters other than letters, digits, "_" and "-" as "_").
// Empty program: the running program. Empty uid (-1): the running user.
QString serverName(const QString &programm = QString(), long long uid = -1);

enum class Ergebnis {
    Erste,       // this process now holds the program's socket
    AndereLaeuft // another copy holds it (and was sent "activate" when asked)
};

// Looks for a running copy of this program for this user. When one answers,
// sends it "activate" (when aktivieren) and returns AndereLaeuft. Otherwise
// listens on the socket (only this user may connect; a socket left by a copy
// that died is replaced) and returns Erste, as it does at once while this
// process holds the socket. Never throws.
Ergebnis beanspruchen(bool aktivieren = true);

// What an "activate" message does in the holding copy; the windows install
// the raising of the main window. Without one nothing happens.
void setAktivieren(std::function<void()> aktivieren);

// True while this process holds the socket.
bool haelt();

// Stops listening and removes the socket.
void freigeben();

} // namespace Einzelinstanz
