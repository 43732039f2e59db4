// OrganizerCsv – the CSV list of the organiser program "S25/35 Explorer 1.0":
// a header line, then one row per exported appointment, fields separated by
// commas without quoting.
#pragma once

#include <QDate>
#include <QString>

namespace OrganizerCsv {

inline const QString kKopf = QStringLiteral("DATE,TIME,ALARM,CATEGORY,TEXT,RRULE");
inline const QString kDateiName = QStringLiteral("Delvor_Exp.csv");

// The cycle code of a row: "1t" 1, "1w" 2, "1j" 3 (any case), anything else 0.
int zyklusCode(const QString &zyklus);

// The row (without line end) for the date, the answer of the text box and the
// cycle: an answer beginning "hh:mm" (hours 00–23, minutes 00–59) gives that
// time and the rest, trimmed, as text; otherwise "12:00" and the whole answer.
// Line breaks and commas of the text become blanks, so the row keeps its six
// columns; the text is cut to 16 characters.
QString zeile(const QDate &datum, const QString &antwort, const QString &zyklus);

} // namespace OrganizerCsv
