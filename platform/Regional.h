// Regional – the regional settings of the process (decimal separator, digit
// grouping, short date form), read from the system locale, so the programs can
// warn when they differ from the German ones they expect.
//
// Everything else formats and reads numbers and dates with fixed German rules
// (Zahlformat, Datumlesen); only the regional check asks here.
#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace Regional {

// The locale the answers come from: QLocale::system(), or the one set for a test.
QLocale locale();

QChar dezimalzeichen();       // "," under German settings
QChar gruppenzeichen();       // "." under German settings
QString kurzesDatumsformat(); // Qt's short date format string, e.g. "dd.MM.yy"

// The date in the short date form of the settings ("31.12.97" under German ones).
QString datumKurz(const QDate &datum);

// A moment as the settings write it: the short date form, a blank and the
// short time form ("13.12.26 14:05" under German ones, "12/13/26 2:05 PM"
// under American ones).
QString datumZeitText(const QDateTime &moment);

// True when the settings read the text as a date: by the short or long form,
// or by the short form with a four-digit year.
bool liestDatum(const QString &text);

// Test seam: answers come from this locale until reset().
void setLocale(const QLocale &locale);
void reset();

} // namespace Regional
