// Namen – the fixed German names of weekdays and months. Independent of the
// locale: Qt's German abbreviations carry dots, ours do not.
#pragma once

#include <QString>

namespace Namen {

// day: 1 = Montag … 7 = Sonntag (QDate::dayOfWeek); "" outside.
QString wochentag(int day);
QString wochentagKurz(int day);   // "Mo" … "So"

// month: 1 = Januar … 12 = Dezember; "" outside.
QString monat(int month);
QString monatKurz(int month);     // "Jan", "Feb", "Mär" … "Dez"
// Short names for dates in words: months of more than five letters cut to
// three and a point ("Jan.", "Aug."), the others whole ("März", "Juni").
QString monatPunkt(int month);

} // namespace Namen
