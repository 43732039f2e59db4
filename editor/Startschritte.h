// Startschritte – the steps of the editor's start and end that the program
// frame provides: the single instance, the write check and the reservation
// of the data, the window place, the title screen, the tips, the data backup
// and the update check. The editor calls each of them here and nowhere else.
//
// A service the program does not have leaves its menu entry disabled
// (vorhanden() false).
#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TerminListe;

namespace Startschritte {

// False when another editor runs; that one was brought to the front (and,
// with "/Einstellungen", opens its settings: this one waits for that at its
// end, Einzelinstanz::auftragAbwarten).
bool EinzigeInstanz();
// While this editor runs, a later start with "/Einstellungen" opens the
// settings here, as the menu entry "&Einstellungen..." does, and is done when
// the user closes them: the tips window closes first; settings already open
// are the ones it waits for; another open dialog stays in front, and the
// settings open once it and every dialog above it have closed (and a running
// load has ended). In read-only mode, where the entry is disabled, a box says
// why no settings open. The program's end ends the request.
void EinstellungenAnnehmen(QWidget *hauptfenster);
// May set Readonly when the data file (DateiTermine) or its folder cannot be
// written; writes nothing to the debug log, so it comes before the run's
// first line there, and returns the check's lines for after the log's
// header. A run that may write then deletes the old log when Ctrl+Shift at
// the title screen asked for a fresh one.
QStringList SchreibzugriffPruefen();
// Reserves the data for this user; may set Readonly. False when the program
// is to end.
bool DatenReservieren();
// Releases the reservation.
void DatenFreigeben();
// The data file's load at start (TermineLaden). A data folder without its
// data file (a new folder, a moved pointer) is a plain state: a note says so
// and the list starts empty; the first save creates the file. False when the
// program is to end.
bool TermineBeimStartLaden(TerminListe &liste);
// Removes the temporary files that saves killed half-way left in the data
// and the settings folder (not changed for a minute), each named in the
// debug log.
void AlteTempDateienEntfernen();
// In read-only mode: notices that the reserving user has gone and offers a
// restart with write rights.
void FreigabeWache();

// The window place stored under the name (size, position, state).
void FensterplatzLaden(QWidget *fenster, const QString &name);
void FensterplatzSpeichern(QWidget *fenster, const QString &name);

// Closes the title screen when the main window is loaded.
void TitelSchliessen();

// The services behind menu entries.
enum class Dienst { Tipps, Datensicherung, Aktualisierung };
bool vorhanden(Dienst dienst);
// The tips window, modal; closed again by TippsSchliessen.
void TippsZeigen(QWidget *parent);
void TippsSchliessen();
// The data backup; it asks for its target itself.
void DatensicherungZeigen(QWidget *parent);
// The update dialog; true when an update is being installed and the editor
// is to save and end.
bool AktualisierungZeigen(QWidget *parent);

} // namespace Startschritte
