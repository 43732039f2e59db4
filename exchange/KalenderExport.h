// KalenderExport – the rules of the calendar export: which appointments go by
// the identifier the user gives, and the calendar item of one appointment.
#pragma once

#include "CalendarStore.h"

#include <QDate>
#include <QString>

namespace KalenderExport {

inline const QString kIniName = QStringLiteral("Export_Outlook.ini");
constexpr int kHoechstzahl = 30000;

// The identifier as typed, prepared: lower case, blanks at both ends and
// leading and trailing "*" removed; a leading "!" (all removed) switches off
// the all-word, so that appointments addressed to everybody no longer pass by
// themselves.
struct Kennung
{
    QString text;
    bool alleWort = true;
};
Kennung kennung(const QString &eingabe);

// True when an appointment with this addressee goes: its lower-case text
// matches "*" + identifier + "*" (wildcards "*", "?", "#", "[…]"), or, while
// the all-word applies, it contains "alle".
bool passt(const QString &adresse, const Kennung &kennung);

// The item of an appointment on datum: the message (line breaks kept) with
// its formulas expanded for its own date as subject and body. Four digits
// among its first five characters that form a clock time 00:00–23:59 make
// the start (the text loses those five characters and blanks, then one
// leading "-"); four more such digits the end; an end missing or before the
// start is the start plus one minute. Without a start the item is all-day.
KalenderEintrag eintrag(const QDate &datum, const QString &meldung);

// The percentage of line k of n (0-based) as the export shows it: 100 for a
// list of one line.
int prozent(int k, int n);

} // namespace KalenderExport
