// Programmrahmen – what every one of the four programs sets up before its
// first window: the program's caption for boxes, German locale default, Qt's
// German translation, the dialog backend, a life that outlasts the desktop's
// session manager, a restart command naming the program file by its path,
// an end by SIGTERM, SIGHUP or SIGINT as at the session's end.
#pragma once

class QApplication;
class QCoreApplication;
class QString;

// Call right after constructing the QApplication. displayName: the program's
// caption ("Delvor Eingabe"), the title of a box given none; window captions
// stay exactly as each window sets them.
void ProgrammrahmenEinrichten(QApplication &app, const QString &displayName);

// Installs Qt's own German texts (qtbase_de from Qt's translations folder:
// "Abbrechen", the file and colour dialogs). False when the file is missing;
// Qt then speaks English.
bool QtUebersetzungLaden(QCoreApplication &app);
