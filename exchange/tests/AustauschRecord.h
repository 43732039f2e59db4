// AustauschRecord – the records the exchange file tests and their child
// process austausch_schreiber append: record i is dated 01.01.2049 and says
// "Nummer i", laenge times "x" (16 KB unless given) and "Ende", so a record
// cut short or one too many shows, and its write spans several pages of the
// file.
#pragma once

#include <QString>

constexpr int kAustauschLaenge = 1 << 14;

inline QString AustauschRecord(int i, int laenge = kAustauschLaenge)
{
    return QStringLiteral("20490101-   -   -         -   Alle   Nummer %1 %2 Ende").arg(i).arg(QString(laenge, u'x'));
}
