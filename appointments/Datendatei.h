// Datendatei – the appointment data file Delvor.vrd: load (with the
// conversion of two older formats), save (backup first, then written whole
// through a temporary file) and the update step shared by both.
//
// Format: Windows-1252, CR LF after every line; line 1 "..Delvorin " and the
// version text of the writer; then one TerminRecord per line.
#pragma once

#include "Termin.h"

#include <QString>

class TerminListe;

// Fills the empty list from DateiTermine: header version 1 to 3.48 asks
// whether to start with a new empty list (No: the program is to end and
// nothing is written), 3.49 to 3.99 converts fixed-column lines (a file of
// 1 to 3.99 is first copied to "<name>-vor-Umwandlung.<ext>" when it is
// converted or replaced), anything else takes each line as a record,
// dropping an empty line and a line equal to the one taken before it. Then
// the update step, after which a line equal to the one before it in the
// sorted list is dropped too: loading the file a save of this list writes
// gives this list again. The display list is built once, from the records
// as the load leaves them. The first record is current and Unsaved is 0; no
// record is rewritten by being shown. A failing step (also an archive that
// could not be written) goes to the error handler ("Es ist ein Fehler beim
// Laden der Termine aufgetreten."). Returns false when the program is to end.
bool TermineLaden(TerminListe &liste);

// Writes the list to DateiTermine after the update step: the old file backed
// up, the new one written to a temporary file and put in place only when it
// is whole, so a failure or a kill leaves the old file as it was. Returns true
// and clears Unsaved only when the file was written; a failure goes to the
// error handler ("Es ist ein Fehler beim Speichern der Termine aufgetreten.")
// with a German description and Unsaved stays; so does an archive that could
// not take the expired appointments (they stay in the list and the file). A file that already holds the
// same bytes is neither backed up nor written (Unsaved is cleared). The
// placeholder of an empty list is left out unless the file already holds its
// line, so a list the user never filled stays empty in the file. Sets
// OLneu = "1" whenever the file holds the list afterwards (written or already
// the same), not after a failed write. Read-only mode touches nothing and
// returns false.
bool TermineSpeichern(TerminListe &liste);

// True for the placeholder record of the list (DummyRecordKey), bare or in
// the full form showing it gives it.
bool IstPlatzhalter(const TerminListe &liste, const QString &record);

// The lines of a data file in the code page, split at CR LF, LF or CR,
// appended to *zeilen; lines of plain Latin-1 bytes are decoded in one go.
// False when the file cannot be read (a folder, FIFO, socket or device in
// its place is never opened or waited on); *fehler (when given) then says
// why (TextDatei::oeffnen), else 0.
bool TerminZeilenLesen(const QString &pfad, QStringList *zeilen, int *fehler = nullptr);

// The records of the data file (DateiTermine) as it stands: its lines after
// the header, appended to *termine. False when it cannot be read or holds
// not even a header.
bool DateiTermineLesen(QStringList *termine);

// The lines of a data file as TerminZeilenLesen gives them, for the day's
// selection after an update without archive: line 1 (the header) always,
// each further line only when MeldeVorschau for heute says it may be
// reported on heute (or its cycle counter lacks its "}", which the update
// writes to the debug log); the lines left out are never decoded. The file
// is mapped, not copied. *termine (optional) gets the number of lines after
// the header. False when the file cannot be read.
bool TagesZeilenLesen(const QString &pfad, const QDate &heute, QStringList *zeilen, qsizetype *termine = nullptr);

// Cycle advance with archiving, sort by date, the display list rebuilt once
// with the current record selected and shown as it stands, TerminTest.
// Returns the lines the advance left as they are (TermineUpdateZyk); the
// load names them in a box. *archivFehler (optional) gets the reason when the
// archive could not take the expired appointments (they stay in the list);
// the load and the save report it as a failed step. Throws what the advance
// throws; the list is then as it was and the display list in step with it.
QStringList TermineUpdateInt(TerminListe &liste, QString *archivFehler = nullptr);

// "..Delvorin " followed by the version text of this program.
QString TerminDateiKopf();
// The version value of a header: the number read from column 12 on (at most
// 99 characters), 0 when there is none.
double KopfVersion(const QString &kopf);

// One line of the fixed-column format of versions 3.49 to 3.99 as editing
// fields; false when its date (columns 1-10) does not read as a date.
// *meldung gets the message as it stands (for the message about it).
bool AlteZeileUmwandeln(const QString &zeile, TerminFelder *felder, QString *meldung = nullptr);
