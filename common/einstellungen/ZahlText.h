// ZahlText – short German texts of numbers: day counts, magnitudes, durations,
// byte counts, clock times, right-aligned numbers, and setting values read as
// true or false.
#pragma once

#include <QString>
#include <QVariant>

// A number of days (sign ignored) as a length of time: "0 Tagen", "1 Tag",
// "21 Tagen"; from the settings TageInWochen (22), TageInMonaten (183),
// TageInJahren (556) of section Skalierung on, weeks, months or years in the
// number format (empty: "#.0"). A count that is no whole number is written as
// it is ("0,5 Tagen").
QString DaysText(double tage, const QString &zahlformat = QString());

// The absolute value with a magnitude: kind 1 the German words "Tsd", "Mio",
// "Mrd", any other kind the SI prefixes "k" … "Yotta"; small values with "m",
// "µ", "n", "p". Always a blank between number and word ("0 " for 0).
QString NumberWithUnit(double wert, int art);

// Seconds (sign ignored) as seconds, minutes, hours, days or years; kind 1 the
// short units ("45 Sek", "1,5 Std"), any other kind the long ones ("1 Sekunde",
// "1,0 Minuten", "7 Tage").
QString DurationText(double sekunden, int art);

// A byte count with the IEC prefixes of powers of 1024, without the unit:
// "1023 ", "1,0 Ki", "150 Mi"; the sign stays for counts below 1024.
QString BytesText(double bytes);

// Seconds (a time of day as hours × 3600) in a named clock format, compared
// exactly: "HH:MM:SS", "HHH:MM:SS", "H:MM:SS", "h:MM:SS", "HH:MM", "HH:M0",
// "H:MM", "H:M:S", "MM:SS", "HHh MM' SS''", "HHh MM'", "HH Std MM Min SS Sek",
// "MM Min SS Sek", "HH Std MM Min", "H,H", "H,HH"; any other name as "HH:MM:SS".
QString HoursText(double sekunden, const QString &formatName);

// The value formatted by the pattern, its leading zeros (and the group points
// between them) turned into blanks, in a field as wide as the formatted text;
// a minus stands at the left edge of the field. The text form reads a decimal
// comma or point.
QString NumberRightAligned(double wert, const QString &muster);
QString NumberRightAligned(const QString &wert, const QString &muster);

// A setting value as true or false: a Boolean as it is; a number (or a text
// that reads as one) true when it rounds, halves to even, to 1 or -1; the words
// "wahr", "richtig", "true" true and "falsch", "false" false in any case;
// everything else false.
bool ToBoolean(const QVariant &wert);
