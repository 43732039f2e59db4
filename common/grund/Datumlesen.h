// Datumlesen – the one German date reader: what "reads as a date" everywhere.
//
// Accepted, after trimming blanks at both ends:
//   "d.m.yyyy", "dd.mm.yy", "d.m.y" (one to four year digits),
//   "d.m." and "d.m" (the current year of Uhr), the same with "-" or "/" in
//   place of both dots, and "yyyy-mm-dd",
// each optionally followed by blanks and a time "h:mm" or "h:mm:ss".
// Day, month, hour, minute and second are checked strictly: "31.02.2026" and
// "24:00" are no date. Years of one or two digits follow the runtime's window:
// 0 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999. Three-digit years
// below 100 ("099") are rejected; years 100 to 9999 are taken as written.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The date of the text, or nothing when it does not read as a date (a time,
// when present, must be valid too).
std::optional<QDate> DatumLesen(const QString &text);

// Date and time of the text (00:00:00 when no time is written).
std::optional<QDateTime> DatumZeitLesen(const QString &text);

// True when the text reads as a date.
bool IstDatum(const QString &text);

// The year of a one- or two-digit year by the runtime's window (0–29 → 20xx,
// 30–99 → 19xx); larger years unchanged.
int JahrAusZweiStellen(int jahr);
