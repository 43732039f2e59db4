// Zeitangabe – a clock time written at the start of a message, as the exports
// read it: two digits of hours 00 to 23 and two of minutes 00 to 59.
#pragma once

#include <QString>

namespace Zeitangabe {

// True when hh and mm are two digits each and form a time from 00:00 to 23:59.
bool gueltig(const QString &hh, const QString &mm);

// Four digits "hhmm" as a time: gueltig on the halves; false for any other text.
bool vierZiffern(const QString &ziffern);

} // namespace Zeitangabe
