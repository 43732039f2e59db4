// MonatsblattSchritt – the date rules of the date picker without its window.
#pragma once

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

// The date a key makes of von: "h" today; "t"/"d" one day on, "T"/"D" back;
// "w"/"W" seven days; "m"/"M" one calendar month, "j"/"y"/"J"/"Y" twelve
// (a month step keeps the day or takes the last day of a shorter month);
// any other key leaves the date. Keys are told apart by case.
QDate MonatsblattSchritt(const QDate &von, QChar taste);

// The distance panel: "vor "/"in ", the number of days between tag and heute
// with thousands grouping, " Tag" for one day, else " Tagen" ("vor 0 Tagen").
QString MonatsblattAbstand(const QDate &tag, const QDate &heute);

// The 42 days the month calendar shows for that month, Monday first; a month
// that begins on a Monday is preceded by a whole week of the month before.
QList<QDate> MonatsblattGezeigteTage(int jahr, int monat);
