// Abmeldung – what a save at the desktop's logout could not write, where no
// box may be shown: the records the data file lacks, kept in an exchange file
// the user loads back with "Termin(e) laden...", and the note the next start
// shows about it.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Abmeldung {

// The setting that holds the note until the next start shows it.
inline const QString kNotiz = QStringLiteral("NichtGespeichert");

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

// The exchange file a logout at wann keeps its records in, in folder.
QString dateiName(const QString &ordner, const QDateTime &wann);

// Keeps what a save at logout (at wann, failed for grund) could not write:
// the new records in a new exchange file beside the data file, in the
// settings folder when the data folder takes none; and the note for the next
// start, naming that file. Nothing when nothing is lost. Returns the file's
// path, "" when none was written. Never throws.
QString sichern(const Unterschied &u, const QString &grund, const QDateTime &wann);

// At the start: the kept note, when there is one, in a box; forgotten then,
// except in read-only mode, which writes nothing.
void meldenBeimStart();

} // namespace Abmeldung
