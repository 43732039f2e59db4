// Reservierung – read-only mode, the data reservation in NetWatch.ini and the
// single-instance check of a program.
//
// NetWatch.ini in the data folder:
//   [Allgemein] NoNetWatch, Benachrichtigen, NoInstanceWatch, NoUnlockWatch
//   [UserJetzt_<name>] User (holder, empty when free), Seit ("dd.mm.yyyy hh:mm:ss")
//   [Nachricht] Text, User, Date (a message left by a refused user)
// The reservation is advisory: it tells a second user who works on the data,
// it protects nothing.
#pragma once

#include <QString>
#include <QStringList>

// Sets Readonly from five tests, each of which may set it and none clear it:
// a "readonly" token on the command line (any case), a clock set by
// DELVOR_NOW (Probelauf), the data file the program writes (datenDatei, its
// full path): its read-only attribute (owner without write permission), or it
// being one this process cannot write or replace, or, when it is missing, its
// folder being one where it cannot be made (DateiBeschreibbar); the marker
// file "ReadOnly.txt" in the program folder (its lines shown in a box when
// not empty), and a write test of Schreibtest in section Allgemein of
// Zuvrig.ini (not during a trial, which writes no value into the settings and
// is read-only already). A test write refused while another program holds
// the settings file's lock leaves the flag as it is (one of its lines says
// why); any other refusal of a file that holds the key sets it, and a box
// says why. Never throws.
void CheckWriteAccess(const QString &datenDatei);
// CheckWriteAccess for the start of a program, before its first line of the
// debug log: the check writes nothing there and returns its own lines, which
// the program writes after the log's header (DebugLog drops them in a
// read-only run), so a read-only run leaves the log as it was.
QStringList CheckWriteAccessVorDemLog(const QString &datenDatei);

// During a trial of another day (DELVOR_NOW): "Probelauf mit dem dd.mm.yyyy –
// die Daten werden nur gelesen", the status text of the programs; "" else.
QString ProbelaufHinweis();

// Mode 1 takes the reservation at start, mode 0 releases it at the end (User
// written empty, Seit kept). Nothing happens while Readonly is set or when
// NoNetWatch is not 0. A reservation of another user younger than five hours
// (either direction) is offered through a box: OK runs read-only and watches
// the reservation for UnlockWatch; Cancel (after asking for a message when
// Benachrichtigen is not 0) sets Readonly and ends the program through
// ProgramEnd. Returns false when the program is to end. name: the reservation
// name (callers pass ""); a non-empty one is put in word-initial capitals.
bool NetWatch(int mode, QString &name);

// The clock timer's check: while read-only and watching, and NoUnlockWatch is
// 0, a released reservation brings the question whether to restart with write
// rights; No stops the watching, Yes restarts the program. Never throws.
void UnlockWatch();

// Unless NoInstanceWatch of NetWatch.ini is exactly 1 (written "0" when
// missing): when another copy of this program runs for this user, it is told
// to raise its main window (and, with a request, to do it: the program waits
// for that at its end, Einzelinstanz::auftragAbwarten) and this program ends
// through ProgramEnd; returns false then. A copy that cannot come to the front
// here (another display or host, it takes no message, or nothing listens for
// it) is named in a box with where it runs and what the user can do before
// this one ends. Otherwise this copy becomes the one that later copies find.
bool InstanceWatch(const QString &auftrag = QString());

// The full path of NetWatch.ini in the data folder.
QString NetWatchDatei();

namespace Reservierung {
// True while a reservation is watched for its release (after an OK in the
// reservation box); the watched name may be empty.
bool beobachtet();
// Test seam: nothing watched.
void zuruecksetzen();
} // namespace Reservierung
