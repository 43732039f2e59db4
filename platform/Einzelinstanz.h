// Einzelinstanz – one running copy of a program per user: an exclusive lock on
// a file named from the user and the program decides which copy runs; that
// copy records where it runs in the lock file, listens on a local socket of
// the same name and answers a later copy's "activate" by raising its main
// window, "activate <request>" by also doing the request (when it knows it);
// nothing else is accepted.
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
// Empty where no private folder is found: then there is no guard, and
// nothing is made anywhere else.
QString serverName(const QString &programm = QString(), long long uid = -1);

// Where a copy runs, as the holding copy records it in its lock file.
struct Ort
{
    qint64 pid = 0;   // 0: nothing recorded
    QString rechner;  // host name
    QString anzeige;  // the display its windows go to: WAYLAND_DISPLAY, else DISPLAY; "" none
    QString sitzung;  // the login session (XDG_SESSION_ID); "" unknown
};

// This process's place.
Ort hier();

// The place the copy holding the lock recorded; pid 0 when none is recorded
// or the process recorded on this host is gone.
Ort inhaber();

enum class Ergebnis {
    Erste,              // this process now holds the program's socket
    AndereLaeuft,       // another copy holds it (and was told, when asked)
    AndereAnderswo,     // another copy holds it on another display or host (inhaber())
    AndereReagiertNicht, // another copy holds it here and listens, but took no message
    AndereUnerreichbar  // another copy holds it here but could not be asked: nothing
                        // listens for it (its listening failed), though it may work well
};

// Takes the lock without waiting. Taken: records this process's place,
// replaces a socket left by a copy that died, listens (only this user may
// connect) and returns Erste, as it does at once while this process holds the
// lock. Held by another copy and not aktivieren: AndereLaeuft. Otherwise a
// copy recorded on another display or host, where its window cannot come to
// the front of this one, gives AndereAnderswo; else it is sent "activate",
// with a request "activate <auftrag>" (a copy still starting gets two seconds
// to listen): AndereLaeuft. A copy that takes no message in that time gives
// AndereReagiertNicht when something listens at its socket, else
// AndereUnerreichbar, unless it has ended meanwhile and this process takes
// the lock. Of any number of simultaneous starts exactly one gets Erste.
// Never throws.
Ergebnis beanspruchen(bool aktivieren = true, const QString &auftrag = QString());

// How long a later copy waits for the running copy to finish its request: an
// hour. A request is a dialog the user works in there (the settings): an hour
// outlasts any such sitting, and a copy that hangs with the request keeps
// the later one, which has no window left, no longer than that.
constexpr int kAuftragHoechstensMs = 60 * 60 * 1000;

// After beanspruchen handed over a request: waits until the copy that took
// it is done with it (or has ended), at most hoechstensMs, then lets it go;
// true unless the time ran out. Returns at once when no request is pending.
// The wait runs an event loop of its own without user input, so the
// program's end (whatever leaves the event loops, as a signal's end does)
// ends it within a moment; the request is let go then, and the copy that
// took it goes on with it undisturbed. The program calls it with the hour
// when its windows are gone.
bool auftragAbwarten(int hoechstensMs = kAuftragHoechstensMs);

// True while a request handed over waits for auftragAbwarten.
bool auftragOffen();

// Test seam: the clock in milliseconds the request wait counts on; nullptr:
// a monotonic clock. The wait reads it once at its start and once before
// each step of at most a second.
void setAuftragUhr(std::function<qint64()> uhr);

// What an "activate" message does in the holding copy; the windows install
// the raising of the main window. Without one nothing happens.
void setAktivieren(std::function<void()> aktivieren);

// What a request does in the holding copy (a word of lower-case letters):
// after the activation the handler gets a function to call when it is done,
// at once or later; until then the later copy waits. A request without a
// handler is dropped like any unknown message. An empty handler removes it.
void setAuftrag(const QString &wort, std::function<void(std::function<void()> erledigt)> behandeln);

// True while this process holds the lock.
bool haelt();

// Stops listening, removes the socket and lets the lock go.
void freigeben();

} // namespace Einzelinstanz
