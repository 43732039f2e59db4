// SystemdiensteQt – the widget side of the library's system services: the beep
// of the system sounds, the opening of help pages and the mouse pointer the
// error handler sets back.
#pragma once

namespace SystemdiensteQt {

// Installs the beep (QApplication::beep), the desktop's opener for help pages
// and the pointer reset of the error handler.
void install();

} // namespace SystemdiensteQt
