// Filter – the appointment filter: the language of TRFilter that decides on
// which due days the output shows an appointment.
//
// The text is trimmed and lower-cased. "-" at its start or an empty text lets
// everything through. Otherwise it is cut at the first ";" (both parts must
// match) or else at the first "," (either part suffices) into two parts; a
// part may begin with "!" (negation) and names a day of the month ("15",
// "1-7"), a weekday by its first two letters ("mo", "Montag"), "at" (Monday to
// Friday, no holiday), "wt" (Monday to Saturday, no holiday), a month by its
// first three letters ("jan" … "mär" … "dez"), a week ("kw12", "kw 12"), a
// share of days ("10%") or a chance growing over the report window ("dyn%").
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// 1 when the filter shows the appointment on the day, else 0. The appointment
// date and its report window (ab, bis) matter only to "dyn%". An invalid day
// gives 0. Draws from Zufall, which each call seeds anew from the time of day
// (mixed with the state it had, so calls within one second differ).
int FilterAuswerten(const QString &filter, const QDateTime &tag, const QDate &termindatum, const QDate &ab,
                    const QDate &bis);

// The same with dates as texts read the German way; a day that is no date
// gives 0.
int FilterAuswerten(const QString &filter, const QString &tag, const QString &termindatum, const QString &ab,
                    const QString &bis);
