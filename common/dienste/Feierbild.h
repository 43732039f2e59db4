// Feierbild – which holiday picture the title screen shows on a day.
#pragma once

#include <QDate>

// The number (0 to 10) of the holiday picture for the day, -1 for none.
// First the day of the year (New Year, the start of spring and summer,
// St Nicholas, 29 November, 31 October, the Sundays of 1 to 23 December,
// Christmas, New Year's Eve; the first match wins), then a few dated days
// (equinoxes, solstices, Easter of 2009 to 2022) that replace it.
int FeierBild(const QDate &tag);
