// SitzungX11 – the tie to the desktop's session manager, which Qt's X11
// platform opens through libSM over an ICE connection when SESSION_MANAGER
// names one (every program of ours inherits it from the desktop, also when
// another of ours starts it).
#pragma once

namespace SitzungX11 {

// Installs, for the whole process, libICE's handler of a broken connection
// (a session manager that died or was killed). libICE's own handler ends the
// process on the spot, with whatever it holds unsaved; this one silences the
// dead connection, and the program goes on outside the session: no further
// logout reaches it, its windows and its own ways of ending work as before.
// A write into a broken pipe or socket then fails with its error instead of
// ending the process by SIGPIPE (unless SIGPIPE already has a handler or is
// ignored). Call at the start; Qt installs no such handler of its own.
// Calling it again changes nothing.
void verlustUeberstehen();

// Gives the session manager, with every answer to a request to save, the
// running program file's absolute path as the first word of the restart
// command. Qt puts argv[0] there (then "-session <id>", maybe "-name
// <name>", which stay): for a program started by its bare name through PATH
// (a desktop's menu, ~/.local/bin) the next session would find it only where
// that folder is on PATH. Call once, after the QGuiApplication is made.
void neustartMitPfad();

} // namespace SitzungX11
