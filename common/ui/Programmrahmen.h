// Programmrahmen – what every one of the four programs sets up before its
// first window: the program's caption for boxes, German locale default, Qt's
// German translation, the dialog backend, a life that outlasts the desktop's
// session manager, a restart command naming the program file by its path,
// an end by SIGTERM, SIGHUP or SIGINT as at the session's end, the
// display's end.
#pragma once

#include <functional>

class QApplication;
class QCoreApplication;
class QString;

// Call right after constructing the QApplication. displayName: the program's
// caption ("Delvor Eingabe"), the title of a box given none; window captions
// stay exactly as each window sets them.
void ProgrammrahmenEinrichten(QApplication &app, const QString &displayName);

// The display's end: Qt's X11 platform ends the process by exit(1) once the
// display is gone, with no quit of the application, so no end step of it
// runs. The frame runs this end when Qt says so, right before that exit:
// the program's end is announced, the program's step runs (the editor's
// save that asks nobody), then what other programs are to read is tried a
// last time (IniWeitergabenAmEnde). Once, in the main thread only; a
// program's exit handler may run it too.
void AnzeigeendeSchrittSetzen(std::function<void()> schritt);
void AnzeigeendeAusfuehren();

// Installs Qt's own German texts (qtbase_de from Qt's translations folder:
// "Abbrechen", the file and colour dialogs). False when the file is missing;
// Qt then speaks English.
bool QtUebersetzungLaden(QCoreApplication &app);
