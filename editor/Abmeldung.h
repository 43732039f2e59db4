// Abmeldung – what a save where no box may be shown could not write (the
// desktop's logout, the end the system asks by a signal, the end of the X
// display): the records the data file lacks, kept in an exchange file the
// user loads back with "Termin(e) laden...", and the note the next start
// shows about it, naming what ended the program; at the start, the kept
// files no start has named yet.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Abmeldung {

// The setting that holds the note until the next start shows it.
inline const QString kNotiz = QStringLiteral("NichtGespeichert");
// The setting that names the kept files a start has named already, so each
// is named once: their names without "Delvor nicht gespeichert " and ".dx$"
// ("2026-03-01 09.00.00", "2026-03-01 09.00.00 (2)"), joined by "|"; a file
// counts as named by its name, in whichever folder it lies.
inline const QString kGemeldet = QStringLiteral("NichtGespeichertGemeldet");

// What the list holds beyond the saved records (each as often as it is
// beyond them, in the list's order) and how many saved records it lacks.
// Both lists as compared for unsaved changes: without the placeholder.
struct Unterschied
{
    QStringList neu;
    int fehlend = 0;
    bool leer() const { return neu.isEmpty() && fehlend == 0; }
};
Unterschied unterschied(const QStringList &liste, const QStringList &gespeichert);

// What ended the program when its save failed: the desktop's logout, a
// signal (SIGTERM, SIGHUP, SIGINT), the end of the X display.
struct Anlass
{
    enum Art { Abmelden, Signal, Anzeigeende };
    Art art = Abmelden;
    int signal = 0; // the signal's number, for Signal
};

// The exchange file an end at wann keeps its records in, in folder:
// "Delvor nicht gespeichert yyyy-MM-dd HH.mm.ss.dx$" for n = 1, with " (n)"
// before the extension from n = 2 on.
QString dateiName(const QString &ordner, const QDateTime &wann, int n = 1);

// The last place for a kept file and its note, where neither the data folder
// nor the settings folder takes them: the user's own data folder of the
// programs (…/.local/share/Zuvrigs-Zovaderov), made private when it is made
// (where a link to a missing folder stands there, the folder it names); ""
// when the home is not known: nothing then lies there.
QString ablageOrdner();
// The note's file there, for when the settings take no note; "" when that
// folder is not known.
QString notizDatei();

// Keeps what a save at an end (anlass, at wann, failed for grund) could not
// write: the new records in a new exchange file beside the data file, in
// the settings folder when the data folder takes none, in ablageOrdner()
// when neither does. The file takes the first name of wann (dateiName) that
// is still free when it is put in place, never one that another end took
// meanwhile, and is whole or absent after a kill. It holds appointments of
// the data file and gets the data file's access (mode, access list), never
// more: it is this user's alone from its making until then, and stays so
// where the data file is missing or its access cannot be given. The note for
// the next start, naming what ended the program ("Beim Abmelden am …",
// "Beim Beenden durch das System (Signal SIGTERM) am …") and that file, goes
// to the settings, to notizDatei() when they take none. Nothing when nothing
// is lost. Returns the file's path, "" when none was written. Never throws.
QString sichern(const Unterschied &u, const QString &grund, const QDateTime &wann, const Anlass &anlass = {});

// What the boxes of a save at an end (anlass, at wann) that did store the
// appointments would have said, nobody seeing them (a data file not read at
// the start, whose list went to a file beside it): the note for the next
// start says it, after a note no start has shown yet. Nothing without
// messages. Never throws.
void hinweisen(const QStringList &meldungen, const QDateTime &wann, const Anlass &anlass = {});

// At the start, in one box: the kept note (settings, then notizDatei()) and
// the kept files of the data folder, the settings folder and ablageOrdner()
// that neither the note names nor a start has named (kGemeldet). Then the
// note is forgotten and the files are remembered as named (those no longer
// there forgotten), except in read-only mode, which writes nothing.
void meldenBeimStart();

} // namespace Abmeldung
