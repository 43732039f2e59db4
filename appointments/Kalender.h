// Kalender – calendar arithmetic: DateJump, KalenderWoche, IsSommerzeit,
// TageImJahr, TageImMonat, TagDesJahres.
//
// Date values with a time of day are QDateTime in Qt::UTC, which stands for a
// plain wall-clock value here (no time zone, no summer-time gaps). Date texts
// are read the German way (Schritt::textAlsDatum).
#pragma once

#include "Fehler.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

// Asked when a step of DateJump fails; the text names the call. True means go
// on after the failed step, false leave (the result is then empty).
using DateJumpFehlerMelden = std::function<bool(const Fehler &fehler, const QString &schrittText)>;

// Moves a date by a jump step: an optional sign, a number ("," or "." as the
// decimal sign) and a unit letter: y/j/a years, m months, d/t days, w weeks,
// h hours, n minutes, s seconds, anything else days. A fractional amount is
// turned into days (years * 365.2425, months * 30.436875) and rounded half to
// even within -32768 to 32767. Month steps clamp to the target month's end.
// Result: a QDateTime; the step itself (QString) when the step reads as a date
// ("1.5"); an invalid QVariant (empty) for a step of 8 or more characters or a
// failure. A date that is no date is replaced by Uhr::now(). Without melden a
// failure goes to the central error handler.
QVariant DateJump(const QDateTime &datum, const QString &step, const DateJumpFehlerMelden &melden = {});
QVariant DateJump(const QString &datum, const QString &step, const DateJumpFehlerMelden &melden = {});

// ISO 8601 week number 1 to 53 of the day (its time of day plays no part).
int KalenderWoche(const QDate &datum);
int KalenderWoche(const QDateTime &datum);
// 0 when the text is no date.
int KalenderWoche(const QString &datum);
// The same; a text "dd.mm.yyyy hh:mm" (first blank after the eighth character,
// a date before it) is cut to its date part in the caller's variable.
int KalenderWoche(QString *datum);

// German summer time by calendar day: from the last Sunday of March (counted
// whole) to the day before the last Sunday of October (before 1996: of
// September). Always false before 1980 and for a text that is no date.
bool IsSommerzeit(const QDate &datum);
bool IsSommerzeit(const QDateTime &datum);
bool IsSommerzeit(const QString &datum);

// 365 or 366 by the Gregorian rule. The year is rounded half to even; below
// 100 it counts as 19xx. Throws Fehler 6 for a year beyond the whole numbers.
int TageImJahr(double jahr);

// Length of the date's month. The text form throws Fehler 13 for no date.
int TageImMonat(const QDate &datum);
int TageImMonat(const QString &datumText);

// Days from 1 January of the date's year: 0 for 1 January. The text form
// throws Fehler 13 for no date.
int TagDesJahres(const QDate &datum);
int TagDesJahres(const QString &datumText);
