// SystemdiensteQt – the widget side of the library's system services: the beep
// of the system sounds, the opening of help pages, the mouse pointer the
// error handler sets back and the unloading of the windows at the program end.
#pragma once

namespace SystemdiensteQt {

// Installs the beep (QApplication::beep), the desktop opener of Prozess for
// help pages, the pointer reset of the error handler and the window unload of
// ProgramEnd.
void install();

} // namespace SystemdiensteQt
