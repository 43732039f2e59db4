// DatumText – German date texts independent of the system's language: weekday
// and month names by number, dates in word formats, stamps of today and day
// differences as "heute", "in 3 Tagen", "vor 13,1 Monaten".
#pragma once

#include <QDate>
#include <QString>

// A name by number. kind (any letter case): "wt" full weekday name, "wt2"
// two-letter weekday name (weekdays 1 = Sonntag … 7 = Samstag), "mo" full month
// name, "mo3" three-letter month name. A number outside the table gives
// "Tag???", "??", "Monat???" or "???"; any other kind the empty text.
QString DateName(int nummer, const QString &art);

// The date formatted by the tokens of the format, replaced in this order
// without regard to case: "dddd" weekday, "ddd" two-letter weekday, "d." day
// without leading zero and a point, "mmmm" month, "mmm" short month with point
// ("Dez.", "März"), "mm" month with two digits, "yyyy" year, "yy" year with two
// digits. Everything else comes out in lower case.
// The text form reads the date as a German date; a text that is no date shows
// the box "Ungültiges Datum" once and gives the lower-cased format.
QString DateFormatDE(const QString &format, const QString &datumText);
QString DateFormatDE(const QString &format, const QDate &datum);

// A stamp of today: 1 year, 2 month ("03"), 3 "0000", 10 "yyyy.mm.dd",
// any other kind "yyyy.mm". Years before 2000 show two digits.
QString DateStamp(int art);

// A day difference from today (positive: future) as text: "vorgestern" …
// "übermorgen" for -2 … 2, otherwise "in " or "vor " and days, or, beyond the
// settings TageInWochen (31), TageInMonaten (170), TageInJahren (438) of
// section Skalierung, weeks, months or years with one decimal.
QString RelativeDays(qint64 tage);

// A value of section Skalierung of the settings file read as a number with a
// decimal point (no number: 0); the default when the key is missing.
double Skalierungswert(const QString &schluessel, const QString &vorgabe);
