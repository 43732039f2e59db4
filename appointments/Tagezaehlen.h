// Tagezaehlen – counting the days of a period: by kind (every day, working
// days, weekend days, each with or without holidays) for the calendar sheet,
// and by the ticked weekdays and holidays of the day counter, with its result
// text. Holidays are the days FeiertagName knows (Feiertag.dci).
#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <functional>

// Days of the kind from first to last, both ends counted, in either order:
// 0 every day, 10 Monday to Friday, 11 Monday to Friday without holidays,
// 20 Saturday and Sunday, 21 Saturday, Sunday and holidays; any other kind
// counts nothing. -1 when an end is no date. Holidays are looked up only for
// the kinds 11 and 21.
double CountDaysByKind(const QDate &first, const QDate &last, int kind);
// The same for date texts (any text that reads as a date, blanks around it
// allowed).
double CountDaysByKind(const QString &first, const QString &last, int kind);

namespace Tagezaehlen {

// The boxes of the day counter: index 0 Sunday … 6 Saturday, 7 holidays.
using Auswahl = std::array<bool, 8>;

// The caption of a box: "So", "Mo", "Di", "Mi", "Do", "Fr", "Sa", "Feiertage".
QString boxText(int index);

struct Ergebnis
{
    bool ok = false;
    QString fehler;          // "»31.2.2026« ist kein gültiges Datum." when an end is no date
    QString von, bis;        // the two field texts, exchanged when the end lay before the start
    bool getauscht = false;
    qint64 gesamt = 0;       // days from start to end (end minus start)
    qint64 gezaehlt = 0;     // counted days after the start day up to the end day
    QString text;            // the result as a message text ("~" a line break)
    QString titel;           // "Tage zählen: " n " / " total
};

// Counts the days after the start day up to and including the end day: a day
// counts when its weekday is ticked in zaehlen or, with holidays ticked
// there, when it is a holiday; a weekday or holiday ticked in nichtZaehlen
// never counts. fortschritt (may be empty) gets 0 … 100 as the count goes on.
Ergebnis zaehlen(const QString &von, const QString &bis, const Auswahl &zaehlen, const Auswahl &nichtZaehlen,
                 const std::function<void(int prozent)> &fortschritt = {});

} // namespace Tagezaehlen
