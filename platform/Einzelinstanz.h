// Einzelinstanz – one running copy of a program per user: an exclusive lock on
// a file named from the user and the program decides which copy runs; that
// copy listens on a local socket of the same name and answers a later copy's
// "activate" by raising its main window; nothing else is accepted.
//
// Both live in a private folder of the user (mode 0700, owned by the user, no
// link): /run/user/<uid>, else /tmp/Delvor-<uid>, else the private temporary
// folder. The environment of a start does not move them, so copies started
// from a desktop, a terminal or a timer find each other. Only
// DELVOR_LAUFZEITORDNER (tests and trial runs) names another private folder.
#pragma once

#include <QString>

#include <functional>

namespace Einzelinstanz {

// The socket's full path: the private folder above, "Delvor-", the user id,
// "-", the program name (without extension; characters other than letters,
// digits, "_" and "-" as "_"). The lock file is the same path with ".lock".
// Empty program: the running program. Empty uid (-1): the running user.
QString serverName(const QString &programm = QString(), long long uid = -1);

enum class Ergebnis {
    Erste,       // this process now holds the program's socket
    AndereLaeuft // another copy holds it (and was sent "activate" when asked)
};

// Takes the lock without waiting. Taken: replaces a socket left by a copy that
// died, listens (only this user may connect) and returns Erste, as it does at
// once while this process holds the lock. Held by another copy: sends it
// "activate" (when aktivieren; a copy still starting gets two seconds to
// listen) and returns AndereLaeuft. Of any number of simultaneous starts
// exactly one gets Erste. Never throws.
Ergebnis beanspruchen(bool aktivieren = true);

// What an "activate" message does in the holding copy; the windows install
// the raising of the main window. Without one nothing happens.
void setAktivieren(std::function<void()> aktivieren);

// True while this process holds the lock.
bool haelt();

// Stops listening, removes the socket and lets the lock go.
void freigeben();

} // namespace Einzelinstanz
