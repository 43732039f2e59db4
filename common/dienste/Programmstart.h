// Programmstart – starting another program and waiting for it, or starting
// it in a chosen folder without waiting.
//
// A program is a path (or a name on the search path) and its arguments as a
// list: no shell ever reads them. "x.exe" means the executable "x" in the same
// folder. The caller's own current folder never changes; the working folder
// is handed to the new process.
#pragma once

#include "Prozess.h"

#include <QString>
#include <QStringList>

// The wait limit RunAndWait uses for a limit asked for: 0 or less is 24 hours
// (86,400,000 ms), anything below 1,000 ms is 1,000 ms.
qint32 RunAndWaitGrenze(qint32 grenzeMs);

// Starts the program in the current folder and blocks until it ends, the
// limit (see RunAndWaitGrenze) runs out or this program's end comes (see
// Prozess::startUndWarten); a program still running is left running. Reports
// nothing: a program that cannot be started returns at once. The result says
// how the wait ended; after Programmende the caller takes no further step.
[[nodiscard]] Prozess::Warteergebnis RunAndWait(const QString &programm, const QStringList &argumente,
                                                qint32 grenzeMs);

// Starts the program without waiting, in folder (empty: the program's own
// folder; a bare name: the current folder). fensterStil is the caller's window
// style and has no meaning here. Returns the process id, 0 when none was
// started. A missing folder or a failed start goes to the central error
// handler ("Es ist ein Fehler beim Programmstart von~<Befehl>~<Ordner>
// aufgetreten."); on its answer 5 a missing folder leaves the program to start
// in the current folder.
qint64 StartProgram(const QString &programm, const QStringList &argumente, const QString &ordner,
                    int fensterStil = 1);
