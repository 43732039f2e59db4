// Signalende – the end the system asks of a program by a signal: SIGTERM (a
// shutdown, the login session ended by the service manager), SIGHUP (the
// terminal it was started from closed, the login session ended), SIGINT
// (Ctrl+C there). Each is taken in the event loop, as an end the program
// carries out itself.
#pragma once

#include <functional>

namespace Signalende {

// From now on the first of these signals runs ende once, in the main thread's
// event loop (also in the loop of a modal dialog), instead of ending the
// process on the spot; the handler itself only writes a byte into a pipe.
// One end may come as several signals: a login session's end sends SIGTERM
// and at once SIGHUP, a terminal closed with it one more SIGHUP. So a signal
// of another of these kinds that comes once the end is asked for belongs to
// that end and changes nothing, whether ende runs already, waits, or the
// event loop has ended since; only the same signal again (Ctrl+C pressed
// twice, kill twice) ends the process at once, as the signal does by default.
// Once the application's event loop has ended with no end asked for, each
// of them ends the process at once again, as by default: no loop would carry
// out the end any more; unless a wait with a loop of its own follows
// (setWartenFolgt). A signal the program was started with ignored (nohup, a
// background job) stays ignored. Call in the main thread once the
// application object exists; a later call only replaces ende. False where the
// pipe or a handler could not be set up: those signals then end the program
// as before.
bool abfangen(std::function<void()> ende);

// Asked when the application's event loop ends with no end asked for: true
// when a wait with an event loop of its own follows it in the main thread
// (a start that waits for the running copy to finish its request). The
// signals then stay taken until the process ends: the first of them runs
// ende in that wait's loop, as it did in the application's, and the rules
// above hold on. Without a question, or false, they get their defaults.
void setWartenFolgt(std::function<bool()> folgt);

// The signal that asked for the end (SIGTERM, SIGHUP or SIGINT); 0 while
// none has.
int empfangen();

} // namespace Signalende
