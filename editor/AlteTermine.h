// AlteTermine – the archive of expired appointments Delvor.old as its window
// shows it: read through a text filter, sorted by date, at most 32000 lines;
// the status texts of an entry, the list as clipboard text, the delete of an
// entry and the filter words. No widgets.
//
// An entry is one archive line after the DOS umlaut repair: characters 1 to 10
// the date "dd.mm.yyyy", a blank, from character 12 on the message as stored
// ("°°" for line breaks, formulas in braces).
#pragma once

#include "Zyklus.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace AlteTermine {

// The list keeps the last this many matching lines.
constexpr int kHoechstzahl = 32000;

// The lines of the archive file whose lower-case form matches "*filter*" (the
// filter trimmed and lower-cased, a wildcard pattern itself), skipping empty
// and blank lines and a line equal to the one added before it; the last 32000
// of them, sorted by ExpiredSort. A missing file gives an empty list; *ok is
// false only when an existing file cannot be read.
QStringList ExpiredRead(const QString &pfad, const QString &filter, bool *ok = nullptr);

// The entries sorted by year, month, day (taken from the character positions
// of "dd.mm.yyyy"), then text, letter case ignored; equal entries once.
QStringList ExpiredSort(const QStringList &eintraege);

// Rewrites the archive without every line that, after the DOS umlaut repair,
// equals the entry, without empty lines and without a line equal to the one
// read before it; every other line stays byte for byte. The file is written
// beside and renamed, so a failure leaves it whole. True when written (or when
// there is no archive); else *meldung gets the German message. Holds the
// archive's lock throughout; when it is not had within warteMs, nothing
// changes and the message says the archive is locked.
bool ExpiredDelete(const QString &pfad, const QString &eintrag, QString *meldung = nullptr,
                   int warteMs = kArchivSperrWarteMs);

// The status panels of an entry at index (from 0) in a list of anzahl entries.
struct Status
{
    QString datum;      // "Date": "dd.mm.yyyy"
    QString wochentag;  // "DateWT": "Montag"
    QString woche;      // "DateKW": "11 KW"
    QString abstand;    // "Status": "vor 3 Tagen"
    QString position;   // "Position": " abgelaufener Termin 1 von 2 "
};
// Panels whose value cannot be worked out (no date) stay empty.
Status StatusTexte(const QString &eintrag, int index, int anzahl, const QDate &heute);

// The list as clipboard text: per entry its first 10 characters, a TAB, its
// text from character 12 on trimmed, CR LF.
QString ListenText(const QStringList &eintraege);

// The message of an entry expanded for today (formulas, "°°" as line breaks).
QString Vorschau(const QString &eintrag, const QDate &heute);

// The filter words: an empty one, "eBay", "Geb", "Memo", "[?]" and every line
// of the snippet file, sorted without regard to case, neighbours equal
// without regard to case once.
QStringList FilterWoerter(const QString &textDatei);

} // namespace AlteTermine
