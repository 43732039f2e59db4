// Anzeige – whether a graphical session is there, asked before any window.
//
// A window program started over SSH or on a server has no display. Qt then
// aborts with a text of its own; these routines end the program with status 1
// and a German message instead.
#pragma once

#include <QString>

namespace Anzeige {

// True when the environment names a session: DISPLAY, WAYLAND_DISPLAY or an
// explicit QT_QPA_PLATFORM (offscreen, vnc, ...) is set and not empty.
bool vorhanden();

// The message for a program without a session, naming the variables.
QString fehltText(const QString &programm);

// Call first in main(), before the QApplication exists. Without a session it
// writes fehltText to standard error and returns false (the caller returns 1).
// With one it returns true and, until the application is built, turns Qt's
// fatal "cannot connect to the display" into the same message and status 1.
bool pruefen(const QString &programm);

// Call once the QApplication exists: Qt's messages go their usual way again.
void verbunden();

} // namespace Anzeige
