// Terminaustausch – the exchange file: one appointment record a line, as the
// appointment list holds it, lines only ever appended; and the leading number
// of a line that the phone-book calendar file counts its records by.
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

// What a load takes from the bytes of an exchange file (Windows-1252, lines
// ended by CR LF, LF or CR).
struct Inhalt
{
    // The record lines (istRecord) as they stand, whatever their length, in
    // file order.
    QStringList records;
    // Record lines an append killed part-way cut short; a load skips and
    // reports them: the last line when the file does not end with a line
    // end, and a line whose fixed columns end before its message.
    int abgerissen = 0;
};
Inhalt lesen(QByteArrayView bytes);

} // namespace Terminaustausch
