// Signalende – the end the system asks of a program by a signal: SIGTERM (a
// shutdown, the login session ended by the service manager), SIGHUP (the
// terminal it was started from closed), SIGINT (Ctrl+C there). Each is taken
// in the event loop, as an end the program carries out itself.
#pragma once

#include <functional>

namespace Signalende {

// From now on the first of these signals runs ende once, in the main thread's
// event loop (also in the loop of a modal dialog), instead of ending the
// process on the spot; the handler itself only writes a byte into a pipe. A
// second one, whether ende runs already or not, ends the process at once, as
// the signal does by default. A signal the program was started with ignored
// (nohup, a background job) stays ignored. Once the application's event loop
// has ended, the signals end the process at once again, as by default: no
// loop would carry out the end any more (a start that waits for the running
// copy to finish its request). Call in the main thread once the
// application object exists; a later call only replaces ende. False where the
// pipe or a handler could not be set up: those signals then end the program
// as before.
bool abfangen(std::function<void()> ende);

} // namespace Signalende
