// Terminaustausch – the exchange file: one appointment record a line, as the
// appointment list holds it, lines only ever appended; and the leading number
// of a line that the phone-book calendar file counts its records by.
//
// An append writes the whole file anew (its old bytes and the new line) and
// puts it in place of the old one in one step where that new file is the old
// one to everybody else (same owner, group, mode, access control list and
// extended attributes, no second name of the old one) and the folder takes
// this user's lock and temporary files: a killed append leaves the old file
// or the new one, never a cut record. Anywhere else the line is appended in
// place, with a missing line end before it in the same single write: a kill
// can cut only that line, at the file's end, every line before it stays
// whole, and the next append begins on a line of its own.
#pragma once

#include "Termin.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace Terminaustausch {

// The number a line begins with: blanks and tabs skipped, an optional sign,
// digits and at most one decimal point; 0 when the line begins with no number.
double fuehrendeZahl(const QString &zeile);

// True when a reader takes the line as a record: its first eight columns are
// a date key "yyyymmdd" of a valid date. Empty lines, text lines, the data
// file's header and lines such as "42 Stück" or "1abc" are not taken.
bool istRecord(const QString &zeile);

// The record a load appends: the line with its message passed through
// AtEntschaerfen, since the file was written elsewhere and its "@" must not
// open or start anything here; the other columns as they stand.
TerminRecord geladen(const QString &zeile);

// The line a save appends: the record and CR LF in Windows-1252.
QByteArray zeile(const TerminRecord &record);

// How long an append waits for the file's lock that another copy of the
// editor holds while it appends to the same file.
constexpr int kSperrWarteMs = 5000;

// Appends the record's line to the exchange file at pfad, creating it when
// missing, under the file's lock (DateiSperre::fuer): the file's bytes as
// they stand, CR LF when their last line has none, and the line, written as
// a whole new file (TextDatei::Ersatz::Gleichwertig). Where no such file may
// or can replace the old one (another user's file, another group, a second
// name, an access list or attribute the new file cannot be given), and where
// the whole write fails with the old file as it was, the line is appended in
// place (TextDatei::appendBytes, synced); where no lock file can be made in
// the folder, without the lock. Either way the file's DateiRiegel is held
// where it can be had (else its reason goes to DateiRiegel's sink). False
// with *meldung (German, naming the file) when the lock or riegel is held
// elsewhere beyond warteMs, a lock file of another user stands in the way,
// or the append fails; the file then is as it was.
bool anhaengen(const QString &pfad, const TerminRecord &record, QString *meldung, int warteMs = kSperrWarteMs);

// What a load takes from the bytes of an exchange file (Windows-1252, lines
// ended by CR LF, LF or CR).
struct Inhalt
{
    // The record lines (istRecord) as they stand, whatever their length, in
    // file order; a last line without its line end is whole (a file edited
    // by hand often ends so), and so is a bare date key, the line the editor
    // keeps for an empty list.
    QStringList records;
    // Record lines cut short within their fixed columns (longer than a date
    // key, ending before the message); a load skips and reports them.
    int abgerissen = 0;
};
Inhalt lesen(QByteArrayView bytes);

} // namespace Terminaustausch
